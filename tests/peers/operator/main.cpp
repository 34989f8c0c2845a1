// answerprotocol: starts the console and answers its protocol question as the operator would,
// clicking 是 (UDP) or 否 (TCP), then stays until the console ends and gives its exit code. For a
// machine without a display, where nobody can see the question on the virtual screen; the
// console itself asks as it always does.
//   answerprotocol --udp|--tcp path\to\Sablink.exe
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "TestSupport.h"

namespace {

// The console asks before it shows anything; a cold Wine prefix takes seconds to start a program.
constexpr int kQuestionWaitMs = 120000;

struct ButtonSearch {
    const char* caption;
    HWND found;
};

BOOL CALLBACK matchButton(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<ButtonSearch*>(data);
    if (WindowClassOf(window) == "TButton" && WindowTextOf(window) == search->caption) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The question is the console's first box, the only one with both 是 and 否.
HWND findButton(HWND box, const char* caption) {
    ButtonSearch search{caption, nullptr};
    EnumChildWindows(box, matchButton, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool startConsole(const std::string& exe, PROCESS_INFORMATION& process) {
    // It keeps its settings and data logs in its own folder, which it is started in.
    const std::size_t slash = exe.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? std::string() : exe.substr(0, slash);
    std::string command = "\"" + exe + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    return CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.empty() ? nullptr : folder.c_str(), &startup, &process) != FALSE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "--udp") != 0 && std::strcmp(argv[1], "--tcp") != 0)) {
        std::fprintf(stderr, "usage: answerprotocol --udp|--tcp path\\to\\Sablink.exe\n");
        return 2;
    }
    const bool udp = std::strcmp(argv[1], "--udp") == 0;
    const char* answer = udp ? "是" : "否";
    PROCESS_INFORMATION process{};
    if (!startConsole(argv[2], process)) {
        std::fprintf(stderr, "answerprotocol: cannot start %s (error %lu)\n", argv[2], GetLastError());
        return 1;
    }
    HWND question = WaitForProcessWindow(
        process.dwProcessId,
        [](HWND window) { return WindowClassOf(window) == "TMessageForm" && findButton(window, "是") && findButton(window, "否"); },
        kQuestionWaitMs);
    if (!question) {
        std::fprintf(stderr, "answerprotocol: the console asked no protocol question within %d s\n", kQuestionWaitMs / 1000);
        TerminateProcess(process.hProcess, 1);
        return 1;
    }
    SendMessageA(findButton(question, answer), BM_CLICK, 0, 0);
    std::printf("answerprotocol: the console's protocol question answered: %s\n", udp ? "UDP" : "TCP");
    std::fflush(stdout);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}
