#include "SerialModem.h"

#include <algorithm>
#include <string>

namespace gsmsim {

namespace {

// How long one write waits for room on the line before the modem looks at its input again.
const DWORD kWriteWaitMs = 20;

} // namespace

bool SerialModem::Start(int nPort)
{
    Stop();
    std::string name = "\\\\.\\COM" + std::to_string(nPort);
    m_hPort = ::CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING, 0, NULL);
    if (m_hPort == INVALID_HANDLE_VALUE)
        return false;
    // Reads return at once with whatever has arrived; a write waits a little for room on the
    // line, and what did not fit is written later.
    COMMTIMEOUTS timeouts = { MAXDWORD, 0, 0, 0, kWriteWaitMs };
    ::SetCommTimeouts(m_hPort, &timeouts);
    ::PurgeComm(m_hPort, PURGE_RXCLEAR | PURGE_TXCLEAR);
    LARGE_INTEGER counter, frequency;
    ::QueryPerformanceCounter(&counter);
    ::QueryPerformanceFrequency(&frequency);
    m_startCounter = (ULONGLONG)counter.QuadPart;
    m_counterFrequency = (ULONGLONG)frequency.QuadPart;
    m_bStop = false;
    m_thread = std::thread([this] { Serve(); });
    return true;
}

void SerialModem::Stop()
{
    m_bStop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_hPort != INVALID_HANDLE_VALUE)
        ::CloseHandle(m_hPort);
    m_hPort = INVALID_HANDLE_VALUE;
}

Micros SerialModem::Now() const
{
    LARGE_INTEGER counter;
    ::QueryPerformanceCounter(&counter);
    ULONGLONG ticks = (ULONGLONG)counter.QuadPart - m_startCounter;
    return ticks / m_counterFrequency * 1000000 + ticks % m_counterFrequency * 1000000 / m_counterFrequency;
}

// While the line holds bytes back, the modem's further answers wait behind them: the time the
// line was held is added to the time each of them is due.
void SerialModem::Serve()
{
    std::string unwritten; // due, and not yet taken by the line
    Micros heldSince = 0;
    while (!m_bStop) {
        char buffer[512];
        DWORD dwRead = 0;
        if (!::ReadFile(m_hPort, buffer, sizeof buffer, &dwRead, NULL))
            dwRead = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            Micros now = Now();
            if (dwRead > 0) {
                m_modem.Receive(buffer, dwRead, now);
                if (m_observer)
                    m_observer(m_modem, std::string(buffer, dwRead));
            }
            if (unwritten.empty())
                unwritten = m_modem.TakeOutput(now);
            else
                m_modem.Advance(now);
        }
        size_t nWritten = WriteSome(unwritten);
        unwritten.erase(0, nWritten);
        if (!unwritten.empty() && heldSince == 0) {
            heldSince = std::max<Micros>(Now(), 1);
        } else if (unwritten.empty() && heldSince != 0) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_modem.HoldLine(Now() - heldSince);
            heldSince = 0;
        }
        if (dwRead == 0 && nWritten == 0)
            ::Sleep(1);
    }
}

size_t SerialModem::WriteSome(const std::string& bytes)
{
    if (bytes.empty())
        return 0;
    DWORD dwWritten = 0;
    if (!::WriteFile(m_hPort, bytes.data(), (DWORD)bytes.size(), &dwWritten, NULL))
        return 0; // tried again on the next turn
    return dwWritten;
}

} // namespace gsmsim
