// The sends whose text the modem took but whose answer ("+CMGS: <reference>") did not come
// within their wait. The answer may still come, in the middle of a later exchange: it is then
// the answer of the send it belongs to, never of the send that waits at the time.
//
// The modem numbers the messages it takes, each one more than the one before (0 to 255, then 0
// again). Once one reference is known, the one that each later send is due is known too. Where
// it is not, an answer that comes while earlier sends are owed one is theirs: the oldest's.
// Free of window code; the clock is the caller's (milliseconds).
#pragma once

#include <deque>
#include <string>

class CLateSends {
public:
    struct Send {
        std::string name;
        std::string phone;
        int reference = -1;      // the reference it is due; -1 while not known
        unsigned long dueBy = 0; // its answer is not looked for after that
    };

    // The modem took the text of the send that now waits: it is due the next reference.
    void TextTaken();
    // A "+CMGS: <reference>" came while the send waits (-1: no reference could be read). True
    // when it is that send's own answer; false when it belongs to an earlier send, which is
    // then late no more and is given back in late.
    bool IsOwnAnswer(int reference, unsigned long now, Send& late);
    // The send that waits took no answer in its time, or a refusal that may have been an
    // earlier send's: an answer of its own may still come, until dueBy.
    void AnswerOwed(const std::string& name, const std::string& phone, unsigned long dueBy);
    // The send that waits has ended otherwise: refused while no earlier send was owed one.
    void SendEnded() { m_nWaiting = -1; m_bWaiting = false; }
    // A "+CMGS: <reference>" came outside any send's wait. True with the send it answers;
    // false when no send is owed one.
    bool TakeLateAnswer(int reference, unsigned long now, Send& late);
    bool IsAnyOwed(unsigned long now);

    // At most this many are remembered: a modem that never answers does not fill the memory.
    static const size_t kMostOwed = 8;

private:
    void DropExpired(unsigned long now);
    Send Credit(size_t nOwed, int reference);
    static int After(int reference, int nSteps);

    std::deque<Send> m_owed; // oldest first
    int m_nNext = -1;        // the reference that the next message the modem takes is due
    int m_nWaiting = -1;     // the one the send that waits is due
    bool m_bWaiting = false;
};
