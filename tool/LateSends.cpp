#include "LateSends.h"

int CLateSends::After(int reference, int nSteps)
{
    return reference < 0 ? -1 : (reference + nSteps) % 256;
}

void CLateSends::TextTaken()
{
    m_bWaiting = true;
    m_nWaiting = m_nNext;
    m_nNext = After(m_nNext, 1);
}

void CLateSends::DropExpired(unsigned long now)
{
    for (size_t i = 0; i < m_owed.size();) {
        if ((long)(now - m_owed[i].dueBy) > 0)
            m_owed.erase(m_owed.begin() + (long)i);
        else
            ++i;
    }
}

bool CLateSends::IsAnyOwed(unsigned long now)
{
    DropExpired(now);
    return !m_owed.empty();
}

// The send answered is owed nothing more; the references of those after it, and of the send
// that waits, follow from its own.
CLateSends::Send CLateSends::Credit(size_t nOwed, int reference)
{
    Send late = m_owed[nOwed];
    late.reference = reference;
    m_owed.erase(m_owed.begin() + (long)nOwed);
    if (reference >= 0) {
        int nLater = 1;
        for (size_t i = nOwed; i < m_owed.size(); ++i)
            m_owed[i].reference = After(reference, nLater++);
        if (m_bWaiting)
            m_nWaiting = After(reference, nLater++);
        m_nNext = After(reference, nLater);
    }
    return late;
}

bool CLateSends::IsOwnAnswer(int reference, unsigned long now, Send& late)
{
    DropExpired(now);
    bool bOwn = m_owed.empty() || (reference >= 0 && reference == m_nWaiting);
    if (!bOwn && !TakeLateAnswer(reference, now, late))
        bOwn = true;
    if (bOwn) {
        if (reference >= 0)
            m_nNext = After(reference, 1);
        SendEnded();
    }
    return bOwn;
}

bool CLateSends::TakeLateAnswer(int reference, unsigned long now, Send& late)
{
    DropExpired(now);
    if (m_owed.empty())
        return false;
    for (size_t i = 0; i < m_owed.size(); ++i)
        if (reference >= 0 && m_owed[i].reference == reference) {
            late = Credit(i, reference);
            return true;
        }
    // Which one it answers cannot be told: the oldest has waited longest.
    late = Credit(0, reference);
    return true;
}

void CLateSends::AnswerOwed(const std::string& name, const std::string& phone, unsigned long dueBy)
{
    Send send;
    send.name = name;
    send.phone = phone;
    send.reference = m_bWaiting ? m_nWaiting : -1;
    send.dueBy = dueBy;
    m_owed.push_back(send);
    if (m_owed.size() > kMostOwed)
        m_owed.pop_front();
    SendEnded();
}
