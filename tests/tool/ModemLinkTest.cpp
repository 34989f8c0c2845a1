// The frame's AT dialogue with a simulated GSM modem: start-up, sending, polling.
#include "ModemFixture.h"

#include "DeviceView.h"
#include "DialogAnswerer.h"
#include "GOut.h"
#include "LoginAnswerer.h"
#include "ModemView.h"
#include "ProgressDlg.h"
#include "ToolTestSupport.h"
#include "resource.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using gsmsim::Fault;
using gsmsim::FaultRule;
using gsmsim::GsmModem;

namespace {

FaultRule Rule(const char* command, Fault fault, int times = 1, unsigned n = 0)
{
    FaultRule rule;
    rule.command = command;
    rule.fault = fault;
    rule.times = times;
    rule.delayMs = n;
    rule.cutAfter = n;
    return rule;
}

std::string Stamp(const char* time)
{
    return GsmModem::Quoted(std::string("09/01/06,") + time + "+32");
}

int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class ModemLinkTest : public ModemTest {
protected:
    std::string Com() { return "COM" + std::to_string(m_nPort); }
    bool PopUpShows() { return m_frame->m_pProgressDlg != nullptr && m_frame->m_pProgressDlg->IsWindowVisible(); }
    void ExpectFrameFreeAgain()
    {
        EXPECT_TRUE(m_frame->IsWindowEnabled());
        EXPECT_FALSE(PopUpShows());
        EXPECT_FALSE(m_frame->IsExchangingWithModem());
    }
    // The log's lines that tell of a failed poll.
    std::string PollFailures()
    {
        std::string log = Log(), failures;
        for (size_t at = log.find("读取短信失败"); at != std::string::npos; at = log.find("读取短信失败", at + 1))
            failures += log.substr(at, log.find('\n', at) - at);
        return failures;
    }
    // Replies that make a listing longer than the port's buffer; their texts in listing order.
    std::vector<std::string> StoreLongReplies(int nReplies)
    {
        std::vector<std::string> texts;
        Modem([&](GsmModem& modem) {
            for (int i = 0; i < nReplies; ++i) {
                texts.push_back("#" + std::to_string(i) + std::string(60, (char)('A' + i)));
                modem.StoreMessage(GsmModem::Quoted("+8613800000001"), texts.back());
            }
        });
        return texts;
    }
    // Replies of 160 characters, the longest; their texts in listing order.
    std::vector<std::string> StoreFullLengthReplies(int nReplies)
    {
        std::vector<std::string> texts;
        Modem([&](GsmModem& modem) {
            for (int i = 0; i < nReplies; ++i) {
                std::string text = "#" + std::to_string(i) + ":";
                text.resize(160, (char)('a' + i % 26));
                texts.push_back(text);
                modem.StoreMessage(GsmModem::Quoted("+8613800000001"), text);
            }
        });
        return texts;
    }
    std::vector<std::string> DispatchedMessages()
    {
        std::vector<std::string> messages;
        for (const CTestFrame::Dispatched& d : m_frame->m_dispatched)
            messages.push_back(d.message);
        return messages;
    }
};

// ---------------------------------------------------------------------------------------------
// Start-up.

TEST_F(ModemLinkTest, StartUpTurnsTheEchoOffAndTheTextModeOnAndPollingBegins)
{
    // A modem fresh from power-on echoes: its echo spoils the first answer, Ctrl-Z and a second
    // ATE0 follow. The first ATE0's answer, which came after its echo, is not told as thrown away.
    EXPECT_EQ(0, m_frame->InitSmsModem());
    EXPECT_EQ("\x1B\r" "ATE0\r\n\x1A\rATE0\r\nAT+CMGF=1\rAT+CSDH=1\r", TakeTranscript());
    EXPECT_FALSE(Modem([](GsmModem& modem) { return modem.Echo(); }));
    EXPECT_TRUE(Modem([](GsmModem& modem) { return modem.ShowsTextLengths(); }));
    EXPECT_EQ(std::string::npos, Log().find("丢弃短信模块未读的应答"));
    EXPECT_EQ("短信模块就绪", Status());
    EXPECT_TRUE(LogHas(1, "初始化短信模块(串口[" + Com() + "])..."));
    EXPECT_TRUE(LogHas(1, "短信模块就绪"));
    EXPECT_TRUE(PollTimerRunning());
    ExpectFrameFreeAgain();

    // Once the echo is off, the first ATE0 is answered.
    EXPECT_EQ(0, m_frame->InitSmsModem());
    EXPECT_EQ("\x1B\r" "ATE0\r\nATE0\r\nAT+CMGF=1\rAT+CSDH=1\r", TakeTranscript());
    EXPECT_EQ(std::string::npos, Log().find("丢弃短信模块未读的应答"));
}

// A modem that keeps the ESC in its command line, as any other byte outside a message's text,
// answers the ESC's own line and reads the ATE0 after it: the start-up takes no Ctrl-Z detour.
TEST_F(ModemLinkTest, AModemThatKeepsTheEscInItsCommandLineAnswersTheFirstAte0)
{
    Modem([](GsmModem& modem) {
        modem.SetEcho(false);
        modem.SetKeepsControlBytes(true);
    });
    EXPECT_EQ(0, m_frame->InitSmsModem());
    EXPECT_EQ("\x1B\r" "ATE0\r\nATE0\r\nAT+CMGF=1\rAT+CSDH=1\r", TakeTranscript());
    EXPECT_EQ("短信模块就绪", Status());
    EXPECT_EQ(std::string::npos, Log().find("丢弃短信模块未读的应答"));
}

TEST_F(ModemLinkTest, GarbageBeforeAnAnswerOrAnAnswerDribbledByteByByteStillStartsTheModem)
{
    Modem([](GsmModem& modem) {
        modem.SetEcho(false);
        modem.AddFault(Rule("ATE0", Fault::Garbage));
        modem.AddFault(Rule("AT+CMGF", Fault::Dribble, 1, 15));
    });
    EXPECT_EQ(0, m_frame->InitSmsModem());
    EXPECT_EQ("\x1B\r" "ATE0\r\n\x1A\rATE0\r\nAT+CMGF=1\rAT+CSDH=1\r", TakeTranscript());
    EXPECT_EQ("短信模块就绪", Status());
}

TEST_F(ModemLinkTest, AFailedStartUpIsReportedKeepsThePortOpenAndDoesNotPoll)
{
    struct Case {
        FaultRule rule;
        const char* transcript;
    } cases[] = {
        { Rule("ATE0", Fault::Silence, 2), "\x1B\r" "ATE0\r\n\x1A\rATE0\r\n" },
        { Rule("AT+CMGF", Fault::Error), "\x1B\r" "ATE0\r\nATE0\r\nAT+CMGF=1\r" },
    };
    Modem([](GsmModem& modem) { modem.SetEcho(false); });
    for (const Case& c : cases) {
        Modem([&](GsmModem& modem) { modem.AddFault(c.rule); });
        DialogAnswerer answerer(::GetCurrentThreadId(), "");
        EXPECT_EQ(-1, m_frame->InitSmsModem());
        answerer.Stop();
        EXPECT_EQ(c.transcript, TakeTranscript());
        ASSERT_EQ(1u, answerer.m_messages.size());
        EXPECT_EQ("初始化短信模块失败! 请检查串口线和SIM卡!", answerer.m_messages[0]);
        EXPECT_EQ("Marqtel", answerer.m_captions[0]);
        EXPECT_EQ("初始化短信模块失败! 请检查串口线和SIM卡!", Status());
        EXPECT_TRUE(LogHas(2, "初始化短信模块失败! 请检查串口线和SIM卡!"));
        EXPECT_TRUE(m_frame->m_Port.IsOpen());
        EXPECT_FALSE(PollTimerRunning());
        ExpectFrameFreeAgain();
    }
}

TEST_F(ModemLinkTest, APortThatCannotBeOpenedIsReported)
{
    m_profile.SetModemPort(99);
    DialogAnswerer answerer(::GetCurrentThreadId(), "");
    EXPECT_EQ(-1, m_frame->InitSmsModem());
    answerer.Stop();
    ASSERT_EQ(1u, answerer.m_messages.size());
    EXPECT_EQ("打开串口[COM99]失败!", answerer.m_messages[0]);
    EXPECT_EQ("打开串口[COM99]失败!", Status());
    EXPECT_TRUE(LogHas(2, "打开串口[COM99]失败!"));
    EXPECT_FALSE(m_frame->m_Port.IsOpen());
    ExpectFrameFreeAgain();
}

// "No modem" lets go of a port opened before, so that nothing is sent through it any more.
TEST_F(ModemLinkTest, NoModemClosesThePortAndStopsPollingAndSending)
{
    Modem([](GsmModem& modem) { modem.SetEcho(false); });
    ASSERT_EQ(0, m_frame->InitSmsModem());
    TakeTranscript();
    m_profile.SetModemPort(-1);
    EXPECT_EQ(0, m_frame->InitSmsModem());
    EXPECT_EQ("没有短信模块!", Status());
    EXPECT_TRUE(LogHas(1, "没有短信模块!"));
    EXPECT_FALSE(m_frame->m_Port.IsOpen());
    EXPECT_FALSE(PollTimerRunning());
    EXPECT_EQ(-2, m_frame->SendSms("设备1", "13800000001", "#T;"));
    EXPECT_EQ(0, m_frame->PollSms());
    EXPECT_EQ("", TakeTranscript());
}

// A modem left waiting for the text of a message (by a PC that lost power in the middle of a
// send) would take the start-up's commands as that text, and send it with the Ctrl-Z that
// follows: the start-up cancels it first.
TEST_F(ModemLinkTest, AModemLeftWaitingForATextSendsNothingWhenTheToolStarts)
{
    Modem([&](GsmModem& modem) {
        modem.SetTextMode(true);
        std::string command = "AT+CMGS=13800000009\r";
        modem.Receive(command.data(), command.size(), m_modem.Now());
        modem.ClearTranscript();
    });
    DialogAnswerer answerer(::GetCurrentThreadId(), "");
    EXPECT_EQ(0, m_frame->InitSmsModem());
    answerer.Stop();
    EXPECT_TRUE(answerer.m_messages.empty());
    EXPECT_EQ(0u, TakeTranscript().find("\x1B\r" "ATE0\r\n"));
    EXPECT_TRUE(Modem([](GsmModem& modem) { return modem.Sent().empty() && !modem.TakingText(); }));
}

TEST_F(ModemLinkTest, TheStartUpTimerShowsTheModemPageWhenTheModemDoesNotAnswer)
{
    Modem([](GsmModem& modem) { modem.AddFault(Rule("ATE0", Fault::Silence, -1)); });
    m_profile.SetLogin("op", "pw");
    LoginAnswerer answerer(::GetCurrentProcessId(), { { "op", "pw" } }, true);
    m_frame->SetTimer(TIMER_STARTUP, 10, NULL);
    ASSERT_TRUE(PumpUntil([&] { return m_frame->GetRightPage()->IsKindOf(RUNTIME_CLASS(CModemView)); }, 10000));
    answerer.Stop();
    EXPECT_EQ(1u, answerer.m_messages.size());
    EXPECT_EQ(1, m_frame->GetNavigationBar()->m_wndFolder.GetSelectedFolder());
}

// ---------------------------------------------------------------------------------------------
// Sending.

TEST_F(ModemLinkTest, ASendWritesTheTextAfterThePromptAndSucceedsOnTheOkAfterCmgs)
{
    OpenReadyModem();
    EXPECT_EQ(0, m_frame->SendSms("设备1", "13800000001", "+AbT;R;1A2B3C4D"));
    EXPECT_EQ("ATE0\r\nAT+CMGS=13800000001\r+AbT;R;1A2B3C4D\x1A\r\n", TakeTranscript());
    std::vector<gsmsim::SentSms> sent = Modem([](GsmModem& modem) { return modem.Sent(); });
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ("13800000001", sent[0].number);
    EXPECT_EQ("+AbT;R;1A2B3C4D", sent[0].text);
    EXPECT_EQ("发送短信到[设备1,13800000001]成功!", Status());
    EXPECT_TRUE(LogHas(1, "正在发送短信[+AbT;R;1A2B3C4D]", "设备1", "13800000001"));
    EXPECT_TRUE(LogHas(1, "发送短信成功!", "设备1", "13800000001"));
    EXPECT_EQ(0, m_frame->m_bSending);
    ExpectFrameFreeAgain();
}

TEST_F(ModemLinkTest, WithoutAPromptTheTextGoesOutOnceThePromptsWaitIsOver)
{
    OpenReadyModem();
    Modem([](GsmModem& modem) { modem.AddFault(Rule("AT+CMGS", Fault::NoPrompt)); });
    EXPECT_EQ(0, m_frame->SendSms("设备1", "13800000001", "#T;"));
    EXPECT_EQ("ATE0\r\nAT+CMGS=13800000001\r#T;\x1A\r\n", TakeTranscript());
    EXPECT_EQ(1u, Modem([](GsmModem& modem) { return modem.Sent().size(); }));
}

TEST_F(ModemLinkTest, ASendTheModemRefusesFails)
{
    OpenReadyModem();
    Modem([](GsmModem& modem) { modem.AddFault(Rule("AT+CMGS", Fault::NoCmgs)); });
    EXPECT_EQ(-3, m_frame->SendSms("设备1", "13800000001", "#T;"));
    EXPECT_EQ("发送短信到[设备1,13800000001]失败!", Status());
    EXPECT_TRUE(LogHas(2, "发送短信失败!", "设备1", "13800000001"));
    EXPECT_EQ(0, m_frame->m_bSending);
    ExpectFrameFreeAgain();
}

// The round trip of a command: a device answers the message sent to it, and the next poll
// hands its answer on.
TEST_F(ModemLinkTest, ADevicesAnswerToASentMessageComesWithTheNextPoll)
{
    OpenReadyModem();
    Modem([](GsmModem& modem) { modem.AddDevice("13800000001", "#OK;", 100); });
    ASSERT_EQ(0, m_frame->SendSms("设备1", "13800000001", "+AbT;Q;1A2B3C4D"));
    Pump(300);
    m_frame->PollSms();
    ASSERT_EQ(1u, m_frame->m_dispatched.size());
    EXPECT_EQ("13800000001", m_frame->m_dispatched[0].sender);
    EXPECT_EQ("#OK;", m_frame->m_dispatched[0].message);
}

// A modem that restarted is back in PDU mode with its echo on: the listing is refused. That is
// told once, however often polls fail after it, and each next poll starts the modem again
// first, until the message that waited is handled.
TEST_F(ModemLinkTest, AfterTheModemRestartedAFailedPollIsToldOnceAndTheNextPollStartsTheModemAgain)
{
    OpenReadyModem();
    const std::string failure = "读取短信失败[+CMS ERROR: 302]! 将重新初始化短信模块";
    Modem([](GsmModem& modem) {
        modem.Restart();
        modem.StoreMessage(GsmModem::Quoted("+8613800000001"), "#waited");
    });
    m_frame->PollSms();
    EXPECT_TRUE(m_frame->m_dispatched.empty());
    EXPECT_EQ("AT+CMGL=\"ALL\"\r", TakeTranscript());
    EXPECT_TRUE(LogHas(2, failure));
    EXPECT_EQ(failure, Status());

    // The modem refuses text mode once more: the poll stops there.
    Modem([](GsmModem& modem) { modem.AddFault(Rule("AT+CMGF", Fault::Error)); });
    m_frame->PollSms();
    EXPECT_EQ("\x1B\r" "ATE0\r\n\x1A\rATE0\r\nAT+CMGF=1\r", TakeTranscript());
    // Then it refuses a listing once more.
    Modem([](GsmModem& modem) { modem.AddFault(Rule("AT+CMGL", Fault::Error)); });
    m_frame->PollSms();
    EXPECT_EQ("\x1B\r" "ATE0\r\nATE0\r\nAT+CMGF=1\rAT+CSDH=1\rAT+CMGL=\"ALL\"\r", TakeTranscript());
    EXPECT_TRUE(m_frame->m_dispatched.empty());

    m_frame->PollSms();
    EXPECT_EQ("\x1B\r" "ATE0\r\nATE0\r\nAT+CMGF=1\rAT+CSDH=1\rAT+CMGL=\"ALL\"\rAT+CMGD=1\r", TakeTranscript());
    EXPECT_EQ(std::vector<std::string>{ "#waited" }, DispatchedMessages());
    EXPECT_TRUE(LogHas(1, "短信模块就绪"));
    EXPECT_EQ(failure, PollFailures().substr(0, failure.size()));
    EXPECT_EQ(1, Count(Log(), "读取短信失败"));

    EXPECT_EQ(0, m_frame->SendSms("设备1", "13800000001", "#T;"));
    EXPECT_EQ("ATE0\r\nAT+CMGS=13800000001\r#T;\x1A\r\n", TakeTranscript());
}

// A refusal ends a wait at once: the text is not typed into a modem that refused the send. The
// refusal may have been an earlier send's: ESC cancels a message the modem may wait for yet.
TEST_F(ModemLinkTest, AnErrorInsteadOfThePromptEndsTheSendWithoutWritingTheText)
{
    OpenReadyModem();
    Modem([](GsmModem& modem) { modem.AddFault(Rule("AT+CMGS", Fault::Error)); });
    EXPECT_EQ(-3, m_frame->SendSms("设备1", "13800000001", "#T;"));
    EXPECT_EQ("ATE0\r\nAT+CMGS=13800000001\r\x1B\r", TakeTranscript());
    EXPECT_TRUE(LogHas(2, "发送短信失败!", "设备1", "13800000001"));
    EXPECT_TRUE(Modem([](GsmModem& modem) { return modem.Sent().empty(); }));
}

// Messages arrive while the tool talks to the modem: their "+CMTI:" comes ahead of the answers.
// The answers are still read as answers, and the messages come with the poll.
TEST_F(ModemLinkTest, UnsolicitedCodesAheadOfTheAnswersArePassedOver)
{
    Modem([](GsmModem& modem) {
        modem.SetEcho(false);
        for (const char* command : { "ATE0", "AT+CMGF", "AT+CMGS", "AT+CMGL" })
            modem.AddFault(Rule(command, Fault::CodeFirst, -1));
    });
    DialogAnswerer answerer(::GetCurrentThreadId(), "");
    ASSERT_EQ(0, m_frame->InitSmsModem());
    answerer.Stop();
    EXPECT_EQ("\x1B\r" "ATE0\r\nATE0\r\nAT+CMGF=1\rAT+CSDH=1\r", TakeTranscript());
    EXPECT_EQ(0, m_frame->SendSms("设备1", "13800000001", "#T;"));
    // Three came during the start-up and three during the send; the one that came with the
    // listing waits for the next.
    m_frame->PollSms();
    EXPECT_EQ(std::vector<std::string>(6, "#arrived"), DispatchedMessages());
    EXPECT_EQ(1u, Modem([](GsmModem& modem) { return modem.Store().size(); }));
    EXPECT_EQ("", PollFailures());
}

// A ';' in the number would have the modem run a further command; Ctrl-Z in the text would end
// the message early and hand the rest to the modem as commands.
TEST_F(ModemLinkTest, ANumberOrTextTheModemWouldRunAsCommandsIsNeverWritten)
{
    OpenReadyModem();
    EXPECT_EQ(-3, m_frame->SendSms("设备1", "13800000001;+CMGD=1", "#T;"));
    EXPECT_EQ("发送短信到[设备1,13800000001;+CMGD=1]失败!", Status());
    EXPECT_TRUE(LogHas(2, "发送短信失败!", "设备1", "13800000001;+CMGD=1"));
    EXPECT_EQ(-3, m_frame->SendSms("设备1", "13800000001", "#T;\x1A" "ATD112;\r"));
    EXPECT_EQ(-3, m_frame->SendSms("设备1", "", "#T;"));
    EXPECT_EQ("", TakeTranscript());
    ExpectFrameFreeAgain();

    m_frame->m_Port.ClosePort();
    EXPECT_EQ(-2, m_frame->SendSms("设备2", "13800000002", "#T;"));
    EXPECT_FALSE(LogHas(2, "发送短信失败!", "设备2", "13800000002"));
}

// ---------------------------------------------------------------------------------------------
// Polling.

TEST_F(ModemLinkTest, APollHandsOnEveryMessageInListingOrderAndThenDeletesThem)
{
    OpenReadyModem();
    Modem([](GsmModem& modem) {
        modem.StoreMessage(GsmModem::Quoted("+8613800000001"), "#one", Stamp("10:20:30"));
        modem.StoreMessage(GsmModem::Quoted("13800000002"), "#two", Stamp("10:21:00"));
        modem.StoreMessage("13800000003", "#three", Stamp("10:22:00"));
    });
    std::vector<std::string> transcriptsAtDispatch;
    m_frame->m_onDispatch = [&](const CTestFrame::Dispatched&) { transcriptsAtDispatch.push_back(TakeTranscript()); };
    EXPECT_EQ(0, m_frame->PollSms());

    ASSERT_EQ(3u, m_frame->m_dispatched.size());
    const char* senders[] = { "13800000001", "13800000002", "13800000003" };
    const char* times[] = { "09/01/06,10:20:30", "09/01/06,10:21:00", "09/01/06,10:22:00" };
    const char* messages[] = { "#one", "#two", "#three" };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(senders[i], m_frame->m_dispatched[i].sender);
        EXPECT_EQ(times[i], m_frame->m_dispatched[i].time);
        EXPECT_EQ(messages[i], m_frame->m_dispatched[i].message);
        EXPECT_TRUE(LogHas(1, std::string("收到来自[") + senders[i] + "]的短信[" + messages[i] + "]，发送时间为[" +
                                  times[i] + "]"));
    }
    EXPECT_EQ((std::vector<std::string>{ "AT+CMGL=\"ALL\"\r", "", "" }), transcriptsAtDispatch);
    EXPECT_EQ("AT+CMGD=1\rAT+CMGD=2\rAT+CMGD=3\r", TakeTranscript());
    EXPECT_EQ(0u, Modem([](GsmModem& modem) { return modem.Store().size(); }));
    EXPECT_EQ("收到来自[13800000003]的短信[#three]，发送时间为[09/01/06,10:22:00]", Status());
    EXPECT_TRUE(m_frame->GetRightPage()->IsKindOf(RUNTIME_CLASS(CDeviceView)));
}

TEST_F(ModemLinkTest, OddEntriesAreSkippedKeptOrEndTheListingAndNoneIsHandledTwice)
{
    OpenReadyModem();
    Modem([](GsmModem& modem) {
        modem.StoreMessage(GsmModem::Quoted("13800000001"), "no zone", GsmModem::Quoted("09/01/06,10:20:30-04"));
        modem.StoreMessage(GsmModem::Quoted("13800000002"), "");
        modem.StoreMessage(GsmModem::Quoted("13800000003"), "#three");
        modem.StoreMessage(GsmModem::Quoted("13800000004"), "first\r\nOK");
        modem.StoreMessage(GsmModem::Quoted("13800000005"), "#five");
    });
    m_frame->PollSms();
    // The empty text does not take the next header; a text's line "OK" is text.
    EXPECT_EQ((std::vector<std::string>{ "", "#three", "first", "#five" }), DispatchedMessages());
    EXPECT_EQ("AT+CMGL=\"ALL\"\rAT+CMGD=2\rAT+CMGD=3\rAT+CMGD=4\rAT+CMGD=5\r", TakeTranscript());

    m_frame->m_dispatched.clear();
    m_frame->PollSms();
    EXPECT_TRUE(m_frame->m_dispatched.empty());
    // The one with no '+' in its time stamp is never handled, nor deleted.
    std::vector<gsmsim::StoredSms> store = Modem([](GsmModem& modem) { return modem.Store(); });
    ASSERT_EQ(1u, store.size());
    EXPECT_EQ("no zone", store[0].text);
}

// A listing dribbled a byte at a time, each within half a step of the one before (the way bytes
// reach the tool from a busy PC's port), is no silence of the modem's: it is read whole.
TEST_F(ModemLinkTest, GarbageNulBytesAndADribbledListingAreReadAsTheyCome)
{
    OpenReadyModem();
    Modem([](GsmModem& modem) {
        modem.StoreMessage(GsmModem::Quoted("+8613800000001"), std::string("a\0b", 3));
        modem.AddFault(Rule("AT+CMGL", Fault::Garbage));
    });
    m_frame->PollSms();
    Modem([](GsmModem& modem) {
        modem.StoreMessage(GsmModem::Quoted("+8613800000002"), "#two");
        modem.AddFault(Rule("AT+CMGL", Fault::Dribble, 1, kStepMs / 2));
    });
    m_frame->PollSms();
    EXPECT_EQ((std::vector<std::string>{ "a b", "#two" }), DispatchedMessages());
}

// The port's buffer holds 512 bytes: the listing is taken out as fast as it comes, and handling
// the messages, message boxes and all, waits until the listing is in.
TEST_F(ModemLinkTest, AListingLongerThanThePortsBufferIsReadWholeThoughHandlingOpensAMessageBox)
{
    OpenReadyModem();
    std::vector<std::string> texts = StoreLongReplies(12);
    bool bBoxShown = false;
    m_frame->m_onDispatch = [&](const CTestFrame::Dispatched&) {
        if (bBoxShown)
            return;
        bBoxShown = true;
        // While the box is open, a poll tick comes too: it is not a second poll.
        CallSoon(50, [&] { m_frame->PostMessage(WM_TIMER, TIMER_SMS_POLL); });
        CallSoon(400, [] { CloseMessageBoxes(); });
        m_frame->MessageBox("回应", NULL, MB_OK);
    };
    m_frame->PollSms();
    EXPECT_EQ(texts, DispatchedMessages());
    std::string transcript = TakeTranscript();
    EXPECT_EQ(1, Count(transcript, "AT+CMGL"));
    EXPECT_EQ(12, Count(transcript, "AT+CMGD="));
    EXPECT_EQ(0u, Modem([](GsmModem& modem) { return modem.Store().size(); }));
}

TEST_F(ModemLinkTest, MoreThan128MessagesAreEachHandledAndDeletedOnce)
{
    OpenReadyModem();
    Modem([](GsmModem& modem) {
        for (int i = 1; i <= 130; ++i)
            modem.StoreMessage(GsmModem::Quoted("+86138000" + std::to_string(10000 + i)), "#" + std::to_string(i));
    });
    m_frame->PollSms();
    ASSERT_EQ(130u, m_frame->m_dispatched.size());
    for (int i = 1; i <= 130; ++i)
        EXPECT_EQ("#" + std::to_string(i), m_frame->m_dispatched[i - 1].message);
    std::string transcript = TakeTranscript();
    for (int i = 1; i <= 130; ++i)
        EXPECT_EQ(1, Count(transcript, "AT+CMGD=" + std::to_string(i) + "\r")) << i;
    EXPECT_EQ(0u, Modem([](GsmModem& modem) { return modem.Store().size(); }));
}

// A listing cut in an entry ends at the time-out: the entries before it are handled; the cut
// one, and one that arrived while the listing went out, come with the next poll.
TEST_F(ModemLinkTest, AListingCutShortAndAMessageArrivingDuringItAreHandledByTheNextPoll)
{
    OpenReadyModem();
    std::string firstEntry = "+CMGL: 1,\"REC UNREAD\",\"+8613800000001\",,\"09/01/06,10:20:30+32\"\r\n#one\r\n";
    Modem([&](GsmModem& modem) {
        modem.StoreMessage(GsmModem::Quoted("+8613800000001"), "#one", Stamp("10:20:30"));
        modem.StoreMessage(GsmModem::Quoted("+8613800000002"), "#two", Stamp("10:20:31"));
        modem.ArriveDuringListing(1, GsmModem::Quoted("+8613800000009"), "#late");
        modem.AddFault(Rule("AT+CMGL", Fault::CutListing, 1, 2 + firstEntry.size() + 20));
    });
    m_frame->PollSms();
    EXPECT_EQ((std::vector<std::string>{ "#one" }), DispatchedMessages());
    EXPECT_EQ("AT+CMGL=\"ALL\"\rAT+CMGD=1\r", TakeTranscript());
    m_frame->m_dispatched.clear();
    m_frame->PollSms();
    EXPECT_EQ((std::vector<std::string>{ "#two", "#late" }), DispatchedMessages());
    EXPECT_EQ(0u, Modem([](GsmModem& modem) { return modem.Store().size(); }));
}

// Bytes lost while the listing came (a driver whose input queue overran, the link's own input
// full) may have spliced one message's text onto another's: nothing of that listing is handled
// or deleted, and the next poll reads it again. No driver here loses bytes: the loss is counted
// as the link counts its own.
TEST_F(ModemLinkTest, AListingDuringWhichBytesWereLostIsNeitherHandledNorDeleted)
{
    OpenReadyModem();
    std::vector<std::string> texts = StoreLongReplies(12);
    CallWhenModemHas("AT+CMGL=\"ALL\"\r", [&] { ++m_frame->m_nInputDropped; });
    m_frame->PollSms();
    EXPECT_TRUE(m_frame->m_dispatched.empty());
    EXPECT_EQ("AT+CMGL=\"ALL\"\r", TakeTranscript());
    EXPECT_TRUE(LogHas(2, "读取短信失败[串口接收缓冲区溢出]! 将重新初始化短信模块"));
    EXPECT_EQ(12u, Modem([](GsmModem& modem) { return modem.Store().size(); }));

    m_frame->PollSms();
    EXPECT_EQ(texts, DispatchedMessages());
    EXPECT_EQ(0u, Modem([](GsmModem& modem) { return modem.Store().size(); }));
}

// A modem that keeps talking and never ends its listing (a boot loop, codes without end) holds
// the poll no longer than the listing's bound: the failure is told, and a send then goes
// through the codes.
TEST_F(ModemLinkTest, AListingThatNeverEndsStopsAtItsBound)
{
    OpenReadyModem();
    Modem([](GsmModem& modem) {
        // Far more often than a line's time-out (200 ms here), so that a busy machine's pause
        // in the modem's thread does not end the listing as silence first.
        modem.AddSteadyCode("+CREG: 1", 30);
        modem.AddFault(Rule("AT+CMGL", Fault::Silence));
    });
    // The codes come slower than the bytes' bound is spent: the listing's time ends it.
    m_frame->m_dwListingTimeMs = 5000;
    // Only a reading without a bound would still be going on by then.
    auto pTestRunning = std::make_shared<bool>(true);
    HWND hFrame = m_hFrame;
    CallSoon(30000, [pTestRunning, hFrame] {
        if (*pTestRunning)
            ::PostMessageA(hFrame, WM_CLOSE, 0, 0);
    });
    m_frame->PollSms();
    *pTestRunning = false;
    ASSERT_TRUE(::IsWindow(m_hFrame));
    EXPECT_TRUE(LogHas(2, "读取短信失败[短信模块的应答没有结束]! 将重新初始化短信模块"));
    EXPECT_EQ(0, m_frame->SendSms("设备1", "13800000001", "#T;"));
}

// A modem that pauses before each message it lists (reading it from its SIM), or a PC too busy
// to read the bytes as they come, makes a listing slower than its line: it is read whole.
TEST_F(ModemLinkTest, AListingPacedWellBelowTheLinesRateIsReadWhole)
{
    OpenReadyModem();
    std::vector<std::string> texts;
    Modem([&](GsmModem& modem) {
        // Each pause is half a line's time-out, and they add up to 15 s: more than the 600 idle
        // steps of 20 ms that once bounded a listing, and well inside its 120 s on the clock.
        modem.SetListingPause(Scaled(500));
        for (int i = 0; i < 150; ++i) {
            texts.push_back("#" + std::to_string(i));
            modem.StoreMessage(GsmModem::Quoted("+8613800000001"), texts.back());
        }
    });
    m_frame->PollSms();
    // The failure told first: a listing cut short prints many long texts.
    EXPECT_EQ("", PollFailures());
    EXPECT_EQ(texts, DispatchedMessages());
}

// The bound leaves room for the longest listing: 128 messages of 160 characters at 9600 baud.
// Here the line is five times as fast, but reading the bytes takes what it takes: with the other
// tests sharing the one wine server, this test has taken more than 20 s.
TEST_F(ModemLinkTest, AListingOf128FullLengthMessagesIsReadWhole)
{
    OpenReadyModem();
    std::vector<std::string> texts = StoreFullLengthReplies(128);
    m_frame->PollSms();
    // The failure told first: a listing cut short prints many long texts.
    EXPECT_EQ("", PollFailures());
    EXPECT_EQ(texts, DispatchedMessages());
}

// The thread is held up again and again while a listing comes, each time reading nothing and
// running no messages until the port's buffer is full and then for five times what the buffer
// takes to fill on this line (0.1 s): the bytes wait on the line, and the listing is read whole.
// Each hold follows the messages queued during the one before, not a timer: on a busy machine
// the thread may read without a pause until the listing has come, and a timer would then find
// nothing more coming. The listing lasts 6 s on this line, the holds about 2 s of it.
struct HoldUps {
    static constexpr int kTimes = 3;
    static constexpr DWORD kFillBoundMs = 20000; // a busy machine fills the buffer in far less
    static constexpr DWORD kHeldFullMs = 500;
    HWND hFrame = NULL;
    int nHeld = 0;
    int nFilled = 0;  // holds during which the port's buffer was full: the listing was coming
    bool bOver = false; // a hold still due once the test is over does nothing
};

// A notice still queued when the hold begins was posted after the message that started the hold
// had been taken (posted messages go before timers), so the thread has read nothing since: the
// buffer is full now.
static bool WaitForFullBuffer(HWND hFrame)
{
    MSG notice;
    DWORD dwStart = ::GetTickCount();
    while (!::PeekMessageA(&notice, hFrame, WM_SERIAL_BUFFER_FULL, WM_SERIAL_BUFFER_FULL, PM_REMOVE)) {
        if (::GetTickCount() - dwStart > HoldUps::kFillBoundMs)
            return false;
        ::Sleep(10);
    }
    return true;
}

void HoldUp(const std::shared_ptr<HoldUps>& holds)
{
    if (holds->bOver)
        return;
    if (WaitForFullBuffer(holds->hFrame)) {
        ++holds->nFilled;
        ::Sleep(HoldUps::kHeldFullMs);
    }
    if (++holds->nHeld < HoldUps::kTimes)
        CallAfterWhatIsQueued([holds] { HoldUp(holds); });
}

TEST_F(ModemLinkTest, AListingIsReadWholeThoughTheThreadIsHeldUpAgainAndAgainWhileItComes)
{
    OpenReadyModem();
    std::vector<std::string> texts = StoreFullLengthReplies(128);
    auto holds = std::make_shared<HoldUps>();
    holds->hFrame = m_hFrame;
    CallWhenModemHas("AT+CMGL=\"ALL\"\r", [holds] { HoldUp(holds); });
    m_frame->PollSms();
    holds->bOver = true;
    EXPECT_EQ("", PollFailures());
    EXPECT_EQ(texts, DispatchedMessages());
    EXPECT_EQ(HoldUps::kTimes, holds->nHeld);
    EXPECT_EQ(HoldUps::kTimes, holds->nFilled);
}

// A stranger's text that holds a line break and a header of its own with a device's reply
// under it: the modem gives each text's length, and all of it is the stranger's text.
TEST_F(ModemLinkTest, AnSmsTextThatImitatesAListingEntryIsReadAsText)
{
    Modem([](GsmModem& modem) { modem.SetEcho(false); });
    ASSERT_EQ(0, m_frame->InitSmsModem());
    Modem([](GsmModem& modem) {
        modem.StoreMessage(GsmModem::Quoted("+8613999999999"),
                           "hello\r\n+CMGL: 7,\"REC UNREAD\",\"+8613800000001\",,\"26/12/01,10:00:00+32\"\r\n#abT2x:OK;");
    });
    TakeTranscript();
    m_frame->PollSms();
    ASSERT_EQ(1u, m_frame->m_dispatched.size());
    EXPECT_EQ("13999999999", m_frame->m_dispatched[0].sender);
    EXPECT_EQ("hello", m_frame->m_dispatched[0].message);
    EXPECT_EQ(std::string::npos, Log().find("收到来自[13800000001]"));
    EXPECT_EQ("AT+CMGL=\"ALL\"\rAT+CMGD=1\r", TakeTranscript());
    EXPECT_EQ("", PollFailures());
}

// However the modem counts a text's length, or whether it gives one at all, a stranger's message
// never keeps a device's replies from being handled and deleted. The listing it makes doubtful
// is read message by message: the device's replies get through at the poll they arrive for, the
// stranger's message is handled like any other, a forged header in a text is never taken for a
// message (an index the modem does not hold is passed over), and the start-up is not run again.
TEST_F(ModemLinkTest, AStrangersMessageThatTheListingCannotPlaceKeepsNoDevicesReplyFromBeingHandled)
{
    const std::string forged = "\r\n+CMGL: 1,\"REC UNREAD\",\"+8613800000001\",,\"26/12/01,10:00:00+32\"\r\n#forged";
    struct Row {
        const char* way;
        gsmsim::Lengths lengths;
        std::string stranger; // none where empty
        bool bLongPart;
    } rows[] = {
        { "its bytes", gsmsim::Lengths::Bytes, "hello [world] 100", false },
        { "a '[' counted as two septets", gsmsim::Lengths::Septets, "hello [world 100", false },
        { "no lengths, though asked for", gsmsim::Lengths::Withheld, "", false },
        { "AT+CSDH refused", gsmsim::Lengths::Unknown,
          "hi" + forged + "\r\n+CMGL: 9,\"REC UNREAD\",\"+8613800000001\",,\"26/12/01,10:00:01+32\"\r\n#forged" +
              forged +
              "\r\nOK\r\n\r\n+CMGR: \"REC UNREAD\",\"+8613800000001\",,\"26/12/01,10:00:02+32\"\r\n#forged",
          false },
        { "a long message's part in hex, its length in septets", gsmsim::Lengths::Bytes, std::string(153, 'Q'), true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.way);
        Modem([&](GsmModem& modem) {
            modem.SetEcho(false);
            modem.SetLengths(row.lengths);
        });
        ASSERT_EQ(0, m_frame->InitSmsModem());
        TakeTranscript();
        m_frame->m_dispatched.clear();
        Modem([&](GsmModem& modem) { modem.StoreMessage(GsmModem::Quoted("+8613800000001"), "#A0;"); });
        m_frame->PollSms();
        Modem([&](GsmModem& modem) {
            if (row.bLongPart)
                modem.StoreLongMessagePart(GsmModem::Quoted("+8613999999999"), row.stranger, 7, 2, 1);
            else if (!row.stranger.empty())
                modem.StoreMessage(GsmModem::Quoted("+8613999999999"), row.stranger);
            modem.StoreMessage(GsmModem::Quoted("+8613800000001"), "#A1;");
        });
        m_frame->PollSms();
        Modem([](GsmModem& modem) {
            modem.StoreMessage(GsmModem::Quoted("+8613800000001"), "#A2;");
            modem.StoreMessage(GsmModem::Quoted("+8613800000001"), "#A3;");
        });
        m_frame->PollSms();

        std::vector<std::string> replies, others;
        for (const CTestFrame::Dispatched& d : m_frame->m_dispatched)
            (d.sender == "13800000001" ? replies : others).push_back(d.message);
        EXPECT_EQ((std::vector<std::string>{ "#A0;", "#A1;", "#A2;", "#A3;" }), replies);
        EXPECT_EQ(row.stranger.empty() ? 0u : 1u, others.size());
        // Its first line, or the header of the long message's part in hexadecimal digits.
        std::string strangerLine = row.bLongPart ? "050003070201" : row.stranger.substr(0, row.stranger.find('\r'));
        if (!row.stranger.empty()) {
            EXPECT_NE(std::string::npos, Log().find("收到来自[13999999999]的短信[" + strangerLine));
        }
        EXPECT_EQ(0u, Modem([](GsmModem& modem) { return modem.Store().size(); }));
        std::string transcript = TakeTranscript();
        EXPECT_EQ(3, Count(transcript, "AT+CMGL"));
        EXPECT_EQ(std::string::npos, transcript.find("ATE0"));
        EXPECT_EQ("", PollFailures());
        EXPECT_EQ(std::string::npos, Log().find("无法读取"));
    }
}

// A modem that sends a code of its own accord every few steps never falls silent for a whole
// time-out: the end of a listing in doubt, and of each message read alone, is found all the same.
TEST_F(ModemLinkTest, SteadyCodesDoNotHoldOffTheEndOfAnAnswerThatOnlySilenceEnds)
{
    Modem([](GsmModem& modem) {
        modem.SetEcho(false);
        modem.SetLengths(gsmsim::Lengths::Unknown);
    });
    ASSERT_EQ(0, m_frame->InitSmsModem());
    Modem([](GsmModem& modem) {
        modem.AddSteadyCode("+CREG: 1", Scaled(300));
        modem.StoreMessage(GsmModem::Quoted("+8613800000001"), "#A1;");
        modem.StoreMessage(GsmModem::Quoted("+8613800000001"), "#A2;");
    });
    // A listing or a reading that ran into its bound would fail the poll.
    m_frame->m_dwListingTimeMs = 10000;
    m_frame->PollSms();
    EXPECT_EQ("", PollFailures());
    EXPECT_EQ((std::vector<std::string>{ "#A1;", "#A2;" }), DispatchedMessages());
    // The poll ends once the modem confirmed each delete: it waits for that 100 idle steps (2 s
    // here), where the modem answers at once.
    EXPECT_EQ(0u, Modem([](GsmModem& modem) { return modem.Store().size(); }));
}

// A delete the modem does not confirm (refused, as by a busy SIM; unanswered, the command lost)
// leaves the message in the modem as handled: the next poll that finds it deletes it without
// handling it again. After an unanswered delete the rest wait for that poll too, whether the
// listing gives each text's length or names the messages to be read alone.
TEST_F(ModemLinkTest, AMessageWhoseDeleteIsNotConfirmedIsDeletedAgainButNotHandledAgain)
{
    int nRow = 0;
    for (gsmsim::Lengths lengths : { gsmsim::Lengths::Bytes, gsmsim::Lengths::Withheld }) {
        SCOPED_TRACE(lengths == gsmsim::Lengths::Bytes ? "lengths" : "read alone");
        ++nRow;
        Modem([&](GsmModem& modem) {
            modem.SetEcho(false);
            modem.SetLengths(lengths);
        });
        ASSERT_EQ(0, m_frame->InitSmsModem());
        Modem([](GsmModem& modem) {
            for (const char* text : { "#A1;", "#A2;", "#A3;", "#A4;" })
                modem.StoreMessage(GsmModem::Quoted("+8613800000001"), text);
            modem.AddFault(Rule("AT+CMGD=1", Fault::Error));
            modem.AddFault(Rule("AT+CMGD=3", Fault::Silence));
        });
        m_frame->m_dispatched.clear();
        TakeTranscript();
        m_frame->PollSms();
        EXPECT_EQ((std::vector<std::string>{ "#A1;", "#A2;", "#A3;", "#A4;" }), DispatchedMessages());
        std::string transcript = TakeTranscript();
        EXPECT_EQ("AT+CMGD=1\rAT+CMGD=2\rAT+CMGD=3\r", transcript.substr(transcript.find("AT+CMGD=")));
        EXPECT_TRUE(LogHas(2, "短信模块没有确认删除位置[1]的短信[ERROR]，稍后再删除"));
        EXPECT_TRUE(LogHas(2, "短信模块没有确认删除位置[3]的短信[短信模块没有应答]，稍后再删除"));
        EXPECT_EQ(2 * nRow, Count(Log(), "短信模块没有确认删除"));

        m_frame->m_dispatched.clear();
        Modem([](GsmModem& modem) { modem.StoreMessage(GsmModem::Quoted("+8613800000001"), "#A5;"); });
        m_frame->PollSms();
        EXPECT_EQ("", PollFailures());
        EXPECT_EQ((std::vector<std::string>{ "#A5;" }), DispatchedMessages());
        EXPECT_EQ(0u, Modem([](GsmModem& modem) { return modem.Store().size(); }));
        EXPECT_EQ(2 * nRow, Count(Log(), "短信模块没有确认删除"));
    }
}

// A message whose answer does not come whole waits in the modem, told once with its index and
// sender: it is read again after the others (a few times at a poll) and at every later poll,
// and once its answer comes whole it is handled, told again, and deleted. The others are handled
// at every poll meanwhile.
TEST_F(ModemLinkTest, AMessageNotReadWholeWaitsAndIsReadAgainAtEveryPollWithoutHoldingUpTheOthers)
{
    Modem([](GsmModem& modem) {
        modem.SetEcho(false);
        modem.SetLengths(gsmsim::Lengths::Unknown);
    });
    ASSERT_EQ(0, m_frame->InitSmsModem());
    Modem([](GsmModem& modem) {
        modem.StoreMessage(GsmModem::Quoted("+8613800000001"), "#A1;");
        modem.StoreMessage(GsmModem::Quoted("+8613777777777"), "at last");
        modem.StoreMessage(GsmModem::Quoted("+8613800000001"), "#A2;");
        modem.AddFault(Rule("AT+CMGR=2", Fault::CutListing, -1, 30));
    });
    const std::string waits = "短信模块中位置[2]的短信(来自[13777777777])读取时线路有干扰，该短信留在短信模块中，稍后再读";
    TakeTranscript();
    m_frame->PollSms();
    EXPECT_EQ((std::vector<std::string>{ "#A1;", "#A2;" }), DispatchedMessages());
    std::string transcript = TakeTranscript();
    size_t firstRead = transcript.find("AT+CMGR=2\r");
    EXPECT_LT(transcript.find("AT+CMGR=3\r"), transcript.find("AT+CMGR=2\r", firstRead + 1)); // the others first
    EXPECT_GE(3, Count(transcript, "AT+CMGR=2\r"));
    EXPECT_TRUE(LogHas(2, waits));

    m_frame->m_dispatched.clear();
    Modem([](GsmModem& modem) { modem.StoreMessage(GsmModem::Quoted("+8613800000001"), "#A3;"); });
    m_frame->PollSms();
    EXPECT_EQ((std::vector<std::string>{ "#A3;" }), DispatchedMessages());
    EXPECT_LE(1, Count(TakeTranscript(), "AT+CMGR=2\r"));
    EXPECT_EQ(1, Count(Log(), "读取时线路有干扰"));

    m_frame->m_dispatched.clear();
    Modem([](GsmModem& modem) { modem.ClearFaults(); });
    m_frame->PollSms();
    EXPECT_EQ((std::vector<std::string>{ "at last" }), DispatchedMessages());
    EXPECT_TRUE(LogHas(1, "短信模块中位置[2]的短信(来自[13777777777])已读出"));
    EXPECT_EQ(0u, Modem([](GsmModem& modem) { return modem.Store().size(); }));
    EXPECT_EQ("", PollFailures());
    EXPECT_EQ(std::string::npos, Log().find("无法读取"));
}

// On a modem that gives no lengths every message is read alone. On a noisy line (a code the tool
// does not know at any moment, between two lines of an answer too; junk lines in the answers;
// junk between a message's header and its text) each of eight device replies is handled exactly
// once, with its own text, and deleted only once handled; those that waited are handled within
// two polls after the line falls quiet.
TEST_F(ModemLinkTest, OnANoisyLineEveryReplyIsHandledOnceWithItsOwnTextAndNoneIsDeletedUnhandled)
{
    struct Way {
        const char* name;
        std::function<void(GsmModem&)> noise;
    } ways[] = {
        { "a code every 1.5 s", [](GsmModem& modem) { modem.AddNoiseCode("+CIEV: 2,3", Scaled(1500)); } },
        { "junk lines in the answers", [](GsmModem& modem) { modem.AddFault(Rule("AT+CMG", Fault::JunkLine, -1)); } },
        { "junk before the texts",
          [](GsmModem& modem) { modem.AddFault(Rule("AT+CMG", Fault::JunkBeforeText, -1)); } },
    };
    Modem([](GsmModem& modem) {
        modem.SetEcho(false);
        modem.SetLengths(gsmsim::Lengths::Unknown);
    });
    ASSERT_EQ(0, m_frame->InitSmsModem());
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        std::vector<std::string> replies;
        Modem([&](GsmModem& modem) {
            for (int i = 1; i <= 8; ++i) {
                replies.push_back("#n" + std::to_string(i) + "TAx:OK;");
                modem.StoreMessage(GsmModem::Quoted("+861380000000" + std::to_string(i)), replies.back());
            }
            way.noise(modem);
        });
        m_frame->m_dispatched.clear();
        m_frame->PollSms();
        m_frame->PollSms();
        Modem([](GsmModem& modem) {
            modem.ClearSteadyCodes();
            modem.ClearFaults();
        });
        m_frame->PollSms();
        m_frame->PollSms();

        std::vector<std::string> handled = DispatchedMessages();
        std::sort(handled.begin(), handled.end());
        EXPECT_EQ(replies, handled);
        std::vector<gsmsim::StoredSms> deleted = Modem([](GsmModem& modem) {
            std::vector<gsmsim::StoredSms> all = modem.Deleted();
            modem.ClearDeleted();
            return all;
        });
        EXPECT_EQ(8u, deleted.size());
        for (const gsmsim::StoredSms& sms : deleted)
            EXPECT_NE(handled.end(), std::find(handled.begin(), handled.end(), sms.text)) << sms.text;
        EXPECT_EQ(0u, Modem([](GsmModem& modem) { return modem.Store().size(); }));
        EXPECT_EQ("", PollFailures());
    }
}

} // namespace
