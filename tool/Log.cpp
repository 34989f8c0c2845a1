#include "Log.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <string>
#include <utility>

namespace {

HANDLE g_hLog = INVALID_HANDLE_VALUE;
const char g_logName[] = "log.txt";
// A line was lost and that was told: the next loss is told only after a line was written.
bool g_bLineLost = false;
const void* g_pNoticeOwner = NULL;
std::function<void(const char*)> g_notice;

std::string ProgramFolder()
{
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(NULL, path, MAX_PATH);
    std::string folder = path;
    size_t slash = folder.find_last_of('\\');
    return slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
}

// The file is a text file: its lines end in CR LF on disk.
std::string WithDiskLineEnds(const std::string& line)
{
    std::string bytes;
    bytes.reserve(line.size() + 2);
    for (char ch : line) {
        if (ch == '\n')
            bytes += '\r';
        bytes += ch;
    }
    return bytes;
}

// The line goes on the end of the file whole, or not at all: what a full disk let through of it
// is taken back, so that the line written once there is room again starts a line of its own.
bool AppendWhole(const std::string& bytes)
{
    LARGE_INTEGER end = {};
    if (!::SetFilePointerEx(g_hLog, LARGE_INTEGER(), &end, FILE_END))
        return false;
    DWORD dwWritten = 0;
    if (::WriteFile(g_hLog, bytes.data(), (DWORD)bytes.size(), &dwWritten, NULL) && dwWritten == bytes.size())
        return true;
    if (::SetFilePointerEx(g_hLog, end, NULL, FILE_BEGIN))
        ::SetEndOfFile(g_hLog);
    return false;
}

void TellLineLost()
{
    if (g_bLineLost)
        return;
    g_bLineLost = true;
    if (g_notice)
        g_notice("写入日志失败! 请检查磁盘空间");
}

} // namespace

const char* GetLogPath()
{
    static const std::string path = ProgramFolder() + "\\" + g_logName;
    return path.c_str();
}

void OpenLog()
{
    CloseLog();
    // Others may read it, and write it, while it is open: the log page, an export, an editor.
    g_hLog = ::CreateFileA(GetLogPath(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
}

void CloseLog()
{
    if (g_hLog == INVALID_HANDLE_VALUE)
        return;
    ::CloseHandle(g_hLog);
    g_hLog = INVALID_HANDLE_VALUE;
}

void ClearLog()
{
    CloseLog();
    ::DeleteFileA(GetLogPath());
    OpenLog();
}

void SetLogFailureNotice(const void* pOwner, std::function<void(const char*)> notice)
{
    g_pNoticeOwner = pOwner;
    g_notice = std::move(notice);
}

void ClearLogFailureNotice(const void* pOwner)
{
    if (pOwner != g_pNoticeOwner)
        return;
    g_pNoticeOwner = NULL;
    g_notice = nullptr;
}

void WriteLog(int level, const char* name, const char* phone, const char* format, ...)
{
    if (g_hLog == INVALID_HANDLE_VALUE)
        return;
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    int length = std::vsnprintf(NULL, 0, format, measure);
    va_end(measure);
    std::string message(length > 0 ? (size_t)length + 1 : 1, '\0');
    if (length > 0)
        std::vsnprintf(&message[0], message.size(), format, args);
    va_end(args);
    message.resize(length > 0 ? (size_t)length : 0);

    std::time_t now = std::time(NULL);
    std::tm local = *std::localtime(&now);
    if (AppendWhole(WithDiskLineEnds(FormatLogLine(level, local, name, phone, message))))
        g_bLineLost = false;
    else
        TellLineLost();
}
