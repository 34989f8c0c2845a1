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
const char g_lossNotice[] = "写入日志失败! 请检查磁盘空间";
// Lines lost since the last line written.
int g_nLinesLost = 0;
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

void Notify(const char* pszText)
{
    if (g_notice)
        g_notice(pszText);
}

std::string DiskLine(int level, const std::tm& local, const char* name, const char* phone, const std::string& message)
{
    return WithDiskLineEnds(FormatLogLine(level, local, name, phone, message));
}

// The line, and ahead of it, after a loss, the line that says how many were lost: both go in
// one write, so that neither is in the file without the other.
void AppendLine(int level, const char* name, const char* phone, const std::string& message)
{
    std::time_t now = std::time(NULL);
    std::tm local = *std::localtime(&now);
    std::string bytes;
    if (g_nLinesLost > 0)
        bytes = DiskLine(LOG_FAILURE, local, NULL, NULL, "此前" + std::to_string(g_nLinesLost) + "行日志写入失败，已丢失");
    bytes += DiskLine(level, local, name, phone, message);
    if (!AppendWhole(bytes)) {
        if (g_nLinesLost++ == 0)
            Notify(g_lossNotice);
        return;
    }
    if (g_nLinesLost > 0) {
        g_nLinesLost = 0;
        Notify("");
    }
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
    if (g_nLinesLost > 0)
        Notify(g_lossNotice);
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
    AppendLine(level, name, phone, message);
}
