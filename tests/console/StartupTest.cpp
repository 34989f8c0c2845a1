// Start-up: the protocol question, the start mode from the settings file, starting the service.
#include "ConsoleFixture.h"

#include "SettingsFile.h"
#include "components/TForm.h"
#include "fmBootSetting.h"

namespace {

// Compares the last tail.size() characters; the size check comes first so that the start offset
// cannot wrap below zero when the text is shorter. For example, text "TCP" with tail " - TCP"
// gives false without any compare.
bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Reads the second status bar panel (index 1), which is where the service state text appears.
std::string StatusText(TForm1* form) { return (*form->StatusBar1->Panels())[1]->Text(); }

}  // namespace

using Startup = ConsoleTest;

TEST_F(Startup, TheProtocolQuestionIsAskedAndYesServesUdp) {
    // The answer is armed before the form is built, because the question box appears while the
    // form is being constructed; the watch keeps the box's caption and text.
    TDialogWatch question = AnswerMessageBox("Yes");
    form.reset(NewForm<TForm1>(nullptr));
    Form1 = form.get();
    ASSERT_TRUE(question->Seen);
    EXPECT_EQ(question->Caption, "确认");
    EXPECT_EQ(question->Text, "是否以 UDP 协议启动服务程序？\r\r是 = UDP, 否 = TCP");
    EXPECT_EQ(form->Protocol, 0);
    EXPECT_EQ(form->Caption(), "GPRS/CDMA 数据中心演示程序2009-1-6 - UDP");
}

TEST_F(Startup, NoServesTcpAndTerminalsThenComeOverTcp) {
    // Protocol 1 here stands for TCP, against 0 for UDP in the test above. The login and send then
    // prove that the service listens on the chosen transport.
    CreateConsole(DtuProtocol::Tcp);
    EXPECT_EQ(form->Protocol, 1);
    EXPECT_TRUE(EndsWith(form->Caption(), " - TCP")) << form->Caption();
    StartService();
    auto terminal = LoginTerminal("13900000001");
    SendFromTerminal(*terminal, Bytes("over tcp"));
    EXPECT_EQ(LastMemoLine(), "接收的数据: over tcp");
}

TEST_F(Startup, ManualStartWaitsForTheStartButton) {
    // Before a start, only the start controls (ToolButton1, N2) are enabled and the controls N3
    // and ToolButton3 are not; starting swaps the two sets.
    CreateConsole();
    EXPECT_FALSE(ServiceRunning());
    EXPECT_TRUE(form->ToolButton1->Enabled());
    EXPECT_TRUE(form->N2->Enabled());
    EXPECT_FALSE(form->N3->Enabled());
    EXPECT_FALSE(form->ToolButton3->Enabled());
    EXPECT_TRUE(MemoLines().empty());

    StartService();
    // Comparing the find result with 0 checks only a prefix, so the library may add more text
    // after the fixed start text.
    EXPECT_EQ(LastMemoLine().find("GPRS/CDMA 服务已启动"), 0u) << "the library's status text";
    EXPECT_FALSE(form->ToolButton1->Enabled());
    EXPECT_FALSE(form->N2->Enabled());
    EXPECT_TRUE(form->N3->Enabled());
    EXPECT_TRUE(form->ToolButton3->Enabled());
    EXPECT_FALSE(form->T1->Enabled()) << "always-on-top is locked while the library holds the window";
    EXPECT_TRUE(form->Timer1->Enabled());
    EXPECT_EQ(StatusText(form.get()), "服务运行");
    // The counters shown in Panel2 and LabelSendCount begin at 0 once the service runs.
    EXPECT_EQ(form->Panel2->Caption(), "0");
    EXPECT_EQ(form->LabelSendCount->Caption(), "发送计数: 0");
}

TEST_F(Startup, AutomaticStartServesAsSoonAsTheFormIsShown) {
    // The mode is written to the settings file before the console is created, because it is read
    // when the form is shown; StartAutomatic shows up on the form as StartMode 1.
    WriteStartMode(StartAutomatic);
    CreateConsole();
    EXPECT_EQ(form->StartMode, 1);
    EXPECT_TRUE(ServiceRunning());
    auto terminal = LoginTerminal("13900000002");
    EXPECT_EQ(form->ListView1->Items()->Count(), 1);
}

TEST_F(Startup, APortThatIsTakenIsNamedAndLeavesTheServiceStoppedAndReadyToRetry) {
    CreateConsole();
    // A UDP socket bound to the console's own listen port makes the service's bind fail. It is
    // closed only after the click, so the failure is certain.
    SOCKET blocker = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(form->ListenPort));
    ASSERT_EQ(bind(blocker, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ClickControl(form->ToolButton1);
    closesocket(blocker);
    const std::vector<std::string> lines = MemoLines();
    // A failed start writes two memo lines, the console's line and then the library's reason, so
    // at least two must exist.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "启动 GPRS/CDMA 服务失败。");
    // Then the library's own reason, as its text follows a start that succeeds.
    const std::string reason = "UDP 端口 " + std::to_string(form->ListenPort) + " 绑定失败：端口已被占用（错误 10048）。";
    EXPECT_EQ(lines.back(), reason);
    EXPECT_FALSE(ServiceRunning());
    EXPECT_TRUE(form->ToolButton1->Enabled());
    // Starting again once the blocker is closed shows that the stopped state can be retried
    // without recreating the console.
    StartService();
}

TEST_F(Startup, TheStartModeDialogStoresTheModeAndTheNextStartFollowsIt) {
    CreateConsole();
    // WhenFormShown runs the lambda once a TFStart window appears; RadioButton2 with Button1 (OK)
    // picks the automatic mode.
    TDialogWatch dialog = WhenFormShown<TFStart>("TFStart", [](TFStart* d) {
        EXPECT_TRUE(d->RadioButton1->Checked()) << "opens on the stored manual mode";
        EXPECT_EQ(d->Caption(), "启动设置");
        ClickControl(d->RadioButton2);
        ClickControl(d->Button1);
    });
    ChooseMenuItem(form.get(), form->N14);
    ASSERT_TRUE(dialog->Seen);
    EXPECT_EQ(form->StartMode, 1);
    char value[16] = {0};
    // The key m_iStartType in the SYSTEM section is read straight from the file, to show that the
    // choice reached disk and not only the form.
    GetPrivateProfileStringA("SYSTEM", "m_iStartType", "", value, sizeof value, SettingsFilePath().c_str());
    EXPECT_STREQ(value, "1");
    EXPECT_FALSE(ServiceRunning()) << "it takes effect at the next start";

    DestroyConsole();
    // Only a new console reads the file again; with 1 stored, it starts serving by itself.
    CreateConsole();
    EXPECT_TRUE(ServiceRunning());

    dialog = WhenFormShown<TFStart>("TFStart", [](TFStart* d) {
        EXPECT_TRUE(d->RadioButton2->Checked());
        ClickControl(d->RadioButton1);
        ClickControl(d->Button2);
    });
    ChooseMenuItem(form.get(), form->N14);
    EXPECT_EQ(form->StartMode, 1) << "Cancel changes nothing";
    dialog = WhenFormShown<TFStart>("TFStart", [](TFStart* d) {
        ClickControl(d->RadioButton1);
        ClickControl(d->Button1);
    });
    ChooseMenuItem(form.get(), form->N14);
    // Manual is stored as 2, while the form's automatic value and stored automatic value are both
    // 1.
    EXPECT_EQ(ReadStartMode(), 2);
    DestroyConsole();
    CreateConsole();
    EXPECT_FALSE(ServiceRunning());
}

TEST_F(Startup, AStartModeThatCannotBeStoredIsSaidAndTheDialogStaysOpen) {
    CreateConsole();
    // A folder where the settings file should be: it cannot be written.
    DeleteFileA(SettingsFilePath().c_str());
    // A directory at the settings file's path makes any write to that file fail.
    ASSERT_TRUE(CreateDirectoryA(SettingsFilePath().c_str(), nullptr));
    TDialogWatch error;
    bool stillOpen = false;
    TDialogWatch dialog = WhenFormShown<TFStart>("TFStart", [&](TFStart* d) {
        ClickControl(d->RadioButton2);
        // The error answer is armed inside the dialog callback, just before OK, because the box
        // appears only from that click.
        error = AnswerMessageBox("OK");
        ClickControl(d->Button1);
        // This is checked after OK and before Cancel: had OK closed the dialog, the window would
        // already be gone.
        stillOpen = FindThreadWindow("TFStart") != nullptr;
        ClickControl(d->Button2);
    });
    ChooseMenuItem(form.get(), form->N14);
    // The directory is removed before the asserts, so that a failing assert does not leave it in
    // place for later tests.
    RemoveDirectoryA(SettingsFilePath().c_str());
    ASSERT_TRUE(dialog->Seen);
    ASSERT_TRUE(error && error->Seen) << "the user is told";
    EXPECT_EQ(error->Caption, "错误");
    EXPECT_NE(error->Text.find(SettingsFilePath()), std::string::npos) << error->Text;
    EXPECT_TRUE(stillOpen) << "the dialog did not close as if it had stored the choice";
    EXPECT_EQ(form->StartMode, StartManual) << "the choice not stored is not taken";
}
