// The operation log on a disk that fills up. The program runs with the size of its files limited
// (FILE_SIZE_LIMIT bytes), and log.txt is made to reach the limit: a line past it fails as one on
// a full disk does. The main frame is there to tell it.
#include <gtest/gtest.h>

#include "DevicePageFixture.h"
#include "Log.h"
#include "TestSupport.h"

#include <string>

namespace {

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
        ::DeleteFileA(GetLogPath());
    }

    std::string Status() { return (LPCTSTR)m_frame->m_wndStatusBar.GetPaneText(0); }
    void SetStatus(const char* pszText) { m_frame->m_wndStatusBar.SetPaneText(0, pszText); }

    // The log as the disk leaves it: room for a few bytes, fewer than a line takes.
    static std::string NearlyFullLog()
    {
        std::string bytes(FILE_SIZE_LIMIT - 20, 'x');
        return bytes + "\r\n";
    }
    // Space comes back: the file is cut to its first bytes, as if an operator had cleared it.
    static void CutLogTo(long nSize)
    {
        HANDLE h = ::CreateFileA(GetLogPath(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                                 0, NULL);
        ::SetFilePointer(h, nSize, NULL, FILE_BEGIN);
        ::SetEndOfFile(h);
        ::CloseHandle(h);
    }
};

// A line that finds no room leaves nothing of itself and is told once in the status bar, however
// many follow it; once there is room, the next line is written, and a new outage is told again.
TEST_F(LogDiskFullTest, ALostLineIsToldOnceAndLoggingGoesOnWhenThereIsRoomAgain)
{
    const std::string kTold = "写入日志失败! 请检查磁盘空间";
    const std::string full = NearlyFullLog();
    CloseLog();
    WriteFile(GetLogPath(), full);
    OpenLog();

    WriteLog(LOG_INFO, NULL, NULL, "第一行日志");
    EXPECT_EQ(kTold, Status());
    EXPECT_TRUE(full == ReadFileBytes(GetLogPath()));
    SetStatus("短信模块就绪");
    WriteLog(LOG_INFO, NULL, NULL, "第二行日志");
    EXPECT_EQ("短信模块就绪", Status());

    CutLogTo(100);
    WriteLog(LOG_FAILURE, "设备1", NULL, "第三行日志");
    std::string log = ReadFileBytes(GetLogPath());
    ASSERT_GT(log.size(), 100u);
    EXPECT_EQ(full.substr(0, 100), log.substr(0, 100));
    std::string line = log.substr(100);
    EXPECT_EQ("2|", line.substr(0, 2));
    EXPECT_EQ(std::string("|设备1||第三行日志\r\n"), line.substr(line.find('|', 2)));
    EXPECT_EQ("短信模块就绪", Status());

    CloseLog();
    WriteFile(GetLogPath(), full);
    OpenLog();
    WriteLog(LOG_INFO, NULL, NULL, "第四行日志");
    EXPECT_EQ(kTold, Status());

    // With the frame gone, a lost line is told nowhere.
    Close();
    CutLogTo(0);
    WriteLog(LOG_INFO, NULL, NULL, "第五行日志"); // room again: the next loss is told
    CloseLog();
    WriteFile(GetLogPath(), full);
    OpenLog();
    WriteLog(LOG_INFO, NULL, NULL, "第六行日志");
    EXPECT_TRUE(full == ReadFileBytes(GetLogPath()));
}

} // namespace
