// The modem simulator's serial driver on the far end of a pair whose near end stops reading for
// a while: the line fills and holds the modem's answers, as flow control holds a real modem's.
#include <gtest/gtest.h>

#include "GsmModem.h"
#include "SerialModem.h"
#include "TestSupport.h"
#include "ToolTestSupport.h"

#include <string>
#include <vector>

namespace {

using gsmsim::GsmModem;

class HeldLineTest : public ::testing::Test {
protected:
    // A fast line, so that a long listing fills the pair's buffers (some tens of KB) quickly.
    static const unsigned kLineRate = 96000;

    void SetUp() override
    {
        ASSERT_TRUE(FirstSerialPair(m_nPort, m_nModemPort)) << "run with a serial pair (SERIAL_PAIRS)";
        m_hPort = ::CreateFileA(("\\\\.\\COM" + std::to_string(m_nPort)).c_str(), GENERIC_READ | GENERIC_WRITE, 0, NULL,
                                OPEN_EXISTING, 0, NULL);
        ASSERT_NE(INVALID_HANDLE_VALUE, m_hPort);
        COMMTIMEOUTS timeouts = { MAXDWORD, 0, 0, 0, 5000 };
        ::SetCommTimeouts(m_hPort, &timeouts);
        ::PurgeComm(m_hPort, PURGE_RXCLEAR | PURGE_TXCLEAR);
        ASSERT_TRUE(m_modem.Start(m_nModemPort));
        m_modem.With([](GsmModem& modem) {
            modem.SetEcho(false);
            modem.SetTextMode(true);
            modem.SetLineRate(kLineRate);
        });
    }
    void TearDown() override
    {
        m_modem.Stop();
        if (m_hPort != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_hPort);
    }

    void Write(const std::string& bytes)
    {
        DWORD dwWritten = 0;
        ASSERT_TRUE(::WriteFile(m_hPort, bytes.data(), (DWORD)bytes.size(), &dwWritten, NULL));
        ASSERT_EQ(bytes.size(), dwWritten);
    }

    // Reads onto the end of bytes until it holds n or the time is up, noting when the last piece
    // came (ms).
    void Read(std::string& bytes, size_t n, double& lastArrival, DWORD dwTimeout = 20000)
    {
        PumpUntil(
            [&] {
                char chunk[4096];
                DWORD dwRead = 0;
                while (bytes.size() < n && ::ReadFile(m_hPort, chunk, sizeof chunk, &dwRead, NULL) && dwRead > 0) {
                    bytes.append(chunk, dwRead);
                    lastArrival = Milliseconds();
                }
                return bytes.size() >= n;
            },
            dwTimeout);
    }

    static double Milliseconds()
    {
        LARGE_INTEGER counter, frequency;
        ::QueryPerformanceCounter(&counter);
        ::QueryPerformanceFrequency(&frequency);
        return (double)counter.QuadPart * 1000.0 / (double)frequency.QuadPart;
    }

    int m_nPort = 0;
    int m_nModemPort = 0;
    HANDLE m_hPort = INVALID_HANDLE_VALUE;
    gsmsim::SerialModem m_modem;
};

// Four listings of a full store, far more than the pair's buffers hold, while the near end reads
// nothing for longer than the line takes to carry them all. The modem takes a command while most of its answers are still held; once
// the near end reads again, every byte comes, in order, and what the line held back comes at the
// line's rate, not in a burst.
TEST_F(HeldLineTest, AModemWhoseLineIsHeldDropsNothingHearsOnAndKeepsItsPace)
{
    const std::string sender = GsmModem::Quoted("+8613800000001");
    const std::string stamp = GsmModem::Quoted("09/01/06,10:20:30+32");
    const int kListings = 4;
    std::string entries[kListings];
    m_modem.With([&](GsmModem& modem) {
        for (size_t i = 0; i < GsmModem::kCapacity; ++i) {
            std::string text = "#" + std::to_string(i) + ":";
            text.resize(160, (char)('a' + i % 26));
            int index = modem.StoreMessage(sender, text, stamp);
            for (int listing = 0; listing < kListings; ++listing)
                entries[listing] += "+CMGL: " + std::to_string(index) + (listing == 0 ? ",\"REC UNREAD\"," : ",\"REC READ\",") +
                                    sender + ",," + stamp + "\r\n" + text + "\r\n";
        }
    });
    std::string expected;
    for (const std::string& listing : entries)
        expected += "\r\n" + listing + "\r\nOK\r\n";
    expected += "\r\nOK\r\n";

    Write("AT+CMGL=\"ALL\"\rAT+CMGL=\"ALL\"\rAT+CMGL=\"ALL\"\rAT+CMGL=\"ALL\"\r");
    ::Sleep(2500); // the line fills and holds the rest (some 2 s of the line's time)
    Write("AT\r");
    // The pair's relay carries both ways in one process, and one stuck writing towards this end
    // carries nothing back. Taking a part of what the line holds unsticks it; the line fills up
    // again at once from what the modem still holds (some 130 KB), and the command crosses meanwhile.
    double lastArrival = 0;
    std::string received;
    const size_t kFreed = 32 * 1024;
    Read(received, kFreed, lastArrival);
    ASSERT_GE(received.size(), kFreed);
    // The command crosses within the relay's next turn or two; 20 s is room for a machine busy
    // with the whole suite. A modem that stopped reading until its answers were out would hear it
    // only once the near end had taken them all.
    EXPECT_TRUE(PumpUntil(
        [&] {
            return m_modem.With([](GsmModem& modem) {
                const std::string& transcript = modem.Transcript();
                return transcript.size() >= 3 && transcript.compare(transcript.size() - 3, 3, "AT\r") == 0;
            });
        },
        20000));

    const size_t nBefore = received.size();
    const double readFrom = Milliseconds();
    Read(received, expected.size(), lastArrival);
    ASSERT_EQ(expected.size(), received.size());
    EXPECT_TRUE(expected == received);
    // All that the pair did not hold (some tens of KB; 64 KB allowed) was still with the modem when
    // the line was taken again: it takes its time on the line (some 1.3 s), where a modem that let
    // go at once what fell due while it was held would send it in a burst of a few ms. Half the
    // line's time is room for a busy machine holding up the modem's thread meanwhile.
    const size_t kPairHolds = 64 * 1024;
    const size_t nStillHeld = expected.size() - nBefore - kPairHolds;
    EXPECT_GE(lastArrival - readFrom, nStillHeld * 1000.0 / kLineRate * 0.5);
}

} // namespace
