#include "SmsListing.h"

#include "AtLine.h"

#include <algorithm>
#include <climits>

namespace {

const char kHeader[] = "+CMGL: ";
const char kReadHeader[] = "+CMGR: ";
const size_t kHeaderLength = sizeof kHeader - 1;
const char kLineEnd[] = "\r\n";
// No message text comes near this, even written out in hexadecimal digits.
const int kLongestText = 1024;

bool IsHeader(const std::string& line)
{
    return line.compare(0, kHeaderLength, kHeader) == 0;
}

// The decimal number at the start, as atoi reads it (blanks, a sign, digits), held at the
// bounds of int instead of overflowing.
int LeadingNumber(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool bNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        bNegative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value <= INT_MAX)
            value = value * 10 + (text[i] - '0');
    if (value > INT_MAX)
        value = INT_MAX;
    return bNegative ? -(int)value : (int)value;
}

// Takes the text up to the next ',' out of rest (the ',' goes too); false when there is none.
bool TakeField(std::string& rest, std::string* field)
{
    size_t comma = rest.find(',');
    if (comma == std::string::npos)
        return false;
    if (field != nullptr)
        *field = rest.substr(0, comma);
    rest.erase(0, comma + 1);
    return true;
}

// A quoted sender loses its quotes and a leading "+86", the country code of the numbers the
// devices are listed under; an unquoted one is taken as it stands.
std::string NationalNumber(std::string sender)
{
    if (sender.empty() || sender[0] != '"')
        return sender;
    sender.erase(0, 1);
    if (sender.compare(0, 3, "+86") == 0)
        sender.erase(0, 3);
    if (!sender.empty())
        sender.erase(sender.size() - 1); // the closing quote
    return sender;
}

std::string Unquoted(std::string text)
{
    if (!text.empty() && text[0] == '"')
        text.erase(0, 1);
    if (!text.empty() && text[text.size() - 1] == '"')
        text.erase(text.size() - 1);
    return text;
}

bool IsDecimal(const std::string& text)
{
    return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
}

// A text the modem writes out in hexadecimal digits (8-bit data, or UCS2 such as a Chinese
// text): two digits an octet, four a character, on one line. The length counts octets or
// characters.
bool IsHexText(const std::string& line, size_t nLength)
{
    std::string digits = MessageLine(line);
    return nLength > 0 && (digits.size() == 2 * nLength || digits.size() == 4 * nLength) &&
           line.size() == digits.size() + 2 && digits.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
}

} // namespace

std::string MessageLine(const std::string& text)
{
    return text.substr(0, text.find_first_of("\r\n"));
}

bool ParseMessageFields(std::string fields, SmsEntry& entry)
{
    std::string sender;
    // status, sender, the name the phone book gives the sender, and the time stamp
    if (!TakeField(fields, nullptr) || !TakeField(fields, &sender) || !TakeField(fields, nullptr))
        return false;
    size_t zone = fields.find('+');
    if (zone == std::string::npos)
        return false;
    entry.sender = NationalNumber(sender);
    entry.time = Unquoted(fields.substr(0, zone));
    entry.message.clear();
    return true;
}

bool IsNamedAlike(const SmsEntry& a, const SmsEntry& b)
{
    return a.index == b.index && a.sender == b.sender && a.time == b.time;
}

bool ParseListingHeader(const std::string& line, SmsEntry& entry)
{
    if (!IsHeader(line))
        return false;
    std::string rest = line.substr(kHeaderLength);
    int index = LeadingNumber(rest);
    if (index < 0 || !TakeField(rest, nullptr) || !ParseMessageFields(rest, entry))
        return false;
    entry.index = index;
    return true;
}

// The last two fields, after the time stamp, are the type of a number and the text's length:
// both plain numbers (in a listing the sender's type; a message read alone has the service
// centre's there). Without them the line ends in the quoted time stamp.
int ListedTextLength(const std::string& line)
{
    if (!IsHeader(line) && line.compare(0, kHeaderLength, kReadHeader) != 0)
        return -1;
    std::string fields = MessageLine(line);
    size_t lastComma = fields.rfind(',');
    if (lastComma == std::string::npos || lastComma == 0)
        return -1;
    size_t typeComma = fields.rfind(',', lastComma - 1);
    if (typeComma == std::string::npos || !IsDecimal(fields.substr(typeComma + 1, lastComma - typeComma - 1)))
        return -1;
    std::string length = fields.substr(lastComma + 1);
    return IsDecimal(length) ? LeadingNumber(length) : -1;
}

CSmsListing::Step CSmsListing::TakeLine(const std::string& line)
{
    if (m_bInDoubt) {
        TakeLineInDoubt(line);
        return kMore;
    }
    if (m_awaiting == kTextOfLength) {
        TakeTextOfLength(line);
        return kMore;
    }
    if (line == "\r\n")
        return kMore;
    // A send's late answer ends with an OK of its own.
    bool bSendAnswerOpen = m_bSendAnswerOpen;
    m_bSendAnswerOpen = false;
    int reference = -1;
    if (line == "OK\r\n")
        return bSendAnswerOpen ? kMore : kEnd;
    if (IsErrorAnswer(line)) {
        m_refusal = MessageLine(line);
        return kRefused;
    }
    if (ParseSendAnswer(line, reference)) {
        m_sendReferences.push_back(reference);
        m_bSendAnswerOpen = true;
    } else if (IsHeader(line)) {
        TakeHeader(line);
    }
    return kMore;
}

CSmsListing::Step CSmsListing::TakeSilence()
{
    if (!AwaitsSilence())
        return kMore;
    if (m_end.IsLastEndOk())
        return kEnd;
    m_refusal = m_end.LastError();
    return kRefused;
}

void CSmsListing::TakeHeader(const std::string& line)
{
    SmsEntry entry;
    bool bKept = ParseListingHeader(line, entry);
    int nLength = ListedTextLength(line);
    bool bListedBefore = bKept && std::any_of(m_entries.begin(), m_entries.end(),
                                              [&](const SmsEntry& e) { return e.index == entry.index; });
    if (nLength < 0 || nLength > kLongestText || bListedBefore) {
        BeginDoubt();
        TakeLineInDoubt(line);
        return;
    }
    // Even the text of an entry that is skipped is passed over by its length.
    m_pending = entry;
    m_bPendingKept = bKept;
    m_awaiting = kTextOfLength;
    m_nTextLength = (size_t)nLength;
    m_text.clear();
}

// Exactly the length's characters, then the line end that closes the entry. A text whose end
// does not fall there is not what its header says: the lines taken as its text may hold the
// next entries' headers, and are looked at again as lines of a listing in doubt.
void CSmsListing::TakeTextOfLength(const std::string& line)
{
    if (m_text.empty() && IsHexText(line, m_nTextLength)) {
        EndEntry(line);
        return;
    }
    m_text += line;
    size_t nEntry = m_nTextLength + sizeof kLineEnd - 1;
    if (m_text.size() < nEntry)
        return;
    if (m_text.size() == nEntry && m_text.compare(m_nTextLength, std::string::npos, kLineEnd) == 0) {
        EndEntry(m_text.substr(0, m_nTextLength));
        return;
    }
    BeginDoubt();
    if (m_bPendingKept)
        Name(m_pending);
    std::string taken;
    taken.swap(m_text);
    for (size_t start = 0; start < taken.size();) {
        size_t end = taken.find('\n', start);
        end = end == std::string::npos ? taken.size() : end + 1;
        TakeLineInDoubt(taken.substr(start, end - start));
        start = end;
    }
}

void CSmsListing::EndEntry(const std::string& text)
{
    m_awaiting = kNothing;
    if (!m_bPendingKept)
        return;
    m_pending.message = MessageLine(text);
    m_entries.push_back(m_pending);
}

void CSmsListing::BeginDoubt()
{
    m_bInDoubt = true;
    m_awaiting = kNothing;
    m_bSendAnswerOpen = false;
}

void CSmsListing::TakeLineInDoubt(const std::string& line)
{
    if (m_end.TakeLine(line))
        m_bNamedSinceEnd = false;
    SmsEntry entry;
    if (ParseListingHeader(line, entry)) {
        Name(entry);
        m_bNamedSinceEnd = true;
    }
}

// An index listed exactly before is named again: which of the two texts is the one stored there
// cannot be told, so it is read alone too.
void CSmsListing::Name(const SmsEntry& entry)
{
    auto listed =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const SmsEntry& e) { return e.index == entry.index; });
    if (listed != m_entries.end()) {
        NamedSms first;
        first.entry = *listed;
        first.entry.message.clear();
        m_named.push_back(first);
        m_entries.erase(listed);
    }
    auto named = std::find_if(m_named.begin(), m_named.end(),
                              [&](const NamedSms& n) { return n.entry.index == entry.index; });
    if (named == m_named.end()) {
        NamedSms sms;
        sms.entry = entry;
        m_named.push_back(sms);
    } else if (!IsNamedAlike(named->entry, entry)) {
        named->bNamedAlike = false;
    }
}
