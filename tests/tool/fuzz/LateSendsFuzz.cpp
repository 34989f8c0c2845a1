// A modem that numbers the messages it takes and answers them late, out of order, not at all,
// or after a restart, against the tool's reading of whose answer is whose. Within what the tool
// takes as given (an answer comes while its send is looked for, a refusal in its own send's
// wait, a re-initialisation after a restart), no send is told sent that was not answered, none
// is told twice, and none whose own answer came in its wait ends unanswered.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "LateSends.h"

namespace {

const unsigned long kSlotMs = 1000;      // a send's text at the start of its slot
const unsigned long kAnswerInSlotMs = 250; // the answers of a slot come then, in its send's wait
const unsigned long kWaitMs = 500;
const unsigned long kLookedForMs = 3 * kSlotMs;

struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool AtEnd() const { return at >= size; }
    unsigned Next() { return at < size ? data[at++] : 0; }
};

struct TrueSend {
    bool bAnswers = false;  // the modem gives it "+CMGS:"
    bool bRefused = false;
    int reference = -1;
    std::size_t slot = 0;   // its answer's or refusal's
    bool bCame = false;
    bool bTold = false;
};

class World {
public:
    explicit World(Bytes& in) : m_in(in) {}

    void Run()
    {
        for (std::size_t slot = 0; !m_in.AtEnd(); ++slot) {
            unsigned op = m_in.Next() % 8;
            if (op == 6)
                Restart(m_in.Next());
            else if (op == 7)
                m_lateSends.ForgetReferences();
            if (op < 4)
                Send(slot);
            else
                Deliver(slot, false);
        }
    }

private:
    unsigned long At(std::size_t slot, unsigned long offset) const { return (unsigned long)slot * kSlotMs + offset; }

    void Restart(unsigned nextReference)
    {
        for (TrueSend& send : m_sends)
            if (!send.bCame)
                send.bAnswers = send.bRefused = false; // never answered now
        m_nNext = (int)(nextReference % 256);
        m_lateSends.ForgetReferences();
    }

    void Number(TrueSend& send, bool bNumbered)
    {
        if (!bNumbered)
            return;
        send.reference = m_nNext;
        m_nNext = (m_nNext + 1) % 256;
    }

    void Send(std::size_t slot)
    {
        unsigned kind = m_in.Next();
        TrueSend send;
        send.slot = slot;
        switch (kind % 5) {
        case 0:
        case 1:
            send.bAnswers = true;
            Number(send, true);
            break;
        case 2:
            send.bAnswers = true;
            send.slot = slot + 1 + kind / 5 % 3;
            Number(send, true);
            break;
        case 3:
            send.bRefused = true;
            Number(send, kind & 0x80);
            break;
        default:
            Number(send, kind & 0x80);
            break;
        }
        m_sends.push_back(send);
        m_lateSends.TextTaken(std::to_string(m_sends.size() - 1), "");
        Deliver(slot, true);
    }

    // The answers of the slot, in an order the input chooses, in the wait of the slot's send
    // until that wait ends.
    void Deliver(std::size_t slot, bool bWaiting)
    {
        std::vector<std::size_t> due;
        for (std::size_t i = 0; i < m_sends.size(); ++i)
            if ((m_sends[i].bAnswers || m_sends[i].bRefused) && !m_sends[i].bCame && m_sends[i].slot == slot)
                due.push_back(i);
        std::size_t nWaiting = m_sends.size() - 1;
        bool bOwnCame = false;
        while (!due.empty()) {
            std::size_t pick = m_in.Next() % due.size();
            std::size_t nSend = due[pick];
            due.erase(due.begin() + (long)pick);
            TrueSend& send = m_sends[nSend];
            send.bCame = true;
            std::vector<CLateSends::Sent> sent;
            if (send.bRefused) {
                if (!bWaiting || nSend != nWaiting)
                    std::abort(); // refusals come in their own wait only
                m_lateSends.WaitingSendRefused(sent);
                bWaiting = false;
            } else {
                bOwnCame = bOwnCame || (bWaiting && nSend == nWaiting);
                m_lateSends.TakeAnswer(send.reference, At(slot, kAnswerInSlotMs), sent);
            }
            Told(sent);
            if (bWaiting && m_lateSends.IsWaitingSendAnswered()) {
                EndWait(slot, nWaiting, bOwnCame);
                bWaiting = false;
            }
        }
        if (bWaiting)
            EndWait(slot, nWaiting, bOwnCame);
    }

    void EndWait(std::size_t slot, std::size_t nWaiting, bool bOwnCame)
    {
        CLateSends::WaitEnd nEnd = m_lateSends.WaitEnded(At(slot, kWaitMs) + kLookedForMs);
        if (nEnd == CLateSends::UNANSWERED && bOwnCame)
            std::abort();
        if (nEnd == CLateSends::ANSWERED)
            Told(nWaiting);
    }

    void Told(const std::vector<CLateSends::Sent>& sent)
    {
        for (const CLateSends::Sent& send : sent)
            Told((std::size_t)std::atol(send.name.c_str()));
    }

    void Told(std::size_t nSend)
    {
        if (nSend >= m_sends.size() || !m_sends[nSend].bAnswers || !m_sends[nSend].bCame || m_sends[nSend].bTold)
            std::abort();
        m_sends[nSend].bTold = true;
    }

    Bytes& m_in;
    CLateSends m_lateSends;
    std::vector<TrueSend> m_sends;
    int m_nNext = 1;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A few dozen sends hold every case: a send is looked for over three slots only.
    Bytes in = { data, size < 160 ? size : 160 };
    World(in).Run();
    return 0;
}
