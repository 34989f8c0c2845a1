// The serial bridge over a pseudo-terminal pair: the console holds one end as a COM port, the
// test the other.
#include "ConsoleFixture.h"

namespace {

using ByteList = std::vector<std::uint8_t>;

// Fixture for the serial bridge tests. SetUp skips the test when no serial pair exists. Otherwise
// it keeps the test's end open in peer and gives the console the other end's port number, with the
// service running and one terminal logged in.
class SerialBridge : public ConsoleTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ConsoleTest::SetUp());
        // FirstSerialPair fills both port numbers. Without a pair there is nothing to bridge, so
        // the test is skipped rather than failed.
        if (!FirstSerialPair(consolePort, testPort)) GTEST_SKIP() << "no serial pair (run with --serial 1)";
        const std::string name = "\\\\.\\COM" + std::to_string(testPort);
        // Share mode 0 opens the port exclusively, and flags 0 make reads and writes synchronous.
        peer = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(peer, INVALID_HANDLE_VALUE);
        // A read interval of MAXDWORD with both read totals 0 makes ReadFile return at once with
        // whatever is queued, possibly nothing. Writes give up after 1000 ms.
        COMMTIMEOUTS timeouts{MAXDWORD, 0, 0, 0, 1000};
        SetCommTimeouts(peer, &timeouts);
        ASSERT_NO_FATAL_FAILURE(CreateConsole());
        // Only the port number is set here. Nothing opens the console's side until a test ticks
        // CheckBox3.
        form->ComPortNo = consolePort;
        StartService();
        terminal = LoginTerminal("13800000001");
        // Edit2 holds the logged-in terminal's number. The memo line after a send from the port
        // ends with this number.
        form->Edit2->SetText("13800000001");
    }

    void TearDown() override {
        // The console is torn down before the peer handle is closed.
        ConsoleTest::TearDown();
        if (peer != INVALID_HANDLE_VALUE) CloseHandle(peer);
    }

    void OpenBridge() {
        // Ticking CheckBox3 opens the port. On failure the last memo line explains why.
        ClickControl(form->CheckBox3);
        ASSERT_EQ(form->ComOpen, 1) << LastMemoLine();
    }

    // What reaches the test's end of the pair within the time.
    ByteList ReadPeer(std::size_t wanted, int timeoutMs = 2000) {
        ByteList bytes;
        const DWORD end = GetTickCount() + static_cast<DWORD>(timeoutMs);
        // The subtraction is unsigned and then cast to int, so it still works when the tick count
        // wraps. For example, end = 5 and now = 0xFFFFFFF0 give 21 ms left. The loop may return
        // more than wanted, or fewer if the time runs out.
        while (bytes.size() < wanted && static_cast<int>(end - GetTickCount()) > 0) {
            std::uint8_t buffer[2048];
            DWORD read = 0;
            // With the timeouts above, an empty read returns at once. Pumping messages for 10 ms
            // then lets the console's timer and socket work run on this thread.
            if (ReadFile(peer, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.insert(bytes.end(), buffer, buffer + read);
            else PumpMessages(10);
        }
        return bytes;
    }

    void WritePeer(const ByteList& bytes) {
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(peer, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
        ASSERT_EQ(written, bytes.size());
    }

    DWORD QueuedAtConsole() {
        DWORD errors = 0;
        COMSTAT status{};
        // ClearCommError reports through COMSTAT how many bytes the driver holds that the console
        // has not yet read.
        ClearCommError(form->ComHandle, &errors, &status);
        return status.cbInQue;
    }

    int consolePort = 0;
    int testPort = 0;
    HANDLE peer = INVALID_HANDLE_VALUE;
    std::unique_ptr<DtuTerminal> terminal;
};

}  // namespace

TEST_F(SerialBridge, OpeningTakesThePortAndLocksTheSendControls) {
    form->BaudRate = 9600;
    form->DataBits = 5;
    form->Parity = ODDPARITY;
    form->StopBits = ONESTOPBIT;
    ClickControl(form->RadioButton1);
    OpenBridge();
    EXPECT_EQ(LastMemoLine(), "串口已打开。");
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    ASSERT_TRUE(GetCommState(form->ComHandle, &dcb));
    // A pseudo-terminal keeps the speed; byte size and parity it does not report back.
    EXPECT_EQ(dcb.BaudRate, 9600u);
    EXPECT_FALSE(form->N9->Enabled());
    EXPECT_TRUE(form->RadioButton2->Checked()) << "text is chosen";
    EXPECT_FALSE(form->RadioButton1->Enabled());
    EXPECT_FALSE(form->Edit1->Enabled());
    EXPECT_FALSE(form->BtnSend->Enabled());
    // While the port is open, Timer2 polls it every 100 ms.
    EXPECT_TRUE(form->Timer2->Enabled());
    EXPECT_EQ(form->Timer2->Interval(), 100u);

    ClickControl(form->CheckBox3);
    EXPECT_EQ(LastMemoLine(), "串口已关闭。");
    EXPECT_EQ(form->ComOpen, 0);
    EXPECT_TRUE(form->N9->Enabled());
    EXPECT_TRUE(form->RadioButton1->Enabled());
    EXPECT_TRUE(form->Edit1->Enabled());
    EXPECT_TRUE(form->BtnSend->Enabled());
    EXPECT_FALSE(form->Timer2->Enabled());
}

TEST_F(SerialBridge, ReceivedDataGoesOutOfThePortWhateverIsShown) {
    OpenBridge();
    SendFromTerminal(*terminal, Bytes("to the port"));
    EXPECT_EQ(ReadPeer(11), Bytes("to the port"));
    // N13 turns the display off. The second send checks that forwarding does not depend on it.
    ChooseMenuItem(form.get(), form->N13);
    SendFromTerminal(*terminal, {0x00, 0x01, 0xFE});
    EXPECT_EQ(ReadPeer(3), (ByteList{0x00, 0x01, 0xFE})) << "forwarded with the display off";
}

TEST_F(SerialBridge, BytesAtThePortGoToTheTerminalAtMost1024APoll) {
    OpenBridge();
    // Stopping the poll lets all 1500 bytes queue first, so the split into chunks is decided by
    // the 1024 limit alone and not by arrival timing.
    form->Timer2->SetEnabled(false);
    ByteList input(1500);
    // i * 7 is cut to one byte, so values repeat and include NUL. For example, i = 37 gives 259,
    // which is stored as 3.
    for (std::size_t i = 0; i < input.size(); ++i) input[i] = static_cast<std::uint8_t>(i * 7);  // NULs and all
    WritePeer(input);
    ASSERT_TRUE(PumpUntil([&] { return QueuedAtConsole() == 1500; })) << QueuedAtConsole();
    form->Timer2->SetEnabled(true);

    const ByteList first = ReceiveHostData(*terminal);
    // 1500 bytes arrive as 1024 and then 476, one chunk per poll.
    const ByteList second = ReceiveHostData(*terminal);
    EXPECT_EQ(first, ByteList(input.begin(), input.begin() + 1024));
    EXPECT_EQ(second, ByteList(input.begin() + 1024, input.end()));
    PumpUntil([&] { return form->SendCount == 2; });
    EXPECT_EQ(form->SendCount, 2);
    EXPECT_EQ(form->Edit1->Text(), "从串口发送数据：");
    EXPECT_EQ(LastMemoLine().find("发送数据："), 0u);
    EXPECT_NE(LastMemoLine().find(" 至：13800000001"), std::string::npos);
}

TEST_F(SerialBridge, APortThatCannotBeOpenedIsReportedAndTheBoxUnticked) {
    form->ComPortNo = 99;
    ClickControl(form->CheckBox3);
    const auto lines = MemoLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "打开串口失败。");
    EXPECT_EQ(lines.back(), "串口已关闭。");
    EXPECT_FALSE(form->CheckBox3->Checked());
    EXPECT_EQ(form->ComOpen, 0);
    EXPECT_TRUE(form->BtnSend->Enabled());
}

TEST_F(SerialBridge, LineSettingsTheDriverRefusesCloseThePortAndNothingTouchesIt) {
    // The driver refuses 9 data bits. The box stays ticked, but the port is closed and its handle
    // reset, so forwarding does nothing.
    form->DataBits = 9;
    ClickControl(form->CheckBox3);
    EXPECT_EQ(LastMemoLine(), "设置串口属性时出错。");
    EXPECT_TRUE(form->CheckBox3->Checked());
    EXPECT_EQ(form->ComOpen, 0);
    EXPECT_EQ(form->ComHandle, INVALID_HANDLE_VALUE);
    SendFromTerminal(*terminal, Bytes("nowhere"));
    EXPECT_TRUE(ReadPeer(1, 300).empty());

    // Unticking the box from this state still reports the close. A valid setting then opens
    // normally.
    ClickControl(form->CheckBox3);
    EXPECT_EQ(LastMemoLine(), "串口已关闭。");
    form->DataBits = 8;
    OpenBridge();
}

TEST_F(SerialBridge, AfterTheServiceStopsTheClosedHandleIsNeverUsed) {
    OpenBridge();
    // Stopping the service closes the port handle while ComOpen and the box stay set.
    StopService();
    EXPECT_EQ(form->ComOpen, 1) << "the box and its state stay";
    EXPECT_TRUE(form->CheckBox3->Checked());
    EXPECT_EQ(form->ComHandle, INVALID_HANDLE_VALUE);

    // Another handle may now have the old value; the bridge must leave it alone.
    StartService();
    terminal = LoginTerminal("13800000001");
    SendFromTerminal(*terminal, Bytes("after the stop"));
    EXPECT_TRUE(ReadPeer(1, 300).empty());
    WritePeer(Bytes("from the port"));
    EXPECT_TRUE(ReceiveHostData(*terminal, 400).empty());

    // Untick and tick again to reopen the port with a fresh handle.
    ClickControl(form->CheckBox3);
    EXPECT_EQ(form->ComOpen, 0);
    OpenBridge();
    PumpMessages(150);
    SendFromTerminal(*terminal, Bytes("open again"));
    const ByteList got = ReadPeer(10);
    const std::string text(got.begin(), got.end());
    // find is used rather than equality, so any other bytes arriving ahead of the text are
    // accepted.
    EXPECT_NE(text.find("open again"), std::string::npos) << text;
}
