// Which send an answer "+CMGS: <reference>" belongs to. The modem goes on taking commands while
// the network has a message, so that an answer may come long after its send's wait, in the
// middle of a later exchange, and after the answer of a later send.
//
// What is known:
// - The modem numbers the messages it takes, each one more than the one before (0 to 255, then
//   0 again). A message it lost, or refused, may or may not have had its number. A modem that
//   restarted starts anywhere again, and never answers a message it took before.
// - So a send placed by its answer tells the references of the sends around it: one more for
//   each send after it, or up to as many more as there are sends in between whose answer was
//   not placed; and alike backwards. Until a re-initialisation, which may follow a restart:
//   from there on nothing is known until an answer is placed again.
// - Every answer is a send's own, and one send has one answer. A send's answer is looked for
//   until some time after its wait (dueBy): one that comes later is another send's. An answer
//   that came before may still be its own, as long as another send that may own it is looked
//   for.
//
// From that: an answer that only one send can own is that send's. Answers that more sends can
// own are held; a send is known to be answered once the answers held cannot all be given to the
// other sends. The waiting send takes an answer that no send can own by its reference (the
// modem numbers anew); one that only earlier sends can own is never its own. A wait that ends
// while an answer held may be the send's own ends unsure: neither sent nor failed.
//
// A refusal names no send. It ends the waiting send's wait as that send's answer, so that the
// answers held are the earlier sends'. An earlier send refused late while the waiting send's
// own answer came would be told the other way round: nothing on the line tells those apart.
//
// Free of window code; the clock is the caller's (milliseconds).
#pragma once

#include <bitset>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

class CLateSends {
public:
    // An earlier send that the answers have now shown to be sent.
    struct Sent {
        std::string name;
        std::string phone;
        bool bWasUnsure = false; // its wait ended unsure, not unanswered
    };
    // How the wait of the send that waits ended.
    enum WaitEnd {
        ANSWERED,   // an answer was its own
        UNSURE,     // answers came that may be its own or an earlier send's
        UNANSWERED, // none that can be its own
    };

    // The modem took the text of the send that now waits.
    void TextTaken(const std::string& name, const std::string& phone);
    // A "+CMGS: <reference>" came, in the wait of a send or outside any (-1: no reference could
    // be read). False when no send that is looked for can own it. The earlier sends it shows to
    // be sent are added to sent.
    bool TakeAnswer(int reference, unsigned long now, std::vector<Sent>& sent);
    bool IsWaitingSendAnswered() const;
    // The send that waits was refused; the earlier sends that this shows to be sent are added.
    void WaitingSendRefused(std::vector<Sent>& sent);
    // The wait has ended, answered or not: an answer may still come for it (or settle whether
    // one held was its own) until dueBy.
    WaitEnd WaitEnded(unsigned long dueBy);
    // The modem may have restarted: the sends from now on are numbered anew.
    void ForgetReferences() { ++m_nEpoch; }
    // Whether an answer is still owed to any send.
    bool IsAnyOwed(unsigned long now);

    // Sends remembered, looked for or not (those placed tell the references of the others): a
    // modem that never answers does not fill the memory.
    static constexpr size_t kMostKept = 16;

private:
    typedef std::bitset<256> References;
    struct Send {
        std::string name;
        std::string phone;
        int epoch = 0;           // re-initialisations before its text
        int reference = -1;      // that of the answer placed on it
        bool bClosed = false;    // its answer is placed, or none is its own
        bool bAnswered = false;  // one of the answers is its own
        bool bEnded = false;     // its wait has ended
        bool bUnsure = false;    // and answers held then may have been its own
        unsigned long dueBy = 0; // once its wait has ended
    };
    struct Answer {
        int reference; // -1: none could be read
        unsigned long at;
    };
    // For each answer held, the sends that may own it.
    typedef std::vector<std::vector<size_t>> Owners;

    References PossibleReferences(size_t nSend) const;
    bool IsLookedFor(size_t nSend, unsigned long at) const;
    bool MayOwn(size_t nSend, const Answer& answer) const;
    Owners OwnersOfHeld() const;
    void Settle(std::vector<Sent>& sent);
    void PlaceAnswers(std::vector<Sent>& sent);
    void MarkAnswered(std::vector<Sent>& sent);
    bool CloseAnswered();
    bool PlaceForcedAnswer(const Owners& owners, std::vector<Sent>& sent);
    void Answered(size_t nSend, std::vector<Sent>& sent);
    void Forget(size_t nSend);
    void CloseExpired(unsigned long now);
    bool IsWaiting(size_t nSend) const { return m_bWaiting && nSend + 1 == m_sends.size(); }

    std::deque<Send> m_sends; // in the order of their texts
    std::vector<Answer> m_held; // answers that more sends may own, in the order they came
    int m_nEpoch = 0;
    bool m_bWaiting = false;  // the last send waits for its answer
};
