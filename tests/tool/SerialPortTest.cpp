// The serial port on a pseudo-terminal pair, with a plain blocking peer on the far end.
#include <gtest/gtest.h>

#include "ProcessCounts.h"
#include "SerialPort.h"
#include "TestSupport.h"
#include "ToolTestSupport.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The owner window: records every message of the port.
class CPortOwner : public CWnd {
public:
    std::vector<Note> m_notes;

    std::vector<Note> Take(UINT message) const { return NotesOf(m_notes, message); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_SERIAL_BREAK && message <= WM_SERIAL_FLAGCHAR) {
            m_notes.push_back({ message, wParam, lParam });
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The far end of the pair: blocking I/O that returns at once with whatever has arrived.
class Peer {
public:
    explicit Peer(int nPort)
    {
        m_hPort = ::CreateFileA(("\\\\.\\COM" + std::to_string(nPort)).c_str(), GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING, 0, NULL);
        COMMTIMEOUTS timeouts = { MAXDWORD, 0, 0, 0, 5000 };
        ::SetCommTimeouts(m_hPort, &timeouts);
    }
    ~Peer() { ::CloseHandle(m_hPort); }
    bool IsOpen() const { return m_hPort != INVALID_HANDLE_VALUE; }

    void Write(const std::string& bytes)
    {
        DWORD dwWritten = 0;
        ASSERT_TRUE(::WriteFile(m_hPort, bytes.data(), (DWORD)bytes.size(), &dwWritten, NULL));
        ASSERT_EQ(bytes.size(), dwWritten);
    }

    // Everything that arrives until n bytes are in or the time is up.
    std::string Read(size_t n, DWORD dwTimeout = 5000)
    {
        std::string bytes;
        PumpUntil(
            [&] {
                char chunk[4096];
                DWORD dwRead = 0;
                ::ReadFile(m_hPort, chunk, (DWORD)std::min(sizeof chunk, n - bytes.size()), &dwRead, NULL);
                bytes.append(chunk, dwRead);
                return bytes.size() >= n;
            },
            dwTimeout);
        return bytes;
    }

    // Reads and drops whatever arrives until the marker has come, or the time is up (false).
    bool SkipThrough(const std::string& marker, DWORD dwTimeout)
    {
        std::string seen;
        return PumpUntil(
            [&] {
                char chunk[4096];
                DWORD dwRead = 0;
                ::ReadFile(m_hPort, chunk, sizeof chunk, &dwRead, NULL);
                seen.append(chunk, dwRead);
                return seen.find(marker) != std::string::npos;
            },
            dwTimeout);
    }

private:
    HANDLE m_hPort;
};

// Holds this thread up, without running its messages, until the port has posted that its read
// buffer is full (the notice is taken out of the queue) or the time is up.
bool HoldUntilBufferFullNotice(HWND hOwner, DWORD dwTimeout, MSG* pNotice = nullptr)
{
    DWORD dwStart = ::GetTickCount();
    MSG msg;
    while (!::PeekMessageA(pNotice != nullptr ? pNotice : &msg, hOwner, WM_SERIAL_BUFFER_FULL, WM_SERIAL_BUFFER_FULL,
                           PM_REMOVE)) {
        if (::GetTickCount() - dwStart > dwTimeout)
            return false;
        ::Sleep(10);
    }
    return true;
}

class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FirstSerialPair(m_nPort, m_nPeerPort)) << "run with a serial pair (SERIAL_PAIRS)";
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
        m_peer.reset(new Peer(m_nPeerPort));
        ASSERT_TRUE(m_peer->IsOpen());
        ASSERT_NO_FATAL_FAILURE(ClearThePair());
    }

    // Bytes an earlier test sent either way may still be on their way through the pair, however
    // long ago that test ended: each end reads up to a marker the other end sends now, which comes
    // after them. A busy machine carries it in well under the 20 s allowed.
    void ClearThePair()
    {
        const std::string marker = "\x01pair cleared for the next test\x02";
        Peer portEnd(m_nPort);
        ASSERT_TRUE(portEnd.IsOpen());
        m_peer->Write(marker);
        ASSERT_TRUE(portEnd.SkipThrough(marker, 20000));
        portEnd.Write(marker);
        ASSERT_TRUE(m_peer->SkipThrough(marker, 20000));
    }

    void TearDown() override
    {
        m_port.ClosePort();
        m_owner.DestroyWindow();
    }

    // Opened as the modem link opens it, with the owner asking for the given events.
    void OpenAndMonitor(DWORD dwEvents, UINT nWriteSize = 10240, UINT nReadSize = 512)
    {
        ASSERT_TRUE(m_port.InitPort(&m_owner, m_nPort, 9600, 'N', 8, 1, 0, dwEvents, nWriteSize, nReadSize));
        ASSERT_TRUE(m_port.StartMonitoring());
    }

    std::string ReadAll(size_t nExpected)
    {
        std::string bytes;
        PumpUntil([&] {
            char chunk[64];
            int n = m_port.ReadFromPort(chunk, sizeof chunk);
            bytes.append(chunk, (size_t)n);
            return bytes.size() >= nExpected;
        });
        return bytes;
    }

    int m_nPort = 0;
    int m_nPeerPort = 0;
    CPortOwner m_owner;
    std::unique_ptr<Peer> m_peer;
    CSerialPort m_port;
};

TEST_F(SerialPortTest, MissingPortFailsAndClosingIsAlwaysSafe)
{
    CSerialPort never;
    never.ClosePort(); // never opened
    EXPECT_EQ(-1, never.GetPortNumber());
    EXPECT_FALSE(never.StartMonitoring());

    CSerialPort missing;
    EXPECT_FALSE(missing.InitPort(&m_owner, 99, 9600, 'N', 8, 1, 0, 0, 512, 512));
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(missing.StartMonitoring());
    missing.ClosePort();
    missing.ClosePort();
    EXPECT_FALSE(missing.IsOpen());

    OpenAndMonitor(0);
    EXPECT_TRUE(m_port.IsOpen());
    EXPECT_EQ(m_nPort, m_port.GetPortNumber());
    EXPECT_EQ(9600u, m_port.GetDCB().BaudRate);
    EXPECT_EQ(10240u, m_port.GetWriteBufferSize());
    EXPECT_EQ(512u, m_port.GetReadBufferSize());
    m_port.ClosePort();
    m_port.ClosePort();
    EXPECT_FALSE(m_port.IsOpen());
    EXPECT_EQ(-1, m_port.GetPortNumber());
}

TEST_F(SerialPortTest, BytesTravelBothWaysAsTheyAre)
{
    OpenAndMonitor(0);
    m_port.WriteToPort("AT+CMGF=1\r\n"); // a length below 1: up to the NUL
    EXPECT_EQ("AT+CMGF=1\r\n", m_peer->Read(11));
    m_port.WriteToPort("x\0y", 3);
    EXPECT_EQ(std::string("x\0y", 3), m_peer->Read(3));

    char untouched[4] = { 'u', 'u', 'u', 'u' };
    EXPECT_EQ(0, m_port.ReadFromPort(untouched, 4));
    EXPECT_EQ(std::string("uuuu"), std::string(untouched, 4));

    // Taken one byte at a time, as the modem link does, and several at once with a zero inside.
    m_peer->Write("OK\r\n");
    std::string line;
    PumpUntil([&] {
        char byte;
        if (m_port.ReadFromPort(&byte, 1) == 1)
            line += byte;
        return line.size() == 4;
    });
    EXPECT_EQ("OK\r\n", line);
    m_peer->Write(std::string("A\0BC", 4));
    EXPECT_EQ(std::string("A\0BC", 4), ReadAll(4));

    m_peer->Write("stale");
    PumpUntil([&] { return false; }, 300);
    m_port.ClearReadBuffer();
    char byte;
    EXPECT_EQ(0, m_port.ReadFromPort(&byte, 1));
    EXPECT_TRUE(m_owner.m_notes.empty()); // no events were asked for
}

TEST_F(SerialPortTest, OwnerHearsEachByteFlagCharactersAndOnlyEventsThatFired)
{
    OpenAndMonitor(EV_RXCHAR | EV_RXFLAG | EV_BREAK | EV_CTS | EV_ERR | EV_RING);
    m_port.SetRxFlagChars("\n\xAA", 2);
    m_peer->Write("ab\n\xAA");
    // Milliseconds on an idle machine; 20 s leaves room for a busy one.
    PumpUntil([&] {
        return m_owner.Take(WM_SERIAL_RXCHAR).size() >= 4 && m_owner.Take(WM_SERIAL_FLAGCHAR).size() >= 2;
    }, 20000);
    std::vector<WPARAM> chars;
    for (const Note& note : m_owner.Take(WM_SERIAL_RXCHAR))
        chars.push_back(note.wParam);
    EXPECT_EQ((std::vector<WPARAM>{ 'a', 'b', '\n', 0xAA }), chars);
    ASSERT_FALSE(m_owner.Take(WM_SERIAL_RXCHAR).empty());
    EXPECT_EQ(m_nPort, m_owner.Take(WM_SERIAL_RXCHAR)[0].lParam);
    std::vector<Note> flags = m_owner.Take(WM_SERIAL_FLAGCHAR);
    ASSERT_EQ(2u, flags.size());
    EXPECT_EQ((WPARAM)'\n', flags[0].wParam);
    EXPECT_EQ((WPARAM)0xAA, flags[1].wParam);
    // Received bytes are not line breaks, rings or errors.
    for (UINT message : { WM_SERIAL_BREAK, WM_SERIAL_CTS, WM_SERIAL_ERROR, WM_SERIAL_RING })
        EXPECT_TRUE(m_owner.Take(message).empty()) << std::hex << message;
    EXPECT_EQ("ab\n\xAA", ReadAll(4));
}

// The owner's thread is held up, reading nothing and running no messages, until its port's
// buffer is full and well after; then it takes a little and is held up again. The bytes that came
// meanwhile wait with the driver and the line, and none is lost.
TEST_F(SerialPortTest, AFullReadBufferKeepsEveryByteHoweverLongTheOwnerIsHeldUp)
{
    OpenAndMonitor(0, 10240, 512);
    std::string bytes;
    for (int i = 0; i < 600; ++i)
        bytes += std::to_string(1000 + i) + ";";
    m_peer->Write(bytes);
    std::string taken;
    for (int hold = 0; hold < 3; ++hold) {
        MSG notice = {};
        ASSERT_TRUE(HoldUntilBufferFullNotice(m_owner.m_hWnd, 10000, &notice)) << hold;
        EXPECT_EQ(512u, notice.wParam);
        EXPECT_EQ(m_nPort, notice.lParam);
        ::Sleep(300);
        char chunk[200];
        taken.append(chunk, (size_t)m_port.ReadFromPort(chunk, sizeof chunk));
    }
    taken += ReadAll(bytes.size() - taken.size());
    EXPECT_TRUE(bytes == taken) << taken.size() << " of " << bytes.size() << " bytes";
    EXPECT_EQ(0, m_port.GetReadOverflows());
}

TEST_F(SerialPortTest, WriteBufferKeepsWhatFitsAndDropsTheRest)
{
    ASSERT_TRUE(m_port.InitPort(&m_owner, m_nPort, 9600, 'N', 8, 1, 0, 0, 10240, 512));
    std::string queued(10230, 'q');
    m_port.WriteToPort(queued.data(), (int)queued.size());
    m_port.WriteToPort("0123456789ABCDEFGHIJ", 20);
    ASSERT_TRUE(m_port.StartMonitoring()); // only now do the bytes go out
    std::string sent = m_peer->Read(10240);
    sent += m_peer->Read(1, 300); // nothing more may follow
    ASSERT_EQ(10240u, sent.size());
    EXPECT_EQ(queued + "0123456789", sent);
    // With room again, everything goes.
    m_port.WriteToPort("0123456789ABCDEFGHIJ", 20);
    EXPECT_EQ("0123456789ABCDEFGHIJ", m_peer->Read(20));
}

TEST_F(SerialPortTest, WritingNeverDiscardsReceivedBytes)
{
    OpenAndMonitor(0, 10240, 4096);
    std::string expected;
    for (int round = 0; round < 40; ++round) {
        std::string chunk = "reply" + std::to_string(round) + ";";
        expected += chunk;
        m_peer->Write(chunk);
        m_port.WriteToPort("AT\r");
    }
    EXPECT_EQ(expected, ReadAll(expected.size()));
    EXPECT_EQ(40u * 3, m_peer->Read(40 * 3).size());
}

// A peer that reads slowly keeps the line full: a long write waits for room, and what is
// written after it must not take back the part of it that is still on its way.
TEST_F(SerialPortTest, BytesOnTheirWayAreNotTakenBackByTheNextWrite)
{
    OpenAndMonitor(0, 65536, 512);
    std::string bytes;
    for (int i = 0; bytes.size() < 48000; ++i)
        bytes += std::to_string(100000 + i) + ";";
    m_port.WriteToPort(bytes.data(), (int)bytes.size());
    Pump(300);
    m_port.WriteToPort("END");
    std::string received;
    PumpUntil(
        [&] {
            received += m_peer->Read(64, 0);
            return false;
        },
        3000);
    received += m_peer->Read(bytes.size() + 3 - received.size(), 10000);
    EXPECT_EQ(bytes.size() + 3, received.size());
    EXPECT_TRUE(bytes + "END" == received);
}

TEST_F(SerialPortTest, ClosingEndsTheMonitorEvenWhenBusyOrSuspended)
{
    // The owner is slow: the monitor thread sits in a SendMessage to this thread while it closes.
    OpenAndMonitor(EV_RXCHAR);
    m_peer->Write("busy");
    ::Sleep(300);
    DWORD dwStart = ::GetTickCount();
    m_port.ClosePort();
    EXPECT_FALSE(m_port.IsOpen());
    EXPECT_LT(::GetTickCount() - dwStart, 3000u);

    OpenAndMonitor(0);
    EXPECT_TRUE(m_port.StopMonitoring());
    EXPECT_TRUE(m_port.StopMonitoring());
    dwStart = ::GetTickCount();
    m_port.ClosePort();
    EXPECT_LT(::GetTickCount() - dwStart, 3000u);

    // The monitor waits for room in a full buffer that is never read.
    OpenAndMonitor(0, 10240, 16);
    m_peer->Write(std::string(100, 'f'));
    ASSERT_TRUE(HoldUntilBufferFullNotice(m_owner.m_hWnd, 10000));
    dwStart = ::GetTickCount();
    m_port.ClosePort();
    EXPECT_LT(::GetTickCount() - dwStart, 3000u);

    // And it can be opened and used again.
    OpenAndMonitor(0);
    m_port.WriteToPort("again");
    EXPECT_EQ("again", m_peer->Read(5));
}

TEST_F(SerialPortTest, ProbingOpenAndCloseCyclesLeakNoHandles)
{
    // Warm up once: the system keeps some handles of its own after the first use of a port.
    OpenAndMonitor(0);
    m_port.ClosePort();
    ASSERT_FALSE(m_port.InitPort(&m_owner, 99));
    m_port.ClosePort();
    int nBefore = ProcessHandleCount();
    ASSERT_GT(nBefore, 0);

    // As the modem page probes: one scratch object, opened again and again, never closed between.
    CSerialPort probe;
    for (int i = 0; i < 200; ++i) {
        probe.InitPort(&m_owner, i % 2 ? m_nPort : 99, 9600, 'N', 8, 1, 0, 9, 512, 512);
        if (i % 20 == 0)
            probe.StartMonitoring();
    }
    probe.ClosePort();
    EXPECT_EQ(nBefore, ProcessHandleCount());

    // A probe of a port someone holds leaves the holder working: they share the buffer mutexes
    // by name, and the probe's close must not take the holder's. (Windows refuses the probe's
    // open outright; Wine lets it through, which makes this the harder case.)
    OpenAndMonitor(0);
    probe.InitPort(&m_owner, m_nPort, 9600, 'N', 8, 1, 0, 9, 512, 512);
    probe.ClosePort();
    m_peer->Write("still");
    EXPECT_EQ("still", ReadAll(5));
}

} // namespace
