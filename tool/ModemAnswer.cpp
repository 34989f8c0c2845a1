/*
 * Each byte builds the partial line; a whole line goes to the reader, counts unless blank, and may
 * restart the time-out. Idle steps drain the time-out, and EndIfSpent sets the end once the bound
 * or time-out runs out.
 */
#include "ModemAnswer.h"

#include <utility>

CModemAnswer::CModemAnswer(Take take, Renews renews, const CReadBudget& timeout, bool bRawLines)
    : m_take(std::move(take)), m_renews(std::move(renews)), m_timeout(timeout), m_left(timeout),
      m_bRawLines(bRawLines), m_bBounded(false), m_bound(0, 0, 0)
{
}

CModemAnswer::CModemAnswer(Take take, Renews renews, const CReadBudget& timeout, bool bRawLines,
                           const CListingBound& bound)
    : m_take(std::move(take)), m_renews(std::move(renews)), m_timeout(timeout), m_left(timeout),
      m_bRawLines(bRawLines), m_bBounded(true), m_bound(bound)
{
}

void CModemAnswer::TakeByte(char ch)
{
    if (IsOver())
        return;
    m_left.SpendByte();
    m_bound.SpendByte();
    if (!(m_bRawLines ? m_line.AddToRawLine(ch) : m_line.AddToLine(ch)))
        return;
    std::string line = m_line.Text();
    m_line.Clear();
    // An idle step anywhere since the last whole line, even in the middle of this one, makes this
    // line come after a pause.
    bool bAfterPause = m_bPaused;
    m_bPaused = false;
    if (line != "\r\n")
        ++m_nLines;
    if (!m_take(line))
        m_end = kTaken;
    else if (m_renews(line, bAfterPause))
        m_left = m_timeout;
}

void CModemAnswer::TakeIdleStep()
{
    m_left.SpendEmptyRead();
    m_bPaused = true;
}

bool CModemAnswer::EndIfSpent(unsigned long nowMs)
{
    if (IsOver())
        return true;
    if (m_bBounded && m_bound.IsSpent(nowMs))
        m_end = kBoundSpent;
    else if (m_left.IsSpent())
        m_end = m_line.Text().empty() ? kSilent : kCutInALine;
    return IsOver();
}

void CModemAnswer::CallOff()
{
    if (!IsOver())
        m_end = kCalledOff;
}
