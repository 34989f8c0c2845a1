/*
 * Blank lines and unsolicited codes leave the state as it was; OK and error lines record an end;
 * any other line reopens the answer.
 */
#include "AnswerEnd.h"

#include "AtLine.h"

bool CAnswerEnd::TakeLine(const std::string& line)
{
    if (line == "\r\n" || IsUnsolicitedCode(line))
        return false;
    if (line == "OK\r\n") {
        m_nLast = m_nLastEnd = kOk;
        return true;
    }
    if (IsErrorAnswer(line)) {
        m_nLast = m_nLastEnd = kError;
        m_error = line.substr(0, line.find_first_of("\r\n"));
        return true;
    }
    m_nLast = kOther;
    return false;
}
