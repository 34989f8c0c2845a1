/*
 * Builds the console form under test on the test thread and drives it as an operator and a
 * terminal would. SetUp prepares Winsock once per process, the application, a temporary log folder
 * and a fresh settings file set to manual start. CreateConsole answers the protocol question, then
 * shows the form on a free port; StartService and StopService click the tool buttons.
 * LoginTerminal connects a DtuTerminal and waits until the memo shows its login. Tests call these
 * in that order, and the memo, list view and event panel are read back through the helpers below.
 */
#include "ConsoleFixture.h"

#include <algorithm>

#include "SettingsFile.h"
#include "components/SysUtils.h"
#include "components/TApplication.h"

void ConsoleTest::SetUp() {
    // The static lambda runs WSAStartup only for the first test in the process; every later SetUp
    // reuses its stored result.
    static const bool started = [] {
        WSADATA wsa;
        return WSAStartup(MAKEWORD(2, 2), &wsa) == 0;
    }();
    ASSERT_TRUE(started);
    PrepareApplication();
    Application->SetTitle("SABLINK");
    // Errors reported during an earlier test are cleared, because TearDown fails the test on any
    // error left in this list.
    ReportedErrors().clear();
    folder = MakeTempFolder();
    ASSERT_FALSE(folder.empty());
    // A settings file left by an earlier run is removed before the manual start mode is written,
    // so each test starts from the same settings.
    DeleteFileA(SettingsFilePath().c_str());
    WriteStartMode(StartManual);
}

void ConsoleTest::TearDown() {
    DestroyConsole();
    RemoveFolder(folder);
    DeleteFileA(SettingsFilePath().c_str());
    // Google Test builds the streamed message only when the check fails, so front() is reached
    // only when the list holds at least one error.
    EXPECT_TRUE(ReportedErrors().empty()) << ReportedErrors().front();
}

void ConsoleTest::CreateConsole(DtuProtocol wanted) {
    protocol = wanted;
    // The watch must be set before the form is built, because the form asks its protocol question
    // while it is being constructed. "Yes" selects UDP and "No" selects TCP.
    TDialogWatch question = AnswerMessageBox(wanted == DtuProtocol::Udp ? "Yes" : "No");
    form.reset(NewForm<TForm1>(nullptr));
    Form1 = form.get();
    ASSERT_TRUE(question->Seen) << "the protocol question";
    form->LogDir = folder;
    // The listen port is set after construction and before Show. FreePort is asked for a port of
    // the kind the chosen protocol uses.
    form->ListenPort = FreePort(wanted == DtuProtocol::Tcp);
    form->Show();
    // Lets the newly shown form handle its start-up messages before the test reads it.
    PumpMessages(20);
}

void ConsoleTest::DestroyConsole() {
    if (!form) return;
    // The service is closed down before the form is destroyed. The 256-byte buffer only receives
    // the library's status text, which is not read.
    if (ServiceRunning()) {
        char status[256];
        do_close_all_user(status);
        stop_gprs_server(status);
    }
    form.reset();
    // The global is cleared together with the owning pointer, so nothing reaches the destroyed
    // form through Form1.
    Form1 = nullptr;
}

void ConsoleTest::StartService() {
    ClickControl(form->ToolButton1);
    // If the service does not start, the failure message shows the memo's last line, where the
    // console writes its reports.
    ASSERT_TRUE(ServiceRunning()) << LastMemoLine();
}

void ConsoleTest::StopService() {
    TDialogWatch question = AnswerMessageBox("Yes");
    ClickControl(form->ToolButton2);
    ASSERT_TRUE(question->Seen);
    ASSERT_FALSE(ServiceRunning());
}

// The connect, login, reply and memo checks are EXPECTs, so the terminal is returned even when one
// of them fails. The reply wait lasts up to 3,000 ms.
std::unique_ptr<DtuTerminal> ConsoleTest::LoginTerminal(const std::string& id, std::uint32_t mobileAddress, std::uint16_t mobilePort) {
    auto terminal = std::make_unique<DtuTerminal>(protocol, id, mobileAddress, mobilePort);
    EXPECT_TRUE(terminal->connect("127.0.0.1", static_cast<std::uint16_t>(form->ListenPort)));
    EXPECT_TRUE(terminal->sendLogin());
    verrin::Frame reply;
    EXPECT_TRUE(terminal->receiveType(verrin::FrameType::LoginReply, reply, 3000));
    EXPECT_TRUE(PumpUntil([&] {
        const auto lines = MemoLines();
        // find(...) == 0 requires the login text at the start of a line, not merely somewhere
        // inside it.
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find("用户 ID: " + id + " 登录") == 0; });
    })) << "login of " << id << " shown";
    return terminal;
}

// Reads the event counter from Panel2's caption. A caption that is not a number gives -1.
int ConsoleTest::EventCount() const { return StrToIntDef(form->Panel2->Caption(), -1); }

void ConsoleTest::SendFromTerminal(DtuTerminal& terminal, const std::vector<std::uint8_t>& data) {
    const int before = EventCount();
    ASSERT_TRUE(terminal.sendData(data));
    // The wait ends only when the counter is exactly one above its earlier value.
    ASSERT_TRUE(PumpUntil([&] { return EventCount() == before + 1; })) << "data event counted";
}

std::vector<std::uint8_t> ConsoleTest::ReceiveHostData(DtuTerminal& terminal, DWORD timeoutMs) {
    // The console works on this very thread: keep its messages flowing while waiting.
    std::deque<std::vector<std::uint8_t>>& pending = hostData[&terminal];
    const DWORD end = GetTickCount() + timeoutMs;
    while (pending.empty()) {
        std::vector<verrin::Frame> frames;
        terminal.drain(frames);
        // Frames of any other type are drained and dropped.
        for (const verrin::Frame& frame : frames)
            if (frame.type == static_cast<std::uint8_t>(verrin::FrameType::HostData)) pending.push_back(frame.payload);
        if (!pending.empty()) break;
        // The signed difference stays correct when GetTickCount wraps. For example, end 0x10 and
        // now 0xFFFFFFF0 give 0x20, which is 32 ms left. A timeout returns an empty vector.
        if (static_cast<int>(end - GetTickCount()) <= 0) return {};
        PumpMessages(5);
    }
    std::vector<std::uint8_t> data = std::move(pending.front());
    pending.pop_front();
    return data;
}

std::vector<std::string> ConsoleTest::MemoLines() const {
    std::vector<std::string> lines;
    TStrings* memo = form->Memo1->Lines();
    for (int i = 0; i < memo->Count(); ++i) lines.push_back(memo->Get(i));
    return lines;
}

// Returns an empty string when the memo has no lines.
std::string ConsoleTest::LastMemoLine() const {
    const auto lines = MemoLines();
    return lines.empty() ? std::string() : lines.back();
}

// Matches a whole line exactly, not a part of one.
bool ConsoleTest::MemoHas(const std::string& line) const {
    const auto lines = MemoLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void ConsoleWithTerminalTest::SetUp() {
    // Each helper wrapped here stops SetUp when the helper hits a fatal assertion; an ASSERT
    // inside a helper only returns from that helper.
    ASSERT_NO_FATAL_FAILURE(ConsoleTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(CreateConsole());
    ASSERT_NO_FATAL_FAILURE(StartService());
    terminal = LoginTerminal("13800000001");
}
