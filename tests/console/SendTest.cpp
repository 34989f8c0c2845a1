// Sending to a terminal (text, hex, bad hex, nothing, on a timer), detaching, the port prompt,
// always-on-top, stopping and closing with their questions.
#include "ConsoleFixture.h"

#include <commctrl.h>

namespace {

class Sending : public ConsoleWithTerminalTest {
protected:
    // The logged-in terminal is chosen as the target for every send.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ConsoleWithTerminalTest::SetUp());
        form->Edit2->SetText("13800000001");
    }

    void Send(const std::string& text, bool hex) {
        // RadioButton1 selects hex input and RadioButton2 selects text.
        ClickControl(hex ? form->RadioButton1 : form->RadioButton2);
        form->Edit1->SetText(text);
        ClickControl(form->BtnSend);
    }

    // True when the terminal got no host data for a while.
    bool NothingArrives() { return ReceiveHostData(*terminal, 300).empty(); }
};

using ByteList = std::vector<std::uint8_t>;

// Counts every visible message form and always returns TRUE, so enumeration goes on over all the
// thread's windows.
BOOL CALLBACK CountNotice(HWND window, LPARAM count) {
    if (WindowClassOf(window) == "TMessageForm" && IsWindowVisible(window)) ++*reinterpret_cast<int*>(count);
    return TRUE;
}

}  // namespace

TEST_F(Sending, TextGoesToTheTerminalAndIsNotedAndCounted) {
    Send("hello 终端", false);
    EXPECT_EQ(ReceiveHostData(*terminal), Bytes("hello 终端"));
    EXPECT_EQ(LastMemoLine(), "发送数据：hello 终端 至：13800000001");
    EXPECT_EQ(form->SendCount, 1);
    // The label shows the same count as SendCount.
    EXPECT_EQ(form->LabelSendCount->Caption(), "Send: 1");
}

TEST_F(Sending, HexTakesPairsOfDigitsAndDropsAnOddLastOne) {
    // Either case of hex digit is accepted: "0a1B" gives 0x0A 0x1B.
    Send("0a1B", true);
    EXPECT_EQ(ReceiveHostData(*terminal), (ByteList{0x0A, 0x1B}));
    EXPECT_EQ(LastMemoLine(), "发送数据：0a1B 至：13800000001");
    // "0102A" has five digits; the unpaired last one is dropped.
    Send("0102A", true);
    EXPECT_EQ(ReceiveHostData(*terminal), (ByteList{0x01, 0x02}));
    EXPECT_EQ(LastMemoLine(), "发送数据：0102 至：13800000001") << "the memo shows what went, not the odd digit";
    EXPECT_EQ(form->SendCount, 2);
}

// One send carries at most 1,024 bytes: a longer text goes as far as its last whole character
// within them, and the memo line shows what went. Hex alike, by pairs of digits.
TEST_F(Sending, DataLongerThanOneSendIsCutWhereACharacterEndsAndTheMemoSaysWhatWent) {
    std::string text;
    // 600 characters of two bytes each give 1,200 bytes, so the first send carries 1,024 bytes,
    // which is 512 characters.
    for (int i = 0; i < 600; ++i) text += "你";  // two bytes each: 1,200 bytes
    Send(text, false);
    const std::string sent = text.substr(0, 1024);
    EXPECT_EQ(ReceiveHostData(*terminal), Bytes(sent));
    EXPECT_TRUE(LastMemoLine() == "发送数据：" + sent + " 至：13800000001");

    // One byte plus 511 characters makes 1,023 bytes. The next character would need bytes 1,024
    // and 1,025, so the send stops at 1,023 bytes.
    Send("a" + text, false);
    EXPECT_EQ(ReceiveHostData(*terminal), Bytes("a" + text.substr(0, 1022))) << "no half of a character goes";
    EXPECT_TRUE(LastMemoLine() == "发送数据：a" + text.substr(0, 1022) + " 至：13800000001");

    std::string digits;
    // 1,030 pairs are 2,060 digits; only the first 2,048, which is 1,024 bytes, are sent and
    // shown.
    for (int i = 0; i < 1030; ++i) digits += "7e";
    Send(digits, true);
    EXPECT_EQ(ReceiveHostData(*terminal), ByteList(1024, 0x7E));
    EXPECT_TRUE(LastMemoLine() == "发送数据：" + digits.substr(0, 2048) + " 至：13800000001");
    EXPECT_EQ(form->SendCount, 3);
}

TEST_F(Sending, ABadHexCharacterIsReportedWithItsPositionAndNothingIsSent) {
    const std::size_t lines = MemoLines().size();
    TDialogWatch notice = AnswerMessageBox("OK");
    Send("0g", true);
    ASSERT_TRUE(notice->Seen);
    EXPECT_EQ(notice->Caption, "SABLINK");
    // The position counts from 1: 'g' is the second character.
    EXPECT_EQ(notice->Text, "数据字符错误，位置:2\r数据字符应为：0~9、a~f、A~F");
    EXPECT_TRUE(NothingArrives());
    EXPECT_EQ(MemoLines().size(), lines) << "no memo line";
    EXPECT_EQ(form->SendCount, 0);

    notice = AnswerMessageBox("OK");
    Send("0a 1b", true);
    // In "0a 1b" the blank is the third character and is reported like any other bad character.
    EXPECT_NE(notice->Text.find("位置:3"), std::string::npos) << "blanks are not allowed";
}

TEST_F(Sending, EmptyDataAddsTheMemoLineOnlyAndNoTerminalSendsNothing) {
    Send("", false);
    // Empty data still writes a memo line, with nothing between the two labels, but nothing is
    // sent and nothing is counted.
    EXPECT_EQ(LastMemoLine(), "发送数据： 至：13800000001");
    EXPECT_TRUE(NothingArrives());
    EXPECT_EQ(form->SendCount, 0);

    const std::size_t lines = MemoLines().size();
    form->Edit2->SetText("");
    Send("lost", false);
    EXPECT_EQ(MemoLines().size(), lines) << "without a terminal nothing happens";
    EXPECT_TRUE(NothingArrives());
}

TEST_F(Sending, ClickingARowChoosesItsTerminal) {
    form->Edit2->SetText("");
    // LVIR_BOUNDS goes in left before the request, as LVM_GETITEMRECT expects.
    RECT row{LVIR_BOUNDS, 0, 0, 0};
    SendMessageA(form->ListView1->Handle(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    // The click point is 20 pixels inside the first row, halfway down it.
    const LPARAM at = MAKELPARAM(row.left + 20, (row.top + row.bottom) / 2);
    PostMessageA(form->ListView1->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(form->ListView1->Handle(), WM_LBUTTONUP, 0, at);
    EXPECT_TRUE(PumpUntil([&] { return form->Edit2->Text() == "13800000001"; }));
}

TEST_F(Sending, AutoSendRepeatsAtTheTypedInterval) {
    // A posted WM_CHAR reaches the edit as typing does. The letter is refused and the default 1000
    // remains.
    PostMessageA(form->EditInterval->Handle(), WM_CHAR, 'x', 0);
    PumpMessages(20);
    EXPECT_EQ(form->EditInterval->Text(), "1000") << "only digits may be typed";
    form->EditInterval->SetText("150");
    // Setting the text changes the timer interval at once.
    EXPECT_EQ(form->TimerAutoSend->Interval(), 150u);

    form->Edit1->SetText("tick");
    ClickControl(form->CheckBoxAutoSend);
    EXPECT_TRUE(form->TimerAutoSend->Enabled());
    const DWORD start = GetTickCount();
    int received = 0;
    while (received < 4 && GetTickCount() - start < 3000) {
        PumpMessages(20);
        std::vector<verrin::Frame> frames;
        terminal->drain(frames);
        for (const auto& f : frames)
            if (f.type == static_cast<std::uint8_t>(verrin::FrameType::HostData) && f.payload == Bytes("tick")) ++received;
    }
    // The terminal's frames are read in batches: a slow round of the loop may bring two at once.
    EXPECT_GE(received, 4);
    // Four sends need at least three full intervals between the first and the last: 3 × 150 = 450
    // ms.
    EXPECT_GE(GetTickCount() - start, 3 * 150u) << "no faster than the interval";
    ClickControl(form->CheckBoxAutoSend);
    EXPECT_FALSE(form->TimerAutoSend->Enabled());
}

TEST_F(Sending, DetachingClosesTheTerminalAndRebuildsTheList) {
    ASSERT_EQ(form->ListView1->Items()->Count(), 1);
    ClickControl(form->ToolButton3);
    verrin::Frame close;
    ASSERT_TRUE(terminal->receiveType(verrin::FrameType::Close, close, 2000));
    // The Close frame carries 1 when the host detached the terminal.
    EXPECT_EQ(close.payload, (ByteList{1})) << "detached by the host";
    EXPECT_EQ(form->ListView1->Items()->Count(), 0);
}

TEST_F(Sending, ThePortPromptTakesAnIntegerAndAsksOnceMoreAfterAnythingElse) {
    const int port = form->ListenPort;
    TDialogWatch prompt = AnswerInputBox("6001");
    ChooseMenuItem(form.get(), form->IP1);
    ASSERT_TRUE(prompt->Seen);
    EXPECT_EQ(prompt->Caption, "端口设置");
    // The prompt offers the current port as its starting text.
    EXPECT_EQ(prompt->Text, std::to_string(port)) << "the current port is offered";
    EXPECT_EQ(form->ListenPort, 6001);

    prompt = AnswerInputBox("abc");
    TDialogWatch again;
    // The second answer is prepared shortly after the menu opens the first prompt, so it is ready
    // for the repeated prompt.
    RunLater([&] { again = AnswerInputBox("6002"); }, 1);
    ChooseMenuItem(form.get(), form->IP1);
    EXPECT_EQ(form->ListenPort, 6002);
    EXPECT_TRUE(MemoHas("端口号输入有误。"));

    prompt = AnswerInputBox("x");
    RunLater([&] { again = AnswerInputBox("y"); }, 1);
    ChooseMenuItem(form.get(), form->IP1);
    // After a second wrong answer no third prompt is shown and the port keeps 6002.
    EXPECT_EQ(form->ListenPort, 6002) << "two wrong answers leave the port";
}

TEST_F(Sending, AlwaysOnTopTogglesWhileTheServiceIsStopped) {
    StopService();
    // The item must be enabled here; it is enabled while the service is stopped.
    ASSERT_TRUE(form->T1->Enabled());
    ChooseMenuItem(form.get(), form->T1);
    EXPECT_TRUE(form->T1->Checked());
    EXPECT_EQ(form->FormStyle(), fsStayOnTop);
    EXPECT_TRUE(GetWindowLongA(form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    ChooseMenuItem(form.get(), form->T1);
    EXPECT_FALSE(form->T1->Checked());
    EXPECT_EQ(form->FormStyle(), fsNormal);
    EXPECT_FALSE(GetWindowLongA(form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    // After the style change the window still shows and keeps the form's main menu.
    EXPECT_EQ(GetMenu(form->Handle()), form->MainMenu1->Handle());
    // The service started afterwards reaches the window as it is now.
    StartService();
    auto again = LoginTerminal("13800000002");
    // One row: the first terminal was detached by StopService, so only the new login is listed.
    EXPECT_EQ(form->ListView1->Items()->Count(), 1);
}

TEST_F(Sending, StoppingAsksFirstThenDetachesEveryoneAndStops) {
    // Answering "No" must leave the service running.
    TDialogWatch question = AnswerMessageBox("No");
    ClickControl(form->ToolButton2);
    ASSERT_TRUE(question->Seen);
    EXPECT_EQ(question->Text, "确定要停止服务吗？");
    EXPECT_TRUE(ServiceRunning());

    StopService();
    const auto lines = MemoLines();
    ASSERT_GE(lines.size(), 2u);
    // The two last memo lines report that all terminals were detached and that the service
    // stopped.
    EXPECT_EQ(lines[lines.size() - 2].find("已分离全部终端"), 0u);
    EXPECT_EQ(lines.back().find("GPRS/CDMA 服务已停止"), 0u);
    verrin::Frame close;
    ASSERT_TRUE(terminal->receiveType(verrin::FrameType::Close, close, 2000));
    EXPECT_EQ(form->ListView1->Items()->Count(), 0);
    EXPECT_TRUE(form->ToolButton1->Enabled());
    EXPECT_TRUE(form->N2->Enabled());
    EXPECT_FALSE(form->N3->Enabled());
    EXPECT_FALSE(form->ToolButton3->Enabled());
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_TRUE(form->T1->Enabled());
    EXPECT_EQ((*form->StatusBar1->Panels())[1]->Text(), "服务停止");
    StartService();
}

TEST_F(Sending, ClosingAsksAndNoAtTheStopQuestionLeavesTheServiceRunning) {
    TDialogWatch question = AnswerMessageBox("No");
    PostMessageA(form->Handle(), WM_CLOSE, 0, 0);
    PumpUntil([&] { return question->Seen; });
    PumpMessages(50);
    EXPECT_EQ(question->Text, "确定要退出吗？");
    EXPECT_TRUE(IsWindowVisible(form->Handle())) << "No keeps the window";

    TDialogWatch exit = AnswerMessageBox("Yes");
    // The stop question follows the exit question, so its answer is prepared just after the first
    // one.
    TDialogWatch stop;
    RunLater([&] { stop = AnswerMessageBox("No"); }, 1);
    PostMessageA(form->Handle(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return stop && stop->Seen; }));
    PumpMessages(50);
    EXPECT_EQ(stop->Text, "确定要停止服务吗？");
    EXPECT_FALSE(IsWindowVisible(form->Handle())) << "the form closes";
    EXPECT_TRUE(ServiceRunning());
    // The library calls still answer after the form has closed.
    EXPECT_EQ(get_user_at(0, nullptr), -2) << "the library still serves";
    EXPECT_GT(get_max_user_amount(), 0);
}

TEST_F(Sending, ClosingWithYesTwiceStopsTheService) {
    TDialogWatch exit = AnswerMessageBox("Yes");
    TDialogWatch stop;
    RunLater([&] { stop = AnswerMessageBox("Yes"); }, 1);
    PostMessageA(form->Handle(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return stop && stop->Seen && !IsWindowVisible(form->Handle()); }));
    EXPECT_FALSE(ServiceRunning());
    // Once the service has stopped, the library's user capacity reads 0.
    EXPECT_EQ(get_max_user_amount(), 0);
}

TEST_F(Sending, BadHexOnAutoSendShowsOneNoticeAndStopsAutoSend) {
    // A 20 ms timer ticks about twenty times while the first notice stays open for 400 ms.
    form->EditInterval->SetText("20");
    ClickControl(form->RadioButton1);
    form->Edit1->SetText("0z");
    // The notice stays open long enough for many ticks of the timer; then every notice open is
    // counted before the first is answered.
    int noticesOpen = 0;
    // When the first notice shows, every open notice is counted 400 ms later, and then the first
    // one is closed.
    WhenShown("TMessageForm", [&](HWND first, TDialogSeen&) {
        RunLater([&, first] {
            EnumThreadWindows(GetCurrentThreadId(), CountNotice, reinterpret_cast<LPARAM>(&noticesOpen));
            PostMessageA(first, WM_CLOSE, 0, 0);
        }, 400);
    });
    ClickControl(form->CheckBoxAutoSend);
    ASSERT_TRUE(PumpUntil([&] { return noticesOpen > 0 && !FindThreadWindow("TMessageForm"); }));
    EXPECT_EQ(noticesOpen, 1);
    EXPECT_FALSE(form->CheckBoxAutoSend->Checked()) << "auto-send stopped with the notice";
    EXPECT_FALSE(form->TimerAutoSend->Enabled());
    // A further pump shows that no notice follows the first one.
    PumpMessages(100);
    EXPECT_EQ(FindThreadWindow("TMessageForm"), nullptr) << "no notice after it";
    EXPECT_TRUE(NothingArrives());
    EXPECT_EQ(form->SendCount, 0);
}
