/*
 * Gathers modem bytes into lines and sorts them: unsolicited codes, error answers, lines beginning
 * "+CMGS:", and leftovers. AddToLine drops a bare CR LF while AddToRawLine keeps it.
 * TakeSendAnswers pulls send answers out of a buffer, keeping every other line in order, and
 * DescribeDiscardedInput turns leftover bytes into a bounded log text.
 */
#include "AtLine.h"

#include "LogLine.h"

#include <cstring>

bool CAtLine::AddToLine(char ch)
{
    Append(ch);
    if (ch != '\n')
        return false;
    // A bare CR LF is cleared and not reported as a line.
    if (m_text == "\r\n") {
        m_text.clear();
        return false;
    }
    return true;
}

bool CAtLine::AddToRawLine(char ch)
{
    Append(ch);
    return ch == '\n';
}

bool CAtLine::AddAndFind(char ch, const char* wanted)
{
    Append(ch);
    size_t nWanted = std::strlen(wanted);
    // E.g. text "AT\r\n> " with wanted "> " matches on its last two bytes.
    return m_text.size() >= nWanted && m_text.compare(m_text.size() - nWanted, nWanted, wanted) == 0;
}

bool CAtLine::BeginsWith(const char* prefix) const
{
    return m_text.compare(0, std::strlen(prefix), prefix) == 0;
}

namespace {

// A modem that babbles (a boot loop) does not fill the log with it.
const size_t kLongestDescription = 256;

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

const char kSendAnswer[] = "+CMGS:";

// What an answer of the tool's own leaves behind: it tells nothing of what the modem did.
bool IsOwnLeftover(const std::string& line)
{
    if (line == "OK")
        return true;
    for (char ch : line)
        if (ch != 0x1A && ch != 0x1B && ch != '\r')
            return false;
    return true;
}

// The text's first characters, as many as fit in the bytes: no GBK character is cut in two.
std::string CutToCharacters(const std::string& text, size_t nMaxBytes)
{
    size_t end = 0;
    // Stops before the first character whose bytes would pass nMaxBytes, so the result can fall
    // short of the limit.
    while (end < text.size() && end + GbkCharacterLength(text, end) <= nMaxBytes)
        end += GbkCharacterLength(text, end);
    return text.substr(0, end);
}

// The line that begins at start, its line feed included; start moves past it.
std::string TakeNextLine(const std::string& bytes, size_t& start)
{
    size_t end = bytes.find('\n', start);
    // A last line without a line feed runs to the end, and start becomes bytes.size(), ending the
    // caller's loop.
    size_t next = end == std::string::npos ? bytes.size() : end + 1;
    std::string line = bytes.substr(start, next - start);
    start = next;
    return line;
}

} // namespace

bool IsUnsolicitedCode(const std::string& line)
{
    // "^" matches any line beginning with a caret.
    static const char* const kCodes[] = {
        "+CMTI:", "+CDSI:", "+CBMI:", "+CDS:", "+CBM:", "RING", "+CRING:", "+CLIP:", "+CREG:", "+CGREG:",
        "+CEREG:", "+CPIN:", "+CFUN:", "RDY", "^",
    };
    for (const char* code : kCodes)
        if (StartsWith(line, code))
            return true;
    return false;
}

bool IsErrorAnswer(const std::string& line)
{
    return StartsWith(line, "ERROR") || StartsWith(line, "+CMS ERROR:") || StartsWith(line, "+CME ERROR:");
}

std::string DescribeDiscardedInput(const std::string& bytes)
{
    std::string description;
    for (size_t start = 0; start < bytes.size();) {
        std::string line = TakeNextLine(bytes, start);
        size_t last = line.find_last_not_of("\r\n");
        // Blank lines and unsolicited codes add nothing.
        if (last == std::string::npos || IsUnsolicitedCode(line))
            continue;
        line.erase(last + 1);
        if (IsOwnLeftover(line))
            continue;
        // Control bytes and DEL become dots, keeping the description on one line.
        for (char& ch : line)
            if ((unsigned char)ch < 0x20 || ch == 0x7F)
                ch = '.';
        description += "[" + line + "]";
        // Past 256 bytes the description is cut to whole characters within 256 and ends in three
        // dots.
        if (description.size() > kLongestDescription)
            return LogSafeText(CutToCharacters(description, kLongestDescription)) + "...";
    }
    return LogSafeText(description);
}

bool ParseSendAnswer(const std::string& line, int& reference)
{
    if (!StartsWith(line, kSendAnswer))
        return false;
    // At most four digits are read; no digits or a value over 255 leave reference at -1, though
    // the line still counts. E.g. "+CMGS: 12" gives 12, "+CMGS: 300" gives -1.
    size_t at = line.find_first_not_of(' ', sizeof kSendAnswer - 1);
    reference = -1;
    int value = 0;
    size_t nDigits = 0;
    for (; at != std::string::npos && at < line.size() && line[at] >= '0' && line[at] <= '9' && nDigits < 4; ++at) {
        value = value * 10 + (line[at] - '0');
        ++nDigits;
    }
    if (nDigits > 0 && value <= 255)
        reference = value;
    return true;
}

std::vector<int> TakeSendAnswers(std::string& bytes)
{
    std::vector<int> references;
    std::string kept;
    for (size_t start = 0; start < bytes.size();) {
        std::string line = TakeNextLine(bytes, start);
        int reference = -1;
        if (ParseSendAnswer(line, reference))
            references.push_back(reference);
        else
            kept += line;
    }
    // Other lines stay in bytes in their order.
    bytes.swap(kept);
    return references;
}

bool IsDialableNumber(const char* phone)
{
    if (phone == nullptr)
        return false;
    // One leading plus is allowed, but "+" alone is rejected.
    if (*phone == '+')
        ++phone;
    if (*phone == '\0')
        return false;
    for (; *phone != '\0'; ++phone)
        if (*phone < '0' || *phone > '9')
            return false;
    return true;
}

bool IsSendableText(const char* text)
{
    return text != nullptr && std::strpbrk(text, "\x1A\x1B") == nullptr;
}
