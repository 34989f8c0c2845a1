/*
 * A simulated GSM modem for tests: bytes from the driver come in through Receive, are echoed and
 * gathered into command lines, and RunCommand answers each AT command. Every answer passes through
 * Reply or Send into m_outgoing; PutOnLine moves the due ones, each whole, into m_output with a
 * due time per byte paced by m_nLineRate and m_lineFreeAt, and TakeOutput hands out the bytes due
 * by a given time. Advance moves the clock m_now forward and delivers scheduled messages and
 * steady or noise codes. Fault rules from m_faults alter or hold back the answer of the command
 * they match.
 */
#include "GsmModem.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace gsmsim {

namespace {

const std::string kOk = "\r\nOK\r\n";
const std::string kError = "\r\nERROR\r\n";
// The explicit length keeps the embedded NUL bytes, which the constructor taking only a C string
// would stop at.
const std::string kGarbage("\0\x7f\xfe~#\0noise\x01\r\n", 14);
// Ends the text of a message being sent; kEscape abandons it.
const char kCtrlZ = 0x1A;
const char kEscape = 0x1B;
// Command lines and message texts stop growing at this length; the bytes past it are dropped, and
// the line still runs when its carriage return comes.
const std::size_t kLongestLine = 4096;

std::string Upper(std::string text)
{
    // The cast to unsigned char keeps bytes above 0x7F from reaching toupper as negative values,
    // which it does not accept.
    for (char& ch : text)
        ch = (char)std::toupper((unsigned char)ch);
    return text;
}

// Strips spaces and tabs from both ends: "  AT \t" gives "AT", and a blank line gives an empty
// string.
std::string Trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool BeginsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// The characters of the GSM 7-bit alphabet's extension table: each takes an escape septet too.
bool IsExtensionCharacter(char ch)
{
    // The count of 8 keeps the terminating NUL out of the search, so a NUL byte is not taken for
    // an extension character.
    return std::char_traits<char>::find("[]{}~^\\|", 8, ch) != nullptr;
}

// Upper-case hex, two digits per octet, high nibble first: 0x05 and 0xA3 give "05A3".
std::string Hex(const std::vector<unsigned char>& octets)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char octet : octets) {
        hex += kDigits[octet >> 4];
        hex += kDigits[octet & 0x0F];
    }
    return hex;
}

// User data in the 7-bit alphabet: the header's octets, then the text's septets packed from the
// next septet boundary on, low bits first. The characters are taken as their septets.
std::vector<unsigned char> PackedUserData(const std::string& header, const std::string& text, std::size_t& nSeptets)
{
    std::vector<unsigned char> octets(header.begin(), header.end());
    // The first septet after the header starts at the header's bit count rounded up to a multiple
    // of seven: a 6-octet header is 48 bits, (48 + 6) / 7 * 7 gives 49, one fill bit. An empty
    // header starts at bit 0.
    std::size_t bit = (header.size() * 8 + 6) / 7 * 7;
    // The count covers the header's septets too: that 6-octet header is 7 septets, so "hi" gives 9
    // septets and (63 + 7) / 8 = 8 octets.
    nSeptets = bit / 7 + text.size();
    octets.resize((nSeptets * 7 + 7) / 8, 0);
    for (char ch : text) {
        unsigned septet = (unsigned char)ch & 0x7Fu;
        // The octets past the header were zeroed by the resize, so only the set bits need writing.
        for (int i = 0; i < 7; ++i, ++bit)
            if (septet & (1u << i))
                octets[bit / 8] = (unsigned char)(octets[bit / 8] | (1u << (bit % 8)));
    }
    return octets;
}

// The first parameter of a command, without its quotes: "\"123\",129" gives 123.
std::string FirstParameter(const std::string& parameters)
{
    std::string first = Trimmed(parameters.substr(0, parameters.find(',')));
    // Only a value quoted at both ends loses its quotes; an unquoted one or a lone quote stays as
    // it is.
    if (first.size() >= 2 && first.front() == '"' && first.back() == '"')
        first = first.substr(1, first.size() - 2);
    return first;
}

} // namespace

GsmModem::GsmModem() = default;

// ---------------------------------------------------------------------------------------------
// Messages arriving.

int GsmModem::StoreMessage(const std::string& sender, const std::string& text, const std::string& timeStamp)
{
    // A full store takes nothing and gives -1.
    if (m_store.size() >= kCapacity)
        return -1;
    // The lowest free index is the first gap in the sorted indices: 1, 2, 4 gives 3, and 1, 2, 3
    // gives 4. Deleted indices are reused this way.
    int index = 1;
    for (const StoredSms& stored : m_store) { // kept in index order
        if (stored.index != index)
            break;
        ++index;
    }
    StoredSms sms;
    sms.index = index;
    sms.status = "REC UNREAD";
    sms.sender = sender;
    // With no time stamp given, the message is stamped with the modem's clock.
    sms.timeStamp = timeStamp.empty() ? StampAt(m_now) : timeStamp;
    sms.text = text;
    // Inserting before the first larger index keeps m_store in index order, which the gap search
    // above depends on.
    auto place = std::find_if(m_store.begin(), m_store.end(), [index](const StoredSms& s) { return s.index > index; });
    m_store.insert(place, sms);
    return index;
}

int GsmModem::StoreLongMessagePart(const std::string& sender, const std::string& text, int reference, int nParts,
                                   int nPart)
{
    // With a full store the index is -1, which no stored message has, so nothing is marked.
    int index = StoreMessage(sender, text);
    for (StoredSms& sms : m_store)
        if (sms.index == index)
            sms.userDataHeader = { 5, 0, 3, (char)reference, (char)nParts, (char)nPart };
    return index;
}

void GsmModem::ScheduleMessage(Micros at, const std::string& sender, const std::string& text)
{
    // Delivered by Advance once its time has come.
    m_scheduled.push_back({ at, sender, text });
}

void GsmModem::ArriveDuringListing(std::size_t nEntries, const std::string& sender, const std::string& text)
{
    // Used up by the next listing, which times each arrival by how many of its entries have gone
    // out.
    m_arrivals.push_back({ nEntries, sender, text });
}

void GsmModem::AddDevice(const std::string& number, const std::string& reply, unsigned delayMs)
{
    // FinishSend schedules the fixed reply as a message from this number whenever a message is
    // sent to it.
    m_devices.push_back({ number, reply, delayMs, false, ScriptedDevice() });
}

void GsmModem::AddTerminal(const std::string& number, unsigned delayMs)
{
    // A terminal's reply comes from its ScriptedDevice, which is given the text sent to it.
    m_devices.push_back({ number, "", delayMs, true, ScriptedDevice() });
}

ScriptedDevice* GsmModem::Terminal(const std::string& number)
{
    for (Device& device : m_devices)
        if (device.bTerminal && device.number == number)
            return &device.terminal;
    return nullptr;
}

void GsmModem::AddSteadyCode(const std::string& line, unsigned periodMs)
{
    // The period is at least 1 ms so that the due time moves on. A steady code is first due at
    // time 0 and goes as an ordinary unsolicited code.
    m_steady.push_back({ line, std::max(periodMs, 1u), 0, false });
}

void GsmModem::AddNoiseCode(const std::string& line, unsigned periodMs)
{
    // A noise code is first due at the current time and goes through Interrupt, so it can fall
    // between the lines of an answer.
    m_steady.push_back({ line, std::max(periodMs, 1u), m_now, true });
}

void GsmModem::Restart()
{
    m_bEcho = true;
    m_bTextMode = false;
    m_bShowLengths = false;
    m_bTakingText = false;
    m_command.clear();
    // The messages it had taken are forgotten with their answers; what is on the line goes on.
    m_outgoing.erase(std::remove_if(m_outgoing.begin(), m_outgoing.end(),
                                    [this](const Outgoing& outgoing) { return outgoing.answer.at > m_now; }),
                     m_outgoing.end());
    // Held answers are dropped, not released. The store, m_bIndications and the fault rules are
    // kept.
    m_heldAnswers.clear();
    m_nNextReference = 1;
}

void GsmModem::ReleaseHeldAnswers()
{
    // Held answers go out at the current time, in the order they were held.
    Answer answer;
    answer.at = m_now;
    for (const std::string& bytes : m_heldAnswers)
        Send(bytes, answer);
    m_heldAnswers.clear();
}

void GsmModem::Advance(Micros now)
{
    // The clock never goes backwards, even if an earlier time is given.
    m_now = std::max(m_now, now);
    for (size_t i = 0; i < m_scheduled.size();) {
        if (m_scheduled[i].at > now) {
            ++i;
            continue;
        }
        Scheduled arrival = m_scheduled[i];
        // After the erase the next entry takes index i, so i is not advanced.
        m_scheduled.erase(m_scheduled.begin() + (std::ptrdiff_t)i);
        Arrive(arrival.sender, arrival.text);
    }
    for (Steady& steady : m_steady) {
        // Example: due 0 and period 1000 ms, advanced to 5 s, the code goes stamped 0 and the next
        // falls due at max(1 s, 5 s) = 5 s.
        if (steady.due > now)
            continue;
        if (steady.bAnyMoment)
            Interrupt(steady.line, steady.due);
        else
            Unsolicited(steady.line, steady.due);
        // A driver that looked away for a while gets one code, not a burst.
        steady.due = std::max(steady.due + (Micros)steady.periodMs * 1000, now);
    }
}

// A message from the network goes into the store and is announced.
void GsmModem::Arrive(const std::string& sender, const std::string& text)
{
    int index = StoreMessage(sender, text);
    // Nothing is announced for a message the full store refused, or while indications are off.
    if (index >= 0 && m_bIndications)
        Unsolicited("+CMTI: \"SM\"," + std::to_string(index), m_now);
}

void GsmModem::Unsolicited(const std::string& line, Micros at)
{
    Answer answer;
    answer.at = at;
    // Marked unsolicited, so PutOnLine holds it back while a message's text is being typed.
    Send("\r\n" + line + "\r\n", answer, true);
}

// On a line that carries an answer, the code goes in at the first start of one of its lines after
// the code fell due, and what follows on the line goes that much later; on a quiet line, or one
// whose answer has no line left to begin, it goes as any code.
void GsmModem::Interrupt(const std::string& line, Micros at)
{
    std::size_t i = 0;
    for (; i < m_output.size(); ++i) {
        // For the first byte still queued, what precedes it is the last byte TakeOutput handed
        // out.
        char before = i == 0 ? m_lastOut : m_output[i - 1].byte;
        if (before == '\n' && m_output[i].due >= at)
            break;
    }
    if (m_bTakingText || i == m_output.size()) {
        Unsolicited(line, at);
        return;
    }
    std::string bytes = "\r\n" + line + "\r\n";
    // Microseconds per byte at m_nLineRate bytes a second, in whole numbers: 9600 gives 104. A
    // rate of zero puts every byte out at once.
    Micros perByte = m_nLineRate > 0 ? 1000000 / m_nLineRate : 0;
    Micros start = m_output[i].due;
    // Everything from that line start on moves later by the code's length on the line: a 20-byte
    // code at 104 µs a byte shifts it by 2080 µs.
    Micros shift = (Micros)bytes.size() * perByte;
    for (std::size_t j = i; j < m_output.size(); ++j)
        m_output[j].due += shift;
    m_lineFreeAt += shift;
    std::vector<Pending> code;
    for (std::size_t k = 0; k < bytes.size(); ++k)
        code.push_back({ start + (Micros)k * perByte, bytes[k] });
    m_output.insert(m_output.begin() + (std::ptrdiff_t)i, code.begin(), code.end());
}

unsigned GsmModem::Draw(unsigned n)
{
    // A linear congruential step; the same m_noise gives the same junk. The high bits are used for
    // the draw, and n must not be zero.
    m_noise = m_noise * 1103515245u + 12345u;
    return (m_noise >> 16) % n;
}

// What a noisy line makes: a few printable characters and control bytes, different each time,
// never a line end, and never the beginning of a code or an answer the modem has.
std::string GsmModem::JunkLine()
{
    static const char kBytes[] = "~#%&*=<>?@$!_|{}0123456789abcdefxyz\x01\x02\x7f";
    std::string junk;
    // Between 4 and 12 bytes long.
    for (unsigned nLength = 4 + Draw(9); junk.size() < nLength;)
        junk += kBytes[Draw(sizeof kBytes - 1)];
    return junk;
}

// A line of junk after one of the answer's line ends, any but its last byte. The entries of a
// listing that end after it end that much later.
std::string GsmModem::WithJunkLine(const std::string& answer, std::vector<std::size_t>* pEntryEnds)
{
    // Line starts are the positions after a line feed, from position 1 up to the next to last, so
    // a line feed at the very end gives none.
    std::vector<std::size_t> starts;
    for (std::size_t i = 1; i < answer.size(); ++i)
        if (answer[i - 1] == '\n')
            starts.push_back(i);
    if (starts.empty())
        return answer;
    std::size_t at = starts[Draw((unsigned)starts.size())];
    std::string junk = JunkLine() + "\r\n";
    if (pEntryEnds != nullptr)
        for (std::size_t& end : *pEntryEnds)
            if (end > at)
                end += junk.size();
    return answer.substr(0, at) + junk + answer.substr(at);
}

std::string GsmModem::JunkBefore(const FaultRule* pFault)
{
    // With JunkBeforeText, each message's text is preceded by a line of junk.
    return pFault != nullptr && pFault->fault == Fault::JunkBeforeText ? JunkLine() + "\r\n" : "";
}

// A time stamp with a date, the time of day the clock gives and the zone.
std::string GsmModem::StampAt(Micros now) const
{
    // The clock counts seconds from a fixed time of day and wraps at a day: time 0 gives 10:20:30,
    // one hour later 11:20:30. The date and zone never change.
    unsigned long seconds = (unsigned long)((10 * 3600 + 20 * 60 + 30) + now / 1000000) % 86400;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "\"09/01/06,%02lu:%02lu:%02lu+32\"", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return stamp;
}

// ---------------------------------------------------------------------------------------------
// The line.

void GsmModem::Receive(const char* pData, std::size_t nSize, Micros now)
{
    // Advancing first puts messages and codes due by now ahead of the answers to this input.
    Advance(now);
    for (std::size_t i = 0; i < nSize; ++i)
        TakeByte(pData[i], now);
}

void GsmModem::HoldLine(Micros held)
{
    // Only bytes already queued are delayed; answers queued later start after m_lineFreeAt and so
    // after the hold too.
    for (Pending& pending : m_output)
        pending.due += held;
    m_lineFreeAt += held;
}

std::string GsmModem::TakeOutput(Micros now)
{
    Advance(now);
    // Answers that fell due while no byte was asked for are put on the line before the due bytes
    // are taken.
    PutOnLine(now);
    std::string bytes;
    while (!m_output.empty() && m_output.front().due <= now) {
        bytes += m_output.front().byte;
        m_output.pop_front();
    }
    if (!bytes.empty())
        m_lastOut = bytes.back();
    return bytes;
}

// The answers that are due go on the line in the order they fell due, each one whole; an
// unsolicited code waits while the text of a message is being typed.
void GsmModem::PutOnLine(Micros now)
{
    for (;;) {
        auto next = m_outgoing.end();
        // Among due answers the earliest goes first; with equal times, the one sent first, since
        // the comparison is strict. Queuing each one whole keeps answers from mixing.
        for (auto it = m_outgoing.begin(); it != m_outgoing.end(); ++it)
            if (it->answer.at <= now && !(it->bUnsolicited && m_bTakingText) &&
                (next == m_outgoing.end() || it->answer.at < next->answer.at))
                next = it;
        if (next == m_outgoing.end())
            return;
        Outgoing outgoing = *next;
        m_outgoing.erase(next);
        Queue(outgoing.bytes, outgoing.answer);
    }
}

void GsmModem::TakeByte(char ch, Micros now)
{
    // The transcript holds every byte the driver sent, the text of messages included.
    m_transcript += ch;
    if (m_bEcho) {
        Answer echo;
        echo.at = now;
        // The echo is sent before the byte is handled, so it goes ahead of any answer the byte
        // causes.
        Send(std::string(1, ch), echo);
    }
    if (m_bTakingText) {
        TakeTextByte(ch, now);
        return;
    }
    // A carriage return runs the gathered line; a blank line runs nothing. Line feeds are dropped,
    // and Ctrl-Z and Escape too unless m_bKeepsControlBytes is set.
    if (ch == '\r') {
        std::string command = Trimmed(m_command);
        m_command.clear();
        if (!command.empty())
            RunCommand(command, now);
    } else if (ch != '\n' && (m_bKeepsControlBytes || (ch != kCtrlZ && ch != kEscape)) &&
               m_command.size() < kLongestLine) {
        m_command += ch;
    }
}

void GsmModem::TakeTextByte(char ch, Micros now)
{
    if (ch == kCtrlZ) {
        FinishSend(now);
    } else if (ch == kEscape) {
        m_bTakingText = false;
        Reply(kOk, nullptr, now);
    } else if (ch == '\r') {
        // A further line of the message: the modem prompts for it.
        m_sendText += '\n';
        // With any fault taken with the send command, no further prompts are given.
        if (m_pSendFault == nullptr)
            Reply("\r\n> ", nullptr, now);
    } else if (ch != '\n' && m_sendText.size() < kLongestLine) {
        m_sendText += ch;
    }
}

// ---------------------------------------------------------------------------------------------
// Commands.

const FaultRule* GsmModem::TakeFault(const std::string& command)
{
    for (FaultRule& rule : m_faults) {
        // A rule with times 0 is used up, and a negative count never runs out. Rules match by
        // upper-case prefix, and the first match in m_faults wins.
        if (rule.times == 0 || !BeginsWith(command, Upper(rule.command).c_str()))
            continue;
        if (rule.times > 0)
            --rule.times;
        return &rule;
    }
    return nullptr;
}

void GsmModem::RunCommand(const std::string& command, Micros now)
{
    std::string upper = Upper(command);
    const FaultRule* pFault = TakeFault(upper);
    // Silence on a send is carried out by RunSend and FinishSend, which still take the text.
    if (pFault != nullptr && pFault->fault == Fault::Silence && !BeginsWith(upper, "AT+CMGS=")) {
        return;
    }
    if (pFault != nullptr && pFault->fault == Fault::Error) {
        // Error answers at once, with none of the rule's other effects.
        Reply(kError, nullptr, now);
        return;
    }
    // The comparisons are exact on the trimmed, upper-cased line: "ATE" turns echo off as "ATE0"
    // does.
    if (upper == "AT") {
        Reply(kOk, pFault, now);
    } else if (upper == "ATE0" || upper == "ATE" || upper == "ATE1") {
        m_bEcho = upper == "ATE1";
        Reply(kOk, pFault, now);
    } else if (upper == "ATZ") {
        // Back to the stored profile, as after a restart: echo on, PDU mode, no text lengths.
        m_bEcho = true;
        m_bTextMode = false;
        m_bShowLengths = false;
        Reply(kOk, pFault, now);
    } else if (upper == "AT+CMGF=1" || upper == "AT+CMGF=0") {
        m_bTextMode = upper == "AT+CMGF=1";
        Reply(kOk, pFault, now);
    } else if (upper == "AT+CMGF?") {
        Reply(std::string("\r\n+CMGF: ") + (m_bTextMode ? "1" : "0") + "\r\n" + kOk, pFault, now);
    } else if (BeginsWith(upper, "AT+CSDH") && m_lengths == Lengths::Unknown) {
        Reply(kError, pFault, now);
    } else if (upper == "AT+CSDH=1" || upper == "AT+CSDH=0" || upper == "AT+CSDH") {
        m_bShowLengths = upper == "AT+CSDH=1";
        Reply(kOk, pFault, now);
    } else if (upper == "AT+CSDH?") {
        Reply(std::string("\r\n+CSDH: ") + (m_bShowLengths ? "1" : "0") + "\r\n" + kOk, pFault, now);
    } else if (BeginsWith(upper, "AT+CMGS=")) {
        // The number is taken from the command as typed, not upper-cased; 8 is the length of
        // "AT+CMGS=".
        RunSend(FirstParameter(command.substr(8)), pFault, now);
    } else if (BeginsWith(upper, "AT+CMGL")) {
        // Without a parameter, "AT+CMGL=" included, the unread messages are listed. The status
        // given is upper-cased.
        std::string status = upper.size() > 8 && upper[7] == '=' ? FirstParameter(upper.substr(8)) : "REC UNREAD";
        RunList(status, pFault, now);
    } else if (BeginsWith(upper, "AT+CMGR=")) {
        RunRead(command.substr(8), pFault, now);
    } else if (BeginsWith(upper, "AT+CMGD=")) {
        RunDelete(command.substr(8), pFault, now);
    } else {
        Reply(kError, pFault, now);
    }
}

void GsmModem::RunSend(const std::string& number, const FaultRule* pFault, Micros now)
{
    if (!m_bTextMode) {
        Reply("\r\n+CMS ERROR: 302\r\n", pFault, now);
        return;
    }
    if (number.empty()) {
        Reply(kError, pFault, now);
        return;
    }
    // From here every byte goes to TakeTextByte until Ctrl-Z or Escape.
    m_bTakingText = true;
    m_sendNumber = number;
    m_sendText.clear();
    m_pSendFault = nullptr;
    if (pFault != nullptr) {
        // FinishSend reads this copy, not the entry in m_faults.
        m_sendFault = *pFault;
        m_pSendFault = &m_sendFault;
    }
    // Silence and NoPrompt give no prompt, though the text is still taken.
    if (pFault == nullptr || (pFault->fault != Fault::Silence && pFault->fault != Fault::NoPrompt))
        Reply("\r\n> ", pFault, now);
}

void GsmModem::FinishSend(Micros now)
{
    m_bTakingText = false;
    const FaultRule* pFault = m_pSendFault;
    m_pSendFault = nullptr;
    // A silenced send answers nothing and uses no reference.
    if (pFault != nullptr && pFault->fault == Fault::Silence)
        return;
    // The network answers seconds later; the modem takes further commands meanwhile. Every
    // message it takes is numbered, refused or not.
    Micros answered = now + (Micros)m_nNetworkDelayMs * 1000;
    int reference = m_nNextReference;
    // References run modulo 256: after 255 comes 0.
    m_nNextReference = (m_nNextReference + 1) % 256;
    if (pFault != nullptr && pFault->fault == Fault::NoCmgs) {
        // The refused message is not recorded in m_sent and draws no device replies.
        Reply("\r\n+CMS ERROR: 500\r\n", nullptr, answered);
        return;
    }
    m_sent.push_back({ m_sendNumber, m_sendText });
    std::string answer = "\r\n+CMGS: " + std::to_string(reference) + "\r\n" + kOk;
    if (pFault != nullptr && pFault->fault == Fault::HeldAnswer) {
        // Goes out only when ReleaseHeldAnswers is called.
        m_heldAnswers.push_back(answer);
    } else if (pFault != nullptr && pFault->fault == Fault::SlowReference) {
        Answer slow;
        slow.at = answered;
        // The answer begins "\r\n+CMGS: ", so the space is at 8 and the pause falls at 9, before
        // the reference's first digit.
        slow.pauseBefore = answer.find(' ') + 1;
        slow.pauseMs = pFault->delayMs;
        Send(answer, slow);
    } else {
        // The rule's other effects, such as Delay or Dribble, apply to this answer at the
        // network's time.
        Reply(answer, pFault, answered);
    }
    for (Device& device : m_devices) {
        if (device.number != m_sendNumber)
            continue;
        // An empty reply, fixed or from the terminal, sends nothing back.
        std::string reply = device.bTerminal ? device.terminal.Answer(m_sendText) : device.reply;
        if (reply.empty())
            continue;
        std::string from = device.number[0] == '+' ? device.number : "+86" + device.number;
        // The reply comes the device's delay after the network answered, with its sender quoted as
        // stored messages are.
        ScheduleMessage(answered + (Micros)device.delayMs * 1000, Quoted(from), reply);
    }
}

void GsmModem::RunList(const std::string& status, const FaultRule* pFault, Micros now)
{
    if (!m_bTextMode) {
        Reply("\r\n+CMS ERROR: 302\r\n", pFault, now);
        return;
    }
    // Any other status gives ERROR, before anything is marked read.
    if (status != "ALL" && status != "REC UNREAD" && status != "REC READ") {
        Reply(kError, pFault, now);
        return;
    }
    std::string listing = "\r\n";
    std::vector<size_t> entryEnds; // where each entry ends in the listing
    for (StoredSms& sms : m_store) {
        if (status != "ALL" && sms.status != status)
            continue;
        // Entries are listed in index order, the order of m_store.
        listing += "+CMGL: " + std::to_string(sms.index) + ",\"" + sms.status + "\"," + sms.sender + ",," +
                   sms.timeStamp;
        // The type of the sender's number (international or not) and the text's length.
        if (m_bShowLengths && m_lengths != Lengths::Withheld)
            listing += "," + std::string(sms.sender.compare(0, 2, "\"+") == 0 ? "145" : "129") + "," +
                       std::to_string(ShownLength(sms));
        listing += "\r\n" + JunkBefore(pFault) + Shown(sms) + "\r\n";
        // The end of each entry's text line; SendListing splits there and arrivals are timed by
        // it.
        entryEnds.push_back(listing.size());
        // Each listed message becomes read, even if the listing is later cut or lost.
        sms.status = "REC READ";
    }
    listing += kOk;
    // The junk line goes in before any cut, and the entry ends are moved past it.
    if (pFault != nullptr && pFault->fault == Fault::JunkLine)
        listing = WithJunkLine(listing, &entryEnds);
    if (pFault != nullptr && pFault->fault == Fault::CutListing)
        listing.resize(std::min(listing.size(), pFault->cutAfter));

    Answer answer = AnswerFor(pFault, now);
    if (pFault != nullptr && pFault->fault == Fault::Garbage)
        Send(kGarbage, answer);
    if (pFault != nullptr && pFault->fault == Fault::CodeFirst)
        Arrive(Quoted("+8613800000099"), "#arrived");
    // Read before the listing is sent, since queuing it moves m_lineFreeAt.
    Micros listingStart = std::max(answer.at, m_lineFreeAt);
    SendListing(listing, entryEnds, answer);
    // What arrives meanwhile comes as the entries go out: after this listing was made.
    Micros perByte = m_nLineRate > 0 ? 1000000 / m_nLineRate : 0;
    for (const Arrival& arrival : m_arrivals) {
        // An arrival after n entries falls due when the nth entry's end goes out: with entries
        // ending at 40 and 80, n = 1 and 104 µs a byte, 4160 µs after the listing starts. Zero
        // entries means at its start, and more than there are means after the last.
        size_t nBytes = arrival.nEntries == 0 || entryEnds.empty()
                            ? 0
                            : entryEnds[std::min(arrival.nEntries, entryEnds.size()) - 1];
        ScheduleMessage(listingStart + nBytes * perByte, arrival.sender, arrival.text);
    }
    m_arrivals.clear();
    // Restart keeps what is already on the line; a listing not yet due is dropped with the other
    // pending answers.
    if (pFault != nullptr && pFault->fault == Fault::Reset)
        Restart();
}

// The listing goes out whole, or entry by entry with a pause before each but the first.
void GsmModem::SendListing(const std::string& listing, const std::vector<size_t>& entryEnds, const Answer& answer)
{
    // With no pause set, or fewer than two entries, nothing is split.
    if (m_nListingPauseMs == 0 || entryEnds.size() < 2) {
        Send(listing, answer);
        return;
    }
    Answer part = answer;
    size_t start = 0;
    // Entry ends past a cut listing are not used. Example: ends 30, 60 and 90 in a listing of 96
    // give parts [0,30), [30,60) and [60,96), with the final OK in the last.
    for (size_t i = 0; i + 1 < entryEnds.size() && entryEnds[i] < listing.size(); ++i) {
        // npos matches no byte, so the first part has no pause; each later part pauses before its
        // first byte.
        part.pauseBefore = i == 0 ? std::string::npos : 0;
        part.pauseMs = m_nListingPauseMs;
        Send(listing.substr(start, entryEnds[i] - start), part);
        start = entryEnds[i];
    }
    part.pauseBefore = 0;
    part.pauseMs = m_nListingPauseMs;
    Send(listing.substr(start), part);
}

// One message with its header; with lengths on, the header goes on with the type of the sender's
// number, the first octet, the protocol, the coding, the service centre and its type, and the
// text's length.
void GsmModem::RunRead(const std::string& argument, const FaultRule* pFault, Micros now)
{
    if (!m_bTextMode) {
        Reply("\r\n+CMS ERROR: 302\r\n", pFault, now);
        return;
    }
    std::string trimmed = Trimmed(argument);
    char* end = nullptr;
    // strtol on an empty string leaves end at the terminator, so the empty check is needed to
    // refuse a blank index.
    long index = std::strtol(trimmed.c_str(), &end, 10);
    if (trimmed.empty() || *end != '\0') {
        Reply(kError, pFault, now);
        return;
    }
    auto found = std::find_if(m_store.begin(), m_store.end(), [index](const StoredSms& s) { return s.index == index; });
    if (found == m_store.end()) {
        Reply("\r\n+CMS ERROR: 321\r\n", pFault, now);
        return;
    }
    std::string answer = "\r\n+CMGR: \"" + found->status + "\"," + found->sender + ",," + found->timeStamp;
    if (m_bShowLengths && m_lengths != Lengths::Withheld)
        answer += "," + std::string(found->sender.compare(0, 2, "\"+") == 0 ? "145" : "129") + "," +
                  (found->userDataHeader.empty() ? "4" : "68") + ",0,0,\"+8613800200500\",145," +
                  std::to_string(ShownLength(*found));
    answer += "\r\n" + JunkBefore(pFault) + Shown(*found) + "\r\n" + kOk;
    // Marked read even when the answer is cut.
    found->status = "REC READ";
    if (pFault != nullptr && pFault->fault == Fault::CutListing)
        answer.resize(std::min(answer.size(), pFault->cutAfter));
    Reply(answer, pFault, now);
}

std::string GsmModem::Shown(const StoredSms& sms) const
{
    // Without a header the text is shown as stored; with one, as the hex of the packed user data.
    if (sms.userDataHeader.empty())
        return sms.text;
    std::size_t nSeptets = 0;
    return Hex(PackedUserData(sms.userDataHeader, sms.text, nSeptets));
}

std::size_t GsmModem::ShownLength(const StoredSms& sms) const
{
    std::size_t nSeptets = 0;
    if (!sms.userDataHeader.empty()) {
        PackedUserData(sms.userDataHeader, sms.text, nSeptets);
        // With a header the length is in septets, the header's included.
        return nSeptets;
    }
    if (m_lengths != Lengths::Septets)
        return sms.text.size();
    // In septets an extension character counts twice: "a[b" gives 4, where the character count is
    // 3.
    return sms.text.size() + (std::size_t)std::count_if(sms.text.begin(), sms.text.end(), IsExtensionCharacter);
}

void GsmModem::RunDelete(const std::string& argument, const FaultRule* pFault, Micros now)
{
    std::string trimmed = Trimmed(argument);
    char* end = nullptr;
    // RunDelete works in either mode, and a blank argument, which strtol takes as 0, is refused by
    // the empty check below.
    long index = std::strtol(trimmed.c_str(), &end, 10);
    auto found = std::find_if(m_store.begin(), m_store.end(), [index](const StoredSms& s) { return s.index == index; });
    if (trimmed.empty() || *end != '\0' || found == m_store.end()) {
        Reply("\r\n+CMS ERROR: 321\r\n", pFault, now);
        return;
    }
    // The deleted message is kept in m_deleted, and its index is free for the next message stored.
    m_deleted.push_back(*found);
    m_store.erase(found);
    Reply(kOk, pFault, now);
}

// ---------------------------------------------------------------------------------------------
// Answers.

GsmModem::Answer GsmModem::AnswerFor(const FaultRule* pFault, Micros now) const
{
    Answer answer;
    answer.at = now;
    // Delay moves the whole answer later; Dribble spaces its bytes by delayMs.
    if (pFault != nullptr && pFault->fault == Fault::Delay)
        answer.at += (Micros)pFault->delayMs * 1000;
    if (pFault != nullptr && pFault->fault == Fault::Dribble) {
        answer.bDribble = true;
        answer.gapMs = pFault->delayMs;
    }
    return answer;
}

void GsmModem::Reply(const std::string& bytes, const FaultRule* pFault, Micros now)
{
    Answer answer = AnswerFor(pFault, now);
    // The garbage shares the answer's timing and goes ahead of it; the code of CodeFirst is
    // stamped now, so it leaves no later than the answer.
    if (pFault != nullptr && pFault->fault == Fault::Garbage)
        Send(kGarbage, answer);
    if (pFault != nullptr && pFault->fault == Fault::CodeFirst)
        Arrive(Quoted("+8613800000099"), "#arrived");
    Send(pFault != nullptr && pFault->fault == Fault::JunkLine ? WithJunkLine(bytes) : bytes, answer);
    if (pFault != nullptr && pFault->fault == Fault::Reset)
        Restart();
}

void GsmModem::Send(const std::string& bytes, const Answer& answer, bool bUnsolicited)
{
    m_outgoing.push_back({ answer, bytes, bUnsolicited });
    // Answers already due are queued at once.
    PutOnLine(m_now);
}

// The line carries one byte after the other, at its rate.
void GsmModem::Queue(const std::string& bytes, const Answer& answer)
{
    Micros perByte = m_nLineRate > 0 ? 1000000 / m_nLineRate : 0;
    Micros at = answer.at;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A pauseBefore of npos never matches, so no pause is made.
        if (i == answer.pauseBefore)
            at = std::max(at, m_lineFreeAt) + (Micros)answer.pauseMs * 1000;
        // A byte goes no earlier than its time nor before the line is free, and each takes one
        // byte time of the line.
        Micros due = std::max(at, m_lineFreeAt);
        m_output.push_back({ due, bytes[i] });
        m_lineFreeAt = due + perByte;
        // Dribbling holds each next byte gapMs after the last: with 104 µs a byte and a gap of 50
        // ms, bytes leave 50 ms apart.
        if (answer.bDribble)
            at = due + (Micros)answer.gapMs * 1000;
    }
}

} // namespace gsmsim
