// closeconsole: closes the console of this Wine environment as its user does, with the close
// button of its title bar, and answers 是 to its questions (whether to quit, and whether to stop
// its service when it serves) until it has ended. For run.sh's test, which watches what run.sh
// says when the console is closed.
//   closeconsole
#include <windows.h>

#include <cstdio>

#include "ConsoleWindows.h"
#include "TestSupport.h"

namespace {

// The console asks and ends within a moment; a busy machine may hold it back for many seconds.
constexpr DWORD kCloseWaitMs = 60000;
constexpr DWORD kLookEveryMs = 100;

BOOL CALLBACK matchShownConsole(HWND window, LPARAM found) {
    if (!IsConsoleForm(window) || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

}  // namespace

int main() {
    HWND form = nullptr;
    EnumWindows(matchShownConsole, reinterpret_cast<LPARAM>(&form));
    if (!form) {
        std::fprintf(stderr, "closeconsole: no console shows in this Wine environment\n");
        return 1;
    }
    DWORD console = 0;
    GetWindowThreadProcessId(form, &console);
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, console);
    if (!process) {
        std::fprintf(stderr, "closeconsole: the console's process cannot be waited for (error %lu)\n", GetLastError());
        return 1;
    }
    PostMessageA(form, WM_SYSCOMMAND, SC_CLOSE, 0);
    const DWORD start = GetTickCount();
    while (WaitForSingleObject(process, kLookEveryMs) == WAIT_TIMEOUT) {
        if (GetTickCount() - start >= kCloseWaitMs) {
            std::fprintf(stderr, "closeconsole: the console did not end within %lu s of its close\n", kCloseWaitMs / 1000);
            return 1;
        }
        if (HWND question = WaitForProcessWindow(console, IsQuitQuestion, 0)) {
            SendMessageA(FindChild(question, "TButton", "是"), BM_CLICK, 0, 0);
            WaitUntilGone(question, static_cast<int>(kCloseWaitMs));  // answered: left alone until it goes
        }
    }
    CloseHandle(process);
    return 0;
}
