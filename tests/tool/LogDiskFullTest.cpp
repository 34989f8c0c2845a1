// The operation log on a disk that fills up. The program runs with the size of its files limited
// (FILE_SIZE_LIMIT bytes), and log.txt is made to reach the limit: a line past it fails as one on
// a full disk does. The main frame is there to tell it: with the device page, and with the modem
// link polling a simulated modem on a serial pair, whose news takes the status bar's first pane.
#include <gtest/gtest.h>

#include "DevicePageFixture.h"
#include "GsmModem.h"
#include "Log.h"
#include "ModemFixture.h"
#include "TestSupport.h"
#include "resource.h"

#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kTold = "写入日志失败! 请检查磁盘空间";

// The log as the disk leaves it: room for a few bytes, fewer than a line takes.
std::string NearlyFullLog()
{
    return std::string(FILE_SIZE_LIMIT - 20, 'x') + "\r\n";
}

void WriteLogFile(const std::string& bytes)
{
    CloseLog();
    HANDLE h = ::CreateFileA(GetLogPath(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD dwWritten = 0;
    ::WriteFile(h, bytes.data(), (DWORD)bytes.size(), &dwWritten, NULL);
    ::CloseHandle(h);
    OpenLog();
}

// Space comes back: the file is cut to its first bytes, as if an operator had cleared it.
void CutLogTo(long nSize)
{
    HANDLE h = ::CreateFileA(GetLogPath(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0,
                             NULL);
    ::SetFilePointer(h, nSize, NULL, FILE_BEGIN);
    ::SetEndOfFile(h);
    ::CloseHandle(h);
}

// A line written with room to spare ends the loss a test leaves, which would otherwise be
// counted in the next test's log.
void EndAnyLoss()
{
    CloseLog();
    ::DeleteFileA(GetLogPath());
    OpenLog();
    WriteLog(LOG_INFO, NULL, NULL, "end");
    CloseLog();
    ::DeleteFileA(GetLogPath());
}

std::string PaneText(CMainFrame* pFrame, UINT nID)
{
    return (LPCTSTR)pFrame->m_wndStatusBar.GetPaneText(pFrame->m_wndStatusBar.CommandToIndex(nID));
}

// The line of the log that starts at the byte, without its end.
std::string LineAt(const std::string& log, size_t at)
{
    return log.substr(at, log.find("\r\n", at) - at);
}

// "2|<time>|||此前<n>行日志写入失败，已丢失"
bool CountsLostLines(const std::string& line, int nLost)
{
    std::string tail = "|||此前" + std::to_string(nLost) + "行日志写入失败，已丢失";
    return line.compare(0, 2, "2|") == 0 && line.size() > tail.size() &&
           line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
}

class LogDiskFullTest : public DevicePageFixture {
protected:
    void SetUp() override
    {
        DevicePageFixture::SetUp();
        Open();
    }
    void TearDown() override
    {
        DevicePageFixture::TearDown();
        EndAnyLoss();
    }

    std::string Status() { return PaneText(m_frame, ID_SEPARATOR); }
    std::string LogNotice() { return PaneText(m_frame, ID_INDICATOR_LOG); }
    void SetStatus(const char* pszText) { m_frame->m_wndStatusBar.SetPaneText(0, pszText); }
};

// While lines find no room the status bar says so in a pane of its own, whatever else it shows
// meanwhile. The first line that finds room comes after one that says how many were lost, in
// the same write: with room for the count alone, neither is written. Then the notice goes, and a
// new loss is told again.
TEST_F(LogDiskFullTest, LostLinesAreToldUntilALineIsWrittenAfterOneThatCountsThem)
{
    const std::string full = NearlyFullLog();
    WriteLogFile(full);
    EXPECT_EQ("", LogNotice());
    WriteLog(LOG_INFO, NULL, NULL, "第一行日志");
    EXPECT_EQ(kTold, LogNotice());
    EXPECT_TRUE(full == ReadFileBytes(GetLogPath()));
    SetStatus("短信模块就绪");
    WriteLog(LOG_INFO, NULL, NULL, "第二行日志");
    EXPECT_EQ("短信模块就绪", Status());
    EXPECT_EQ(kTold, LogNotice());

    const long nRoomForTheCountAlone = FILE_SIZE_LIMIT - 70;
    CutLogTo(nRoomForTheCountAlone);
    WriteLog(LOG_INFO, NULL, NULL, "第三行日志");
    EXPECT_TRUE(full.substr(0, nRoomForTheCountAlone) == ReadFileBytes(GetLogPath()));
    EXPECT_EQ(kTold, LogNotice());

    CutLogTo(100);
    WriteLog(LOG_FAILURE, "设备1", NULL, "第四行日志");
    std::string log = ReadFileBytes(GetLogPath());
    ASSERT_GT(log.size(), 100u);
    EXPECT_EQ(full.substr(0, 100), log.substr(0, 100));
    EXPECT_TRUE(CountsLostLines(LineAt(log, 100), 3)) << LineAt(log, 100);
    size_t second = log.find("\r\n", 100) + 2;
    std::string line = LineAt(log, second);
    EXPECT_EQ("2|", line.substr(0, 2));
    EXPECT_EQ("|设备1||第四行日志", line.substr(line.find('|', 2)));
    EXPECT_EQ(log.size(), second + line.size() + 2);
    EXPECT_EQ("", LogNotice());
    EXPECT_EQ("短信模块就绪", Status());

    WriteLogFile(full);
    WriteLog(LOG_INFO, NULL, NULL, "第五行日志");
    EXPECT_EQ(kTold, LogNotice());
}

// A frame made while lines are being lost shows it at once; with no frame a loss is told nowhere.
TEST_F(LogDiskFullTest, AFrameMadeWhileLinesAreLostShowsItAtOnce)
{
    Close();
    WriteLogFile(NearlyFullLog());
    WriteLog(LOG_INFO, NULL, NULL, "无窗口时的日志");
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(kTold, LogNotice());
    CutLogTo(0);
    WriteLog(LOG_INFO, NULL, NULL, "有空间了");
    std::string log = ReadFileBytes(GetLogPath());
    EXPECT_TRUE(CountsLostLines(LineAt(log, 0), 1)) << LineAt(log, 0);
    EXPECT_EQ("", LogNotice());
}

// ---------------------------------------------------------------------------------------------

class LogDiskFullModemTest : public ModemTest {
protected:
    void SetUp() override
    {
        ModemTest::SetUp();
        WriteLogFile(NearlyFullLog());
    }
    void TearDown() override
    {
        ModemTest::TearDown();
        EndAnyLoss();
    }

    std::string LogNotice() { return PaneText(m_frame, ID_INDICATOR_LOG); }
    void StoreReply(const char* pszText)
    {
        Modem([&](gsmsim::GsmModem& modem) { modem.StoreMessage(gsmsim::GsmModem::Quoted("+8613800000001"), pszText); });
    }
};

// The modem link tells each message it handles in the status bar's first pane, as it hands it to
// the device page: the log's notice stays beside each of those news while the disk is full.
TEST_F(LogDiskFullModemTest, TheNoticeStaysWhileTheModemsNewsComes)
{
    const std::string full = Log();
    std::vector<std::pair<std::string, std::string>> shown; // the news and the notice, at each message
    m_frame->m_onDispatch = [&](const CTestFrame::Dispatched&) { shown.push_back({ Status(), LogNotice() }); };
    OpenReadyModem();
    StoreReply("#first");
    StoreReply("#second");
    m_frame->PollSms();
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ(0u, shown[0].first.find("收到来自[13800000001]的短信[#first]")) << shown[0].first;
    EXPECT_EQ(0u, shown[1].first.find("收到来自[13800000001]的短信[#second]")) << shown[1].first;
    EXPECT_EQ(kTold, shown[0].second);
    EXPECT_EQ(kTold, shown[1].second);
    EXPECT_EQ(shown[1].first, Status());
    EXPECT_EQ(kTold, LogNotice());
    EXPECT_TRUE(full == Log());
}

} // namespace
