// Which send an answer "+CMGS: <reference>" belongs to, once sends have gone unanswered.
#include <gtest/gtest.h>

#include "LateSends.h"

namespace {

const unsigned long kDue = 60000;

// A send that went unanswered in its wait, at the given time.
void SendUnanswered(CLateSends& sends, const char* name, unsigned long now = 0)
{
    sends.TextTaken();
    sends.AnswerOwed(name, "13800000001", now + kDue);
}

// Where no reference is known yet, an answer that comes while earlier sends are owed one is
// the oldest's; the references that follow from it tell the rest apart.
TEST(LateSendsTest, WithoutAKnownReferenceTheOldestOwedSendTakesTheAnswer)
{
    CLateSends sends;
    CLateSends::Send late;
    sends.TextTaken();
    EXPECT_TRUE(sends.IsOwnAnswer(-1, 0, late)); // nothing owed: whatever comes is the send's own

    SendUnanswered(sends, "A");
    SendUnanswered(sends, "B");
    sends.TextTaken();
    EXPECT_FALSE(sends.IsOwnAnswer(40, 100, late));
    EXPECT_EQ("A", late.name);
    EXPECT_EQ(40, late.reference);
    // B is due 41 and the send that waits 42, whichever comes first.
    EXPECT_TRUE(sends.IsOwnAnswer(42, 100, late));
    EXPECT_TRUE(sends.TakeLateAnswer(41, 200, late));
    EXPECT_EQ("B", late.name);
    EXPECT_FALSE(sends.IsAnyOwed(200));
    EXPECT_FALSE(sends.TakeLateAnswer(43, 200, late));
}

// Once a reference is known, the one each send is due follows, past 255 to 0; an answer whose
// reference fits no send is still never the waiting send's while another may own it.
TEST(LateSendsTest, KnownReferencesTellTheWaitingSendsAnswerFromALateOne)
{
    CLateSends sends;
    CLateSends::Send late;
    sends.TextTaken();
    ASSERT_TRUE(sends.IsOwnAnswer(254, 0, late));
    SendUnanswered(sends, "A"); // due 255
    sends.TextTaken();          // due 0
    EXPECT_FALSE(sends.IsOwnAnswer(255, 100, late));
    EXPECT_EQ("A", late.name);
    EXPECT_TRUE(sends.IsOwnAnswer(0, 100, late));

    SendUnanswered(sends, "B"); // due 1
    sends.TextTaken();          // due 2
    EXPECT_FALSE(sends.IsOwnAnswer(9, 100, late));
    EXPECT_EQ("B", late.name);
}

// A send owed an answer is owed it for a while only: after that, an answer is the waiting
// send's own again.
TEST(LateSendsTest, AnOwedAnswerIsLookedForUntilItsTimeIsUp)
{
    CLateSends sends;
    CLateSends::Send late;
    SendUnanswered(sends, "A", 0);
    EXPECT_TRUE(sends.IsAnyOwed(kDue));
    sends.TextTaken();
    EXPECT_TRUE(sends.IsOwnAnswer(5, kDue + 1, late));

    for (int i = 0; i < 20; ++i)
        SendUnanswered(sends, "many");
    int nOwed = 0;
    while (sends.TakeLateAnswer(-1, 0, late))
        ++nOwed;
    EXPECT_EQ((int)CLateSends::kMostOwed, nOwed);
}

} // namespace
