/*
 * Thin helpers over Win32 and Winsock calls for tests: reading a window's class and text, making a
 * hidden window, polling for a process's shown window or for a window to go away, temporary paths,
 * raw file bytes, a free port and the serial pair from the environment. The two waits poll on the
 * tick count and compare through a signed difference, so they keep working when the tick count
 * wraps. Require turns a failed creation into an exception carrying GetLastError's code.
 */
#include <winsock2.h>

#include "TestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

void Require(bool made, const std::string& what) {
    if (!made) throw std::runtime_error("cannot make " + what + " (error " + std::to_string(GetLastError()) + ")");
}

std::string WindowClassOf(HWND window) {
    // The zeroed buffer gives an empty string when the call fails; longer names are cut to 255
    // characters.
    char name[256] = {0};
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string WindowTextOf(HWND window) {
    char text[1024] = {0};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

HWND CreateHiddenWindow(const char* className, WNDPROC windowProc) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = className;
    // A second registration of the same class fails and is ignored, and the window is still
    // created from the class already registered.
    RegisterClassA(&windowClass);
    return CreateWindowA(className, className, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                         windowClass.hInstance, nullptr);
}

namespace {

struct TProcessWindowSearch {
    DWORD ProcessId;
    // A reference to the caller's predicate: a search lives only for one EnumWindows pass inside
    // WaitForProcessWindow.
    const std::function<bool(HWND)>& Wanted;
    HWND Found;
};

BOOL CALLBACK MatchProcessWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<TProcessWindowSearch*>(data);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == search->ProcessId && IsWindowVisible(window) && search->Wanted(window)) {
        search->Found = window;
        // Returning FALSE stops EnumWindows at the first match, so Found holds the first wanted
        // window in enumeration order.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND WaitForProcessWindow(DWORD processId, const std::function<bool(HWND)>& wanted, int timeoutMs) {
    const DWORD end = GetTickCount() + static_cast<DWORD>(timeoutMs);
    // A do-while, so a zero or negative timeout still searches once.
    do {
        TProcessWindowSearch search{processId, wanted, nullptr};
        EnumWindows(MatchProcessWindow, reinterpret_cast<LPARAM>(&search));
        if (search.Found) return search.Found;
        Sleep(50);
    } while (static_cast<int>(end - GetTickCount()) > 0);
    return nullptr;
}

bool WaitUntilGone(HWND window, int timeoutMs) {
    for (const DWORD end = GetTickCount() + static_cast<DWORD>(timeoutMs); IsWindowVisible(window); Sleep(20))
        if (static_cast<int>(end - GetTickCount()) <= 0) return false;
    return true;
}

std::string TempPath(const std::string& name) {
    char folder[MAX_PATH] = {0};
    GetTempPathA(sizeof folder, folder);
    // GetTempPathA's folder already ends in a backslash, so the name is appended directly.
    return folder + name;
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::uint16_t FreePort(bool tcp) {
    // The socket is bound to port 0 (from the zeroed address), so the system picks an unused port,
    // which getsockname then reads back.
    SOCKET probe = ::socket(AF_INET, tcp ? SOCK_STREAM : SOCK_DGRAM, tcp ? IPPROTO_TCP : IPPROTO_UDP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);  // where the service listens
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    int length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    closesocket(probe);
    return ntohs(address.sin_port);
}

bool FirstSerialPair(int& portUnderTest, int& testEnd) {
    const char* pairs = std::getenv("SERIAL_PAIRS");
    // Only the first "COMa:COMb" is read; anything after it is ignored. When only the first number
    // parses, portUnderTest is already written, yet the result is false.
    return pairs && std::sscanf(pairs, "COM%d:COM%d", &portUnderTest, &testEnd) == 2;
}
