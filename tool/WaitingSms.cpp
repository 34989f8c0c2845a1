/*
 * Keeps, per modem index, the readings in doubt of a message that a listing in doubt named, and
 * whether it was told to wait. Find ties every call to one record, made fresh when the index is
 * new or now names another sender or time. Agrees checks a new reading against the kept ones;
 * Forget and KeepOnly drop records.
 */
#include "WaitingSms.h"

#include <algorithm>

// A message the listing names otherwise at that index now is another message: what was kept of
// the one before goes.
CWaitingSms::Waiting& CWaitingSms::Find(const SmsEntry& named)
{
    auto found = std::find_if(m_waiting.begin(), m_waiting.end(),
                              [&](const Waiting& w) { return w.named.index == named.index; });
    // Same index but another sender or time: the old readings are of another message and must not
    // be matched.
    if (found != m_waiting.end() && !IsNamedAlike(found->named, named)) {
        m_waiting.erase(found);
        found = m_waiting.end();
    }
    if (found == m_waiting.end()) {
        m_waiting.push_back(Waiting());
        m_waiting.back().named = named;
        return m_waiting.back();
    }
    return *found;
}

bool CWaitingSms::Agrees(const SmsEntry& named, const CSmsReading& reading)
{
    Waiting& waiting = Find(named);
    for (const CSmsReading& earlier : waiting.readings)
        if (earlier.SameAs(reading))
            return true;
    // With four kept, the oldest goes, so at most kReadingsKept readings are ever compared.
    if (waiting.readings.size() == kReadingsKept)
        waiting.readings.erase(waiting.readings.begin());
    waiting.readings.push_back(reading);
    return false;
}

bool CWaitingSms::BeginsToWait(const SmsEntry& named)
{
    Waiting& waiting = Find(named);
    bool bBegins = !waiting.bTold;
    waiting.bTold = true;
    return bBegins;
}

bool CWaitingSms::Forget(int index)
{
    auto found = std::find_if(m_waiting.begin(), m_waiting.end(), [&](const Waiting& w) { return w.named.index == index; });
    if (found == m_waiting.end())
        return false;
    bool bTold = found->bTold;
    m_waiting.erase(found);
    return bTold;
}

void CWaitingSms::KeepOnly(const std::vector<NamedSms>& named)
{
    // A record stays only where some named entry matches its index, sender and time.
    m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(),
                                   [&](const Waiting& w) {
                                       return std::none_of(named.begin(), named.end(), [&](const NamedSms& n) {
                                           return IsNamedAlike(n.entry, w.named);
                                       });
                                   }),
                    m_waiting.end());
}
