// The modem link's long waits, as the tests' shorter step makes them. In each test the modem
// answers just inside a wait, so that a wait made shorter fails the test.
#include "ModemFixture.h"

#include "DialogAnswerer.h"
#include "ToolTestSupport.h"

#include <string>

using gsmsim::Fault;
using gsmsim::FaultRule;
using gsmsim::GsmModem;

namespace {

const char kLate[] = "发送短信成功(应答迟到)!";
const char kUnsure[] = "发送短信结果不明(收到的应答可能属于之前的短信)!";

class ModemTimeoutTest : public ModemTest {
protected:
    // Whether the log tells of the answer (a line of it) as thrown away unread.
    bool LogHasDiscarded(const std::string& answer)
    {
        std::string log = Log();
        for (size_t at = log.find("丢弃短信模块未读的应答"); at != std::string::npos;
             at = log.find("丢弃短信模块未读的应答", at + 1))
            if (log.substr(at, log.find('\n', at) - at).find("[" + answer + "]") != std::string::npos)
                return true;
        return false;
    }

    // A wait lasts at least its nominal time; an answer this late is still inside it.
    static unsigned JustInside(DWORD dwRealMs) { return Scaled(dwRealMs) * 95 / 100; }

    // The waits after Ctrl-Z are short enough to be run as they are: the frame is made again
    // with the program's own step.
    void UseProgramsStep()
    {
        CloseFrame();
        ::SetEnvironmentVariableA("MARQTEL_MODEM_STEP_MS", NULL);
        OpenFrame();
    }

    // The network refuses the messages the modem sends, after the delay.
    static void RefuseSendsAfter(GsmModem& modem, unsigned nRefusalMs)
    {
        FaultRule refused;
        refused.command = "AT+CMGS";
        refused.fault = Fault::NoCmgs;
        modem.AddFault(refused);
        modem.SetNetworkDelay(nRefusalMs);
    }

    // The network answers the next message only when the test lets it.
    static void HoldNextAnswer(GsmModem& modem)
    {
        FaultRule held;
        held.command = "AT+CMGS";
        held.fault = Fault::HeldAnswer;
        modem.AddFault(held);
    }

    // The modem takes the next message's text and never answers it.
    static void LoseNextSend(GsmModem& modem)
    {
        FaultRule lost;
        lost.command = "AT+CMGS";
        lost.fault = Fault::Silence;
        modem.AddFault(lost);
    }

    // The modem restarts, numbering from the reference given, and the tool finds out as it
    // would: a poll fails, the next one starts the modem again.
    void RestartModem(int nNextReference)
    {
        Modem([&](GsmModem& modem) {
            modem.Restart();
            modem.SetNextReference(nNextReference);
        });
        m_frame->PollSms();
        m_frame->PollSms();
        ASSERT_TRUE(Modem([](GsmModem& modem) { return modem.TextMode(); }));
    }

    // Once what the modem sent is through the pair, the next exchange reads it.
    void ReadWhatCame()
    {
        ASSERT_TRUE(PumpUntil([&] { return Modem([](GsmModem& modem) { return modem.Quiet(); }); }, 20000));
        Pump(200); // the answer's way through the pair
        m_frame->PollSms();
    }

    // The first send's answer comes after its wait, when the test lets it: a wait that a busy
    // machine draws out does not take it in.
    void SendWhoseAnswerComesLate()
    {
        Modem(HoldNextAnswer);
        EXPECT_EQ(-3, m_frame->SendSms("设备1", "13800000001", "#first"));
    }

    void LetHeldAnswersGo()
    {
        Modem([](GsmModem& modem) { modem.ReleaseHeldAnswers(); });
    }

    // A modem left waiting for the text of a message (a program stopped in the middle of a
    // send) takes the next commands as that text, echoing them. Ctrl-Z ends it, and the network
    // refuses that message after the delay.
    void LeaveModemTyping(unsigned nRefusalMs)
    {
        Modem([&](GsmModem& modem) {
            modem.SetEcho(true);
            RefuseSendsAfter(modem, nRefusalMs);
            std::string command = "AT+CMGS=13800000009\r";
            modem.Receive(command.data(), command.size(), m_modem.Now());
            modem.ClearTranscript();
        });
    }
};

TEST_F(ModemTimeoutTest, TheNetworksAnswerToASentTextIsWaitedFor50Seconds)
{
    OpenReadyModem();
    Modem([](GsmModem& modem) { modem.SetNetworkDelay(JustInside(50000)); });
    EXPECT_EQ(0, m_frame->SendSms("设备1", "13800000001", "#T;"));
    EXPECT_TRUE(LogHas(1, "发送短信成功!", "设备1", "13800000001"));
}

TEST_F(ModemTimeoutTest, TheMessageReferenceAfterPlusCmgsIsWaitedFor100Seconds)
{
    OpenReadyModem();
    FaultRule slow;
    slow.command = "AT+CMGS";
    slow.fault = Fault::SlowReference;
    slow.delayMs = JustInside(100000);
    Modem([&](GsmModem& modem) { modem.AddFault(slow); });
    EXPECT_EQ(0, m_frame->SendSms("设备1", "13800000001", "#T;"));
    EXPECT_TRUE(LogHas(1, "发送短信成功!", "设备1", "13800000001"));
}

// The second of wait after Ctrl-Z lets the refusal of the abandoned message come and go with
// what is discarded, before the send's own command: it is not taken for the send's answer.
TEST_F(ModemTimeoutTest, BeforeASendTheAnswerToAnAbandonedMessageIsWaitedForASecond)
{
    UseProgramsStep();
    OpenReadyModem();
    LeaveModemTyping(900);
    EXPECT_EQ(0, m_frame->SendSms("设备1", "13800000001", "#T;"));
    EXPECT_EQ("ATE0\r\n\x1A\rAT+CMGS=13800000001\r#T;\x1A\r\n", TakeTranscript());
    EXPECT_TRUE(LogHasDiscarded("+CMS ERROR: 500"));
}

// At start-up the wait after Ctrl-Z is three seconds: a first ATE0 answered that late has its
// answer thrown away then, and not taken for the second ATE0's, which the modem leaves
// unanswered here: the start-up fails.
TEST_F(ModemTimeoutTest, AtStartUpALateAnswerToTheFirstAte0IsWaitedForThreeSeconds)
{
    UseProgramsStep();
    Modem([](GsmModem& modem) {
        modem.SetEcho(false);
        FaultRule late;
        late.command = "ATE0";
        late.fault = Fault::Delay;
        late.delayMs = (1000 + 3000) * 95 / 100; // the first answer's second, then the wait
        modem.AddFault(late);
        FaultRule silent;
        silent.command = "ATE0";
        silent.fault = Fault::Silence;
        modem.AddFault(silent);
    });
    DialogAnswerer answerer(::GetCurrentThreadId(), "");
    EXPECT_EQ(-1, m_frame->InitSmsModem());
    answerer.Stop();
    EXPECT_EQ("\x1B\r" "ATE0\r\n\x1A\rATE0\r\n", TakeTranscript());
}

// A send the tool gave up on may still be answered, in the middle of the next send's wait:
// that "+CMGS:" is the earlier send's, logged as sent late, and the next send waits on for an
// answer of its own, here the network's refusal.
TEST_F(ModemTimeoutTest, ALateCmgsInTheNextSendsWaitIsTheEarlierSendsAnswer)
{
    OpenReadyModem();
    SendWhoseAnswerComesLate();
    // Refused well after the first send's answer, which comes as the second text is out.
    Modem([](GsmModem& modem) { RefuseSendsAfter(modem, Scaled(50000) * 4 / 5); });
    CallWhenModemHas("#second\x1A\r\n", [this] { LetHeldAnswersGo(); });
    EXPECT_EQ(-3, m_frame->SendSms("设备2", "13800000002", "#second"));
    EXPECT_TRUE(LogHas(2, "发送短信失败!", "设备2", "13800000002"));
    EXPECT_FALSE(LogHas(1, "发送短信成功!", "设备2", "13800000002"));
    EXPECT_TRUE(LogHas(1, "发送短信成功(应答迟到)!", "设备1", "13800000001"));
    EXPECT_FALSE(LogHasDiscarded("+CMGS: 1"));
}

// The same late answer after the next send has ended: the next exchange takes it, and logs it
// as the earlier send's.
TEST_F(ModemTimeoutTest, ALateCmgsIsNotTakenForTheNextSendsAnswer)
{
    OpenReadyModem();
    SendWhoseAnswerComesLate();
    Modem([](GsmModem& modem) { RefuseSendsAfter(modem, kNetworkDelayMs); });
    EXPECT_EQ(-3, m_frame->SendSms("设备2", "13800000002", "#second"));
    EXPECT_TRUE(LogHas(2, "发送短信失败!", "设备2", "13800000002"));

    LetHeldAnswersGo();
    ASSERT_TRUE(PumpUntil([&] { return Modem([](GsmModem& modem) { return modem.Quiet(); }); }, 20000));
    Pump(200); // the answer's way through the pair
    EXPECT_FALSE(LogHas(1, "发送短信成功(应答迟到)!", "设备1", "13800000001"));
    m_frame->PollSms();
    EXPECT_TRUE(LogHas(1, "发送短信成功(应答迟到)!", "设备1", "13800000001"));
    EXPECT_FALSE(LogHasDiscarded("+CMGS: 1"));
}

// The first send of a session is answered long after its wait, the next one at once: whose that
// answer is, nothing tells, so the next send is neither failed nor sent but unsure. The first
// one's own answer, later, shows both sent; it still counts well past the next send's wait.
TEST_F(ModemTimeoutTest, AtTheStartOfASessionAnAnswerThatMayBeAnEarlierSendsLeavesTheSendUnsure)
{
    OpenReadyModem();
    Modem(HoldNextAnswer);
    EXPECT_EQ(-3, m_frame->SendSms("设备1", "13800000001", "#first"));
    EXPECT_EQ(1, m_frame->SendSms("设备2", "13800000002", "#second"));
    EXPECT_EQ("发送短信到[设备2,13800000002]结果不明!", Status());
    EXPECT_TRUE(LogHas(1, kUnsure, "设备2", "13800000002"));
    EXPECT_FALSE(LogHas(2, "发送短信失败!", "设备2", "13800000002"));
    EXPECT_FALSE(LogHas(1, kLate, "设备1", "13800000001"));

    LetHeldAnswersGo();
    ReadWhatCame();
    EXPECT_TRUE(LogHas(1, kLate, "设备1", "13800000001"));
    EXPECT_TRUE(LogHas(1, "发送短信成功(结果已确认)!", "设备2", "13800000002"));
    EXPECT_FALSE(LogHas(1, kLate, "设备2", "13800000002"));
}

// With the references known, the next send's answer is its own at once: the earlier send is due
// another. After the modem restarted they foretell nothing: an answer with the reference the
// earlier send was due may be either's, and leaves the send unsure.
TEST_F(ModemTimeoutTest, KnownReferencesTellAnEarlierSendsAnswerApartUntilTheModemRestarts)
{
    OpenReadyModem();
    ASSERT_EQ(0, m_frame->SendSms("设备0", "13800000000", "#known")); // 1
    Modem(HoldNextAnswer);
    EXPECT_EQ(-3, m_frame->SendSms("设备1", "13800000001", "#first")); // 2, held back
    EXPECT_EQ(0, m_frame->SendSms("设备2", "13800000002", "#second")); // 3
    EXPECT_FALSE(LogHas(1, kLate, "设备1", "13800000001"));

    RestartModem(2); // the first send's answer never comes
    EXPECT_EQ(1, m_frame->SendSms("设备3", "13800000003", "#third"));
    EXPECT_FALSE(LogHas(1, kLate, "设备1", "13800000001"));
    EXPECT_TRUE(LogHas(1, kUnsure, "设备3", "13800000003"));
}

// A send the modem lost, then a restart that numbers from 1 again: the next send's answer is
// not the lost send's, which was due another, and the lost send is never logged as sent.
TEST_F(ModemTimeoutTest, WithReferencesKnownALostSendIsNotTakenForSentAfterARestart)
{
    OpenReadyModem();
    ASSERT_EQ(0, m_frame->SendSms("设备0", "13800000000", "#known")); // 1
    Modem(LoseNextSend);
    EXPECT_EQ(-3, m_frame->SendSms("设备1", "13800000001", "#lost")); // due 2
    RestartModem(1);
    EXPECT_EQ(0, m_frame->SendSms("设备2", "13800000002", "#next"));
    EXPECT_TRUE(LogHas(1, "发送短信成功!", "设备2", "13800000002"));
    EXPECT_FALSE(LogHas(1, kLate, "设备1", "13800000001"));
}

} // namespace
