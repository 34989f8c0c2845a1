/*
 * Keeps up to kLinesKept lines seen outside answers, skipping answer ends and common codes, and
 * takes any of them, or a common code, for a possible code.
 */
#include "ModemCodes.h"

#include "AtLine.h"

#include <algorithm>

void CModemCodes::SeenOutsideAnswer(const std::string& line)
{
    int reference = -1;
    if (line == "\r\n" || line == "OK\r\n" || IsErrorAnswer(line) || ParseSendAnswer(line, reference) ||
        IsUnsolicitedCode(line))
        return;
    // A repeat moves to the back, so it outlasts junk.
    auto seen = std::find(m_seen.begin(), m_seen.end(), line);
    if (seen != m_seen.end())
        m_seen.erase(seen);
    else if (m_seen.size() == kLinesKept)
        m_seen.erase(m_seen.begin());
    m_seen.push_back(line);
}

bool CModemCodes::MayBeCode(const std::string& line) const
{
    return IsUnsolicitedCode(line) || std::find(m_seen.begin(), m_seen.end(), line) != m_seen.end();
}
