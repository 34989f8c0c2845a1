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

    // Reads until n bytes are in or the time is up, noting when each piece came (ms).
    std::string Read(size_t n, std::vector<std::pair<size_t, double>>& arrivals, DWORD dwTimeout = 20000)
    {
        std::string bytes;
        PumpUntil(
            [&] {
                char chunk[4096];
                DWORD dwRead = 0;
                while (bytes.size() < n && ::ReadFile(m_hPort, chunk, sizeof chunk, &dwRead, NULL) && dwRead > 0) {
                    bytes.append(chunk, dwRead);
                    arrivals.push_back({ bytes.size(), Milliseconds() });
                }
                return bytes.size() >= n;
            },
            dwTimeout);
        return bytes;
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

// Two listings of a full store, more than the pair's buffers hold, while the near end reads
// nothing for a second. The modem takes a command meanwhile; once the near end reads again, every
// byte comes, in order, and what the line held back comes at the line's rate, not in a burst.
TEST_F(HeldLineTest, AModemWhoseLineIsHeldDropsNothingHearsOnAndKeepsItsPace)
{
    const std::string sender = GsmModem::Quoted("+8613800000001");
    const std::string stamp = GsmModem::Quoted("09/01/06,10:20:30+32");
    std::string entries[2];
    m_modem.With([&](GsmModem& modem) {
        for (size_t i = 0; i < GsmModem::kCapacity; ++i) {
            std::string text = "#" + std::to_string(i) + ":";
            text.resize(160, (char)('a' + i % 26));
            int index = modem.StoreMessage(sender, text, stamp);
            for (int listing = 0; listing < 2; ++listing)
                entries[listing] += "+CMGL: " + std::to_string(index) + (listing == 0 ? ",\"REC UNREAD\"," : ",\"REC READ\",") +
                                    sender + ",," + stamp + "\r\n" + text + "\r\n";
        }
    });
    const std::string expected = "\r\n" + entries[0] + "\r\nOK\r\n" + "\r\n" + entries[1] + "\r\nOK\r\n" + "\r\nOK\r\n";

    Write("AT+CMGL=\"ALL\"\rAT+CMGL=\"ALL\"\r");
    ::Sleep(1000);
    Write("AT\r");
    EXPECT_TRUE(PumpUntil(
        [&] {
            return m_modem.With([](GsmModem& modem) {
                const std::string& transcript = modem.Transcript();
                return transcript.size() >= 3 && transcript.compare(transcript.size() - 3, 3, "AT\r") == 0;
            });
        },
        3000));

    std::vector<std::pair<size_t, double>> arrivals;
    std::string received = Read(expected.size(), arrivals);
    ASSERT_EQ(expected.size(), received.size());
    EXPECT_TRUE(expected == received);
    // The last 30,000 bytes were still with the modem when the line was taken again (the pair
    // holds some tens of KB): they take their time on the line.
    const size_t nTail = 30000;
    double tailStart = 0;
    for (const auto& arrival : arrivals)
        if (arrival.first <= expected.size() - nTail)
            tailStart = arrival.second;
    EXPECT_GE(arrivals.back().second - tailStart, nTail * 1000.0 / kLineRate * 0.8);
}

} // namespace
