#include "LateSends.h"

namespace {

const size_t kNone = (size_t)-1;

// The nCount references from first on, past 255 to 0.
std::bitset<256> Run(int first, size_t nCount)
{
    std::bitset<256> run;
    if (nCount >= 256)
        run.set();
    for (size_t i = 0; i < nCount && i < 256; ++i)
        run.set((size_t)(((first + (int)i) % 256 + 256) % 256));
    return run;
}

// Gives every answer a send of its own among its owners (Kuhn's augmenting paths): never the
// send nNotSend, and never the answer nAnswer to the send nAnswerNotTo.
class Placement {
public:
    Placement(const std::vector<std::vector<size_t>>& owners, size_t nSends, size_t nNotSend, size_t nAnswer,
              size_t nAnswerNotTo)
        : m_owners(owners), m_answerOf(nSends, kNone), m_nNotSend(nNotSend), m_nAnswer(nAnswer),
          m_nAnswerNotTo(nAnswerNotTo)
    {
    }

    bool IsComplete()
    {
        for (size_t nAnswer = 0; nAnswer < m_owners.size(); ++nAnswer) {
            m_tried.assign(m_answerOf.size(), false);
            if (!Give(nAnswer))
                return false;
        }
        return true;
    }

private:
    bool Give(size_t nAnswer)
    {
        for (size_t nSend : m_owners[nAnswer]) {
            if (nSend == m_nNotSend || (nAnswer == m_nAnswer && nSend == m_nAnswerNotTo) || m_tried[nSend])
                continue;
            m_tried[nSend] = true;
            if (m_answerOf[nSend] == kNone || Give(m_answerOf[nSend])) {
                m_answerOf[nSend] = nAnswer;
                return true;
            }
        }
        return false;
    }

    const std::vector<std::vector<size_t>>& m_owners;
    std::vector<size_t> m_answerOf;
    std::vector<bool> m_tried;
    size_t m_nNotSend;
    size_t m_nAnswer;
    size_t m_nAnswerNotTo;
};

bool CanGiveAllAway(const std::vector<std::vector<size_t>>& owners, size_t nSends, size_t nNotSend,
                    size_t nAnswer = kNone, size_t nAnswerNotTo = kNone)
{
    return Placement(owners, nSends, nNotSend, nAnswer, nAnswerNotTo).IsComplete();
}

} // namespace

void CLateSends::TextTaken(const std::string& name, const std::string& phone)
{
    if (m_bWaiting) // a wait that was never ended
        Forget(m_sends.size() - 1);
    Send send;
    send.name = name;
    send.phone = phone;
    send.epoch = m_nEpoch;
    m_sends.push_back(send);
    m_bWaiting = true;
    while (m_sends.size() > kMostKept) {
        Forget(0);
        m_sends.pop_front();
    }
}

// A placed send before it: one more for each send after that one, or fewer by the sends in
// between that may have had no number. A placed send after it: alike backwards. Both hold
// within one numbering only.
CLateSends::References CLateSends::PossibleReferences(size_t nSend) const
{
    const Send& send = m_sends[nSend];
    References possible;
    if (send.reference >= 0) {
        possible.set((size_t)send.reference);
        return possible;
    }
    possible.set();
    for (size_t i = nSend; i-- > 0 && m_sends[i].epoch == send.epoch;) {
        if (m_sends[i].reference >= 0) {
            possible &= Run(m_sends[i].reference + 1, nSend - i);
            break;
        }
    }
    for (size_t i = nSend + 1; i < m_sends.size() && m_sends[i].epoch == send.epoch; ++i) {
        if (m_sends[i].reference >= 0) {
            possible &= Run(m_sends[i].reference - (int)(i - nSend), i - nSend);
            break;
        }
    }
    return possible;
}

bool CLateSends::IsLookedFor(size_t nSend, unsigned long at) const
{
    const Send& send = m_sends[nSend];
    return !send.bClosed && (!send.bEnded || (long)(at - send.dueBy) <= 0);
}

bool CLateSends::MayOwn(size_t nSend, const Answer& answer) const
{
    return IsLookedFor(nSend, answer.at) &&
           (answer.reference < 0 || PossibleReferences(nSend).test((size_t)answer.reference));
}

CLateSends::Owners CLateSends::OwnersOfHeld() const
{
    Owners owners(m_held.size());
    for (size_t nSend = 0; nSend < m_sends.size(); ++nSend) {
        if (m_sends[nSend].bClosed)
            continue;
        References possible = PossibleReferences(nSend);
        for (size_t nAnswer = 0; nAnswer < m_held.size(); ++nAnswer) {
            const Answer& answer = m_held[nAnswer];
            if (IsLookedFor(nSend, answer.at) && (answer.reference < 0 || possible.test((size_t)answer.reference)))
                owners[nAnswer].push_back(nSend);
        }
    }
    return owners;
}

bool CLateSends::TakeAnswer(int reference, unsigned long now, std::vector<Sent>& sent)
{
    Answer answer = { reference > 255 ? -1 : reference, now }; // past 255: none a modem gives
    CloseExpired(now);
    bool bOwned = false;
    for (size_t nSend = 0; nSend < m_sends.size() && !bOwned; ++nSend)
        bOwned = MayOwn(nSend, answer);
    if (bOwned) {
        m_held.push_back(answer);
        Settle(sent);
        return true;
    }
    if (!m_bWaiting || m_sends.back().bAnswered)
        return false;
    // No send is due that reference: the modem numbers anew (it restarted unseen, or numbered a
    // message of its own), and the sends from the waiting one on follow from it.
    Send& waiting = m_sends.back();
    waiting.epoch = ++m_nEpoch;
    waiting.reference = answer.reference;
    waiting.bAnswered = true;
    waiting.bClosed = true;
    Settle(sent);
    return true;
}

void CLateSends::Settle(std::vector<Sent>& sent)
{
    do {
        PlaceAnswers(sent);
        MarkAnswered(sent);
    } while (CloseAnswered());
}

// Placing one answer tells the references around its send, which may place others in turn.
void CLateSends::PlaceAnswers(std::vector<Sent>& sent)
{
    for (;;) {
        Owners owners = OwnersOfHeld();
        // An answer that no send can own any more: those that could were refused. Fewer answers
        // tell less, never what is wrong.
        size_t nHeld = m_held.size();
        for (size_t nAnswer = owners.size(); nAnswer-- > 0;)
            if (owners[nAnswer].empty())
                m_held.erase(m_held.begin() + (long)nAnswer);
        if (m_held.size() != nHeld)
            continue;
        // More answers than the sends can take: a modem that numbers otherwise.
        if (!CanGiveAllAway(owners, m_sends.size(), kNone)) {
            m_held.pop_back();
            continue;
        }
        if (!PlaceForcedAnswer(owners, sent))
            return;
    }
}

// A send that every placement of the answers held gives one is answered, though which answer is
// its own is not known yet.
void CLateSends::MarkAnswered(std::vector<Sent>& sent)
{
    Owners owners = OwnersOfHeld();
    for (size_t nSend = 0; nSend < m_sends.size(); ++nSend)
        if (!m_sends[nSend].bClosed && !m_sends[nSend].bAnswered && !CanGiveAllAway(owners, m_sends.size(), nSend))
            Answered(nSend, sent);
}

// Answered sends that as many answers held can only belong to have each their own among them:
// those answers and sends are done with. True when that closed any.
bool CLateSends::CloseAnswered()
{
    Owners owners = OwnersOfHeld();
    std::vector<bool> answered(m_sends.size(), false);
    size_t nAnswered = 0;
    for (size_t nSend = 0; nSend < m_sends.size(); ++nSend) {
        answered[nSend] = !m_sends[nSend].bClosed && m_sends[nSend].bAnswered;
        nAnswered += answered[nSend] ? 1 : 0;
    }
    std::vector<size_t> theirs;
    for (size_t nAnswer = 0; nAnswer < owners.size(); ++nAnswer) {
        bool bTheirs = true;
        for (size_t nSend : owners[nAnswer])
            bTheirs = bTheirs && answered[nSend];
        if (bTheirs)
            theirs.push_back(nAnswer);
    }
    if (nAnswered == 0 || theirs.size() != nAnswered)
        return false;
    for (size_t i = theirs.size(); i-- > 0;)
        m_held.erase(m_held.begin() + (long)theirs[i]);
    for (size_t nSend = 0; nSend < m_sends.size(); ++nSend)
        if (answered[nSend])
            m_sends[nSend].bClosed = true;
    return true;
}

// An answer that goes to the same send in every placement is that send's.
bool CLateSends::PlaceForcedAnswer(const Owners& owners, std::vector<Sent>& sent)
{
    for (size_t nAnswer = 0; nAnswer < owners.size(); ++nAnswer) {
        for (size_t nSend : owners[nAnswer]) {
            if (CanGiveAllAway(owners, m_sends.size(), kNone, nAnswer, nSend))
                continue;
            if (m_held[nAnswer].reference >= 0)
                m_sends[nSend].reference = m_held[nAnswer].reference;
            Answered(nSend, sent);
            m_sends[nSend].bClosed = true;
            m_held.erase(m_held.begin() + (long)nAnswer);
            return true;
        }
    }
    return false;
}

// The waiting send's answer is told by its caller.
void CLateSends::Answered(size_t nSend, std::vector<Sent>& sent)
{
    Send& send = m_sends[nSend];
    if (send.bAnswered)
        return;
    send.bAnswered = true;
    if (!IsWaiting(nSend)) {
        Sent told;
        told.name = send.name;
        told.phone = send.phone;
        told.bWasUnsure = send.bUnsure;
        sent.push_back(told);
    }
}

bool CLateSends::IsWaitingSendAnswered() const
{
    return m_bWaiting && m_sends.back().bAnswered;
}

void CLateSends::WaitingSendRefused(std::vector<Sent>& sent)
{
    if (!m_bWaiting)
        return;
    m_bWaiting = false;
    m_sends.back().bEnded = true;
    m_sends.back().bClosed = true;
    Settle(sent);
}

CLateSends::WaitEnd CLateSends::WaitEnded(unsigned long dueBy)
{
    if (!m_bWaiting)
        return UNANSWERED;
    size_t nSend = m_sends.size() - 1;
    Send& send = m_sends[nSend];
    WaitEnd nEnd = send.bAnswered ? ANSWERED : UNANSWERED;
    for (const Answer& answer : m_held)
        if (nEnd == UNANSWERED && MayOwn(nSend, answer))
            nEnd = UNSURE;
    m_bWaiting = false;
    send.bEnded = true;
    send.bUnsure = nEnd == UNSURE;
    send.dueBy = dueBy;
    return nEnd;
}

// Remembered no more: the answers held that it may own go with it, since kept, they would be
// given to the others.
void CLateSends::Forget(size_t nSend)
{
    for (size_t nAnswer = m_held.size(); nAnswer-- > 0;)
        if (MayOwn(nSend, m_held[nAnswer]))
            m_held.erase(m_held.begin() + (long)nAnswer);
    m_sends[nSend].bClosed = true;
}

// An answer held that only sends whose time is up may own could still tell which of them was
// answered, but that is no longer waited for: it is given up, and so are they.
void CLateSends::CloseExpired(unsigned long now)
{
    Owners owners = OwnersOfHeld();
    for (size_t nAnswer = owners.size(); nAnswer-- > 0;) {
        bool bWaitedFor = false;
        for (size_t nSend : owners[nAnswer])
            bWaitedFor = bWaitedFor || IsLookedFor(nSend, now);
        if (!bWaitedFor)
            m_held.erase(m_held.begin() + (long)nAnswer);
    }
    for (size_t nSend = 0; nSend < m_sends.size(); ++nSend) {
        if (m_sends[nSend].bClosed || IsLookedFor(nSend, now))
            continue;
        bool bOwnsAny = false;
        for (const Answer& answer : m_held)
            bOwnsAny = bOwnsAny || MayOwn(nSend, answer);
        m_sends[nSend].bClosed = !bOwnsAny;
    }
}

bool CLateSends::IsAnyOwed(unsigned long now)
{
    CloseExpired(now);
    for (size_t nSend = 0; nSend < m_sends.size(); ++nSend)
        if (IsLookedFor(nSend, now))
            return true;
    return false;
}
