#include "SmsReading.h"

#include "AtLine.h"

namespace {

const char kReadHeader[] = "+CMGR: ";
const char kOk[] = "OK\r\n";
const char kLineEnd[] = "\r\n";
const size_t kLineEndLength = sizeof kLineEnd - 1;

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// What closes a text: its line end, and the blank line the modem puts before its OK.
bool IsClosing(const std::string& text)
{
    return text == kLineEnd || text == std::string(kLineEnd) + kLineEnd;
}

// One line, empty or not, and what closes it.
bool IsOneLine(const std::string& text)
{
    size_t end = text.find_first_of(kLineEnd);
    return end != std::string::npos && IsClosing(text.substr(end));
}

} // namespace

bool CSmsReading::TakeLine(const std::string& line)
{
    if (!m_bHeaderTaken) {
        TakeLineBeforeHeader(line);
        return !m_bNotHeld;
    }
    if (m_end.TakeLine(line) && line == kOk) {
        m_nFinalOk = m_body.size();
        m_bOkTaken = true;
        m_strayAfter.clear();
    } else if (m_bOkTaken && line != kLineEnd && !IsUnsolicitedCode(line)) {
        m_strayAfter.push_back(line);
    }
    m_body += line;
    return true;
}

// A send's late answer may come first, with an OK of its own; an echo, the rest of an answer
// that came too late, or noise, is stray, and an OK after that is the end of whatever it was.
void CSmsReading::TakeLineBeforeHeader(const std::string& line)
{
    if (line == kLineEnd || IsUnsolicitedCode(line))
        return;
    m_bAnswered = true;
    int reference = -1;
    if (ParseSendAnswer(line, reference)) {
        m_sendReferences.push_back(reference);
        m_bSendAnswerOpen = true;
        return;
    }
    if (line == kOk && (m_bSendAnswerOpen || !m_strayBefore.empty())) {
        m_bSendAnswerOpen = false;
        return;
    }
    if (line == kOk || IsErrorAnswer(line))
        m_bNotHeld = true;
    else if (line.compare(0, sizeof kReadHeader - 1, kReadHeader) == 0)
        TakeHeader(line);
    else
        m_strayBefore.push_back(line);
    m_bSendAnswerOpen = false;
}

void CSmsReading::TakeHeader(const std::string& line)
{
    m_bHeaderTaken = true;
    m_nLength = ListedTextLength(line);
    std::string fields = line.substr(sizeof kReadHeader - 1);
    m_bHeaderRead = ParseMessageFields(fields, m_message);
    // The sender, for the log, also where the time stamp has no zone to read.
    SmsEntry partial;
    if (!m_bHeaderRead && ParseMessageFields(fields + "+", partial))
        m_message.sender = partial.sender;
}

CSmsReading::Outcome CSmsReading::Finish()
{
    if (m_bNotHeld)
        return kNotHeld;
    if (!m_bAnswered)
        return kUnanswered;
    if (!m_bHeaderTaken || !m_bOkTaken)
        return kCut;
    std::string text;
    bool bCertain = PlaceText(text) && m_strayBefore.empty();
    if (!m_bHeaderRead)
        return bCertain ? kUnreadable : kCut;
    m_message.message = MessageLine(text);
    return bCertain ? kRead : kDoubtful;
}

bool CSmsReading::SameAs(const CSmsReading& other) const
{
    return m_bHeaderRead && other.m_bHeaderRead && m_message.sender == other.m_message.sender &&
           m_message.time == other.m_message.time && m_nFinalOk == other.m_nFinalOk &&
           m_body.compare(0, m_nFinalOk, other.m_body, 0, other.m_nFinalOk) == 0;
}

bool CSmsReading::HoldsLine(const std::function<bool(const std::string&)>& test) const
{
    for (size_t start = 0; start < m_nFinalOk;) {
        size_t end = m_body.find('\n', start);
        end = end == std::string::npos || end >= m_nFinalOk ? m_nFinalOk : end + 1;
        if (test(m_body.substr(start, end - start)))
            return true;
        start = end;
    }
    return false;
}

std::vector<std::string> CSmsReading::StrayLines() const
{
    std::vector<std::string> lines = m_strayBefore;
    lines.insert(lines.end(), m_strayAfter.begin(), m_strayAfter.end());
    return lines;
}

// The text, then its line end and the blank line the modem puts before its final OK. Where the
// header's length puts the text's end just before those, the length places it; else what stands
// before them is the text, proven only where it is one line. True where the text is proven.
bool CSmsReading::PlaceText(std::string& text) const
{
    text = m_body.substr(0, m_nFinalOk);
    if (m_nLength >= 0 && text.size() >= (size_t)m_nLength && IsClosing(text.substr((size_t)m_nLength))) {
        text.erase((size_t)m_nLength);
        return true;
    }
    bool bOneLine = IsOneLine(text);
    if (EndsWith(text, kLineEnd))
        text.erase(text.size() - kLineEndLength);
    if (EndsWith(text, kLineEnd))
        text.erase(text.size() - kLineEndLength);
    return bOneLine;
}
