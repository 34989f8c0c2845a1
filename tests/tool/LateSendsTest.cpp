// Which send an answer "+CMGS: <reference>" belongs to, when sends went unanswered in their wait
// and answers come late, out of order, or from a modem that numbers anew.
#include <gtest/gtest.h>

#include "LateSends.h"

#include <string>
#include <vector>

namespace {

const unsigned long kDue = 60000;

// A send whose wait ended without an answer.
void Unanswered(CLateSends& sends, const char* name, unsigned long now = 0)
{
    sends.TextTaken(name, "13800000001");
    EXPECT_EQ(CLateSends::UNANSWERED, sends.WaitEnded(now + kDue)) << name;
}

// A send answered in its wait.
void Answered(CLateSends& sends, const char* name, int reference)
{
    std::vector<CLateSends::Sent> sent;
    sends.TextTaken(name, "13800000001");
    sends.TakeAnswer(reference, 0, sent);
    EXPECT_TRUE(sends.IsWaitingSendAnswered()) << name;
    EXPECT_EQ(CLateSends::ANSWERED, sends.WaitEnded(kDue)) << name;
}

std::string Names(const std::vector<CLateSends::Sent>& sent)
{
    std::string names;
    for (const CLateSends::Sent& send : sent)
        names += (names.empty() ? "" : ",") + send.name + (send.bWasUnsure ? "?" : "");
    return names;
}

// The earlier sends the answer showed sent: "?" after one whose wait had ended unsure.
std::string Answer(CLateSends& sends, int reference, unsigned long now = 0)
{
    std::vector<CLateSends::Sent> sent;
    EXPECT_TRUE(sends.TakeAnswer(reference, now, sent)) << reference;
    return Names(sent);
}

std::string Refused(CLateSends& sends)
{
    std::vector<CLateSends::Sent> sent;
    sends.WaitingSendRefused(sent);
    return Names(sent);
}

// Nothing tells whose the first answer after an unanswered send is: the earlier send's (the
// one that waits is still to be answered) or the waiting one's. What follows tells.
TEST(LateSendsTest, AtTheStartOfASessionAnAnswerAnEarlierSendMayOwnWaitsForWhatFollows)
{
    {
        CLateSends sends;
        Unanswered(sends, "A");
        sends.TextTaken("B", "");
        EXPECT_EQ("", Answer(sends, 2));
        EXPECT_FALSE(sends.IsWaitingSendAnswered());
        // A second answer: both were sent, and nothing more is looked for.
        EXPECT_EQ("A", Answer(sends, 1));
        EXPECT_TRUE(sends.IsWaitingSendAnswered());
        EXPECT_EQ(CLateSends::ANSWERED, sends.WaitEnded(kDue));
        EXPECT_FALSE(sends.IsAnyOwed(0));
    }
    {
        // A refusal is the waiting send's: the answer was the earlier one's.
        CLateSends sends;
        Unanswered(sends, "A");
        sends.TextTaken("B", "");
        EXPECT_EQ("", Answer(sends, 1));
        EXPECT_EQ("A", Refused(sends));
        EXPECT_FALSE(sends.IsAnyOwed(0));
    }
    {
        // Refused first, then an answer after the wait: the earlier send's.
        CLateSends sends;
        Unanswered(sends, "A");
        sends.TextTaken("B", "");
        EXPECT_EQ("", Refused(sends));
        EXPECT_EQ("A", Answer(sends, 1));
    }
    {
        // Nothing follows within the wait: it ends unsure, and the earlier send's own answer,
        // later, shows both sent.
        CLateSends sends;
        Unanswered(sends, "A");
        sends.TextTaken("B", "");
        EXPECT_EQ("", Answer(sends, 2));
        EXPECT_EQ(CLateSends::UNSURE, sends.WaitEnded(kDue));
        EXPECT_EQ("A,B?", Answer(sends, 1));
        std::vector<CLateSends::Sent> sent;
        EXPECT_FALSE(sends.TakeAnswer(3, 0, sent));
    }
}

// Once an answer is placed, the references of the sends around it follow, past 255 to 0: each
// send one more, or the same as a send before it that may have had no number.
TEST(LateSendsTest, KnownReferencesTellTheWaitingSendsAnswerFromAnEarlierSends)
{
    CLateSends sends;
    std::vector<CLateSends::Sent> sent;
    Answered(sends, "X", 254);
    Unanswered(sends, "A"); // due 255
    sends.TextTaken("B", ""); // due 255 or 0
    EXPECT_EQ("", Answer(sends, 0));
    EXPECT_TRUE(sends.IsWaitingSendAnswered());
    sends.WaitEnded(kDue);
    EXPECT_EQ("A", Answer(sends, 255));
    EXPECT_FALSE(sends.TakeAnswer(255, 0, sent));

    // A reference that no send is due: the modem numbers anew from the send that waits.
    sends.TextTaken("C", "");
    EXPECT_EQ("", Answer(sends, 7));
    EXPECT_TRUE(sends.IsWaitingSendAnswered());
    sends.WaitEnded(kDue);

    // One that only an earlier send is due is never the waiting send's.
    Unanswered(sends, "D"); // due 8
    Answered(sends, "E", 9);
    sends.TextTaken("F", ""); // due 10
    EXPECT_EQ("D", Answer(sends, 8));
    EXPECT_FALSE(sends.IsWaitingSendAnswered());
    EXPECT_EQ(CLateSends::UNANSWERED, sends.WaitEnded(kDue));

    // A send lost before the modem numbered it leaves its reference to the next.
    Answered(sends, "G", 20);
    Unanswered(sends, "H"); // due 21
    sends.TextTaken("I", ""); // due 21 or 22
    EXPECT_EQ("", Answer(sends, 21));
    EXPECT_FALSE(sends.IsWaitingSendAnswered());
    EXPECT_EQ("H", Answer(sends, 22));
    EXPECT_TRUE(sends.IsWaitingSendAnswered());
}

// A modem that restarted numbers from anywhere again: what the references foretold before the
// re-initialisation does not hold for the sends after it. An earlier send keeps its own.
TEST(LateSendsTest, AReinitialisationForgetsWhatTheReferencesForetold)
{
    CLateSends sends;
    Answered(sends, "X", 1);
    Unanswered(sends, "A"); // due 2
    Answered(sends, "B", 3);
    sends.ForgetReferences();
    sends.TextTaken("C", ""); // due 4 if the modem did not restart
    EXPECT_EQ("", Answer(sends, 2));
    EXPECT_FALSE(sends.IsWaitingSendAnswered());
    EXPECT_EQ(CLateSends::UNSURE, sends.WaitEnded(kDue));


    // The modem lost a send and restarted: the next send's answer is no match for the lost one.
    CLateSends restarted;
    Answered(restarted, "X", 1);
    Unanswered(restarted, "L"); // due 2
    restarted.ForgetReferences();
    restarted.TextTaken("C", "");
    EXPECT_EQ("", Answer(restarted, 1));
    EXPECT_TRUE(restarted.IsWaitingSendAnswered());
    EXPECT_TRUE(restarted.IsAnyOwed(0));
}

// A send's answer is looked for until its time is up: one that comes later is another send's,
// one that came before may still be its own. However many sends go unanswered, only the last
// ones are remembered.
TEST(LateSendsTest, ASendIsLookedForUntilItsTimeIsUpAndFewAreRemembered)
{
    {
        CLateSends sends;
        Unanswered(sends, "A", 0);
        EXPECT_TRUE(sends.IsAnyOwed(kDue));
        sends.TextTaken("B", "");
        EXPECT_EQ("", Answer(sends, 5, kDue + 1));
        EXPECT_TRUE(sends.IsWaitingSendAnswered());
    }
    {
        CLateSends sends;
        Unanswered(sends, "A", 0);
        sends.TextTaken("B", "");
        EXPECT_EQ("", Answer(sends, 2));
        EXPECT_EQ(CLateSends::UNSURE, sends.WaitEnded(2 * kDue));
        EXPECT_TRUE(sends.IsAnyOwed(kDue + 1));
        EXPECT_FALSE(sends.IsAnyOwed(2 * kDue + 1));
    }
    {
        CLateSends sends;
        Unanswered(sends, "A", 0);
        sends.TextTaken("B", "");
        EXPECT_EQ("", Answer(sends, 1));
        EXPECT_EQ(CLateSends::UNSURE, sends.WaitEnded(2 * kDue));
        EXPECT_EQ("A,B?", Answer(sends, 2, kDue + 1));
        EXPECT_FALSE(sends.IsAnyOwed(kDue + 1));
    }
    {
        // Answers without a readable reference: as many as the sends remembered show them all
        // sent, and the next is no one's.
        CLateSends sends;
        for (int i = 0; i < 20; ++i)
            Unanswered(sends, "many");
        std::vector<CLateSends::Sent> sent;
        for (size_t i = 0; i < CLateSends::kMostKept; ++i)
            EXPECT_TRUE(sends.TakeAnswer(-1, 0, sent));
        EXPECT_EQ(CLateSends::kMostKept, sent.size());
        EXPECT_FALSE(sends.TakeAnswer(-1, 0, sent));
    }
}

} // namespace
