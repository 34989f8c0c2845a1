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

} // namespace

bool CSmsReading::TakeLine(const std::string& line)
{
    if (!m_bHeaderTaken) {
        TakeLineBeforeHeader(line);
        return !m_bNotHeld;
    }
    if (m_end.TakeLine(line) && line == kOk)
        m_nFinalOk = m_body.size();
    m_body += line;
    return true;
}

// A send's late answer may come first, with an OK of its own; an echo, or the rest of an answer
// that came too late, is stray.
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
    if (line == kOk && m_bSendAnswerOpen) {
        m_bSendAnswerOpen = false;
        return;
    }
    if (line == kOk || IsErrorAnswer(line))
        m_bNotHeld = true;
    else if (line.compare(0, sizeof kReadHeader - 1, kReadHeader) == 0)
        TakeHeader(line);
    else
        m_bStray = true;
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
    if (!m_bHeaderTaken || m_bStray || !m_end.IsOkLast())
        return kCut;
    if (!m_bHeaderRead)
        return kUnreadable;
    m_message.message = MessageLine(PlacedText());
    return kRead;
}

// The text, then its line end and the blank line before the final OK. With a length the text
// fits, the length places it; else what stands before those line ends is the text.
std::string CSmsReading::PlacedText() const
{
    std::string text = m_body.substr(0, m_nFinalOk);
    size_t nLength = m_nLength < 0 ? std::string::npos : (size_t)m_nLength;
    if (nLength != std::string::npos && text.size() >= nLength + kLineEndLength &&
        text.compare(nLength, kLineEndLength, kLineEnd) == 0 &&
        text.find_first_not_of(kLineEnd, nLength) == std::string::npos)
        return text.substr(0, nLength);
    if (EndsWith(text, kLineEnd))
        text.erase(text.size() - kLineEndLength);
    if (EndsWith(text, kLineEnd))
        text.erase(text.size() - kLineEndLength);
    return text;
}
