// answerprotocol: starts the console, answers its protocol question as the operator would,
// clicking 是 (UDP) or 否 (TCP), or with --ask leaves the answer to the user on the screen; then
// watches the console's service until the console ends and gives its exit code. For
// scripts/run.sh, which tells the user what the console does: only the console's own windows say
// whether it holds its port, and on a machine without a display nobody sees them.
//   answerprotocol --udp|--tcp|--ask path\to\Sablink.exe
// Every change of the service is one line on standard output, in UTF-8:
//   answerprotocol: serving UDP port 5002: <the console's line>
//   answerprotocol: not serving UDP port 5002 error 10048: <the console's lines>
//   answerprotocol: waiting UDP: <a start with 启动服务 is left to the user>
//   answerprotocol: stopped UDP: <the console's line>
//   answerprotocol: closed: exit code 0
// A port or error that the console's lines do not name is 0. A console that is closed stops its
// service as it closes; that stop is part of the closing, told by the one line of the end.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ConsoleWindows.h"
#include "ServiceWatch.h"
#include "TestSupport.h"

namespace {

// The console asks before it shows anything; a cold Wine prefix takes seconds to start a program,
// and a busy machine several times that.
constexpr int kQuestionWaitMs = 120000;
// From the answer until the form shows, its service started or not: the skin is loaded meanwhile.
constexpr int kFormWaitMs = 120000;
// How often the console's windows are looked at: a user reads the news within a moment.
constexpr DWORD kLookEveryMs = 200;
// A console that closes stops its service and hides its form in one go; a stop is told once the
// form is still shown this long after it, room for a busy machine that holds the console back
// between the two.
constexpr DWORD kStopHoldMs = 2000;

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

bool ended(const PROCESS_INFORMATION& process, DWORD waitMs = 0) {
    return WaitForSingleObject(process.hProcess, waitMs) == WAIT_OBJECT_0;
}

// The form once it shows. It shows after its service was started or left stopped. The user who
// answers the question may take any time; the operator's answer is taken at once.
HWND waitForForm(const PROCESS_INFORMATION& process, bool userAnswers) {
    const auto isForm = [](HWND window) { return IsConsoleForm(window); };
    if (!userAnswers) return WaitForProcessWindow(process.dwProcessId, isForm, kFormWaitMs);
    for (;;) {
        if (HWND form = WaitForProcessWindow(process.dwProcessId, isForm, 0)) return form;
        if (ended(process, kLookEveryMs)) return nullptr;
    }
}

std::string protocolOf(HWND form) {
    const std::string caption = WindowTextOf(form);
    return caption.size() >= 3 && caption.compare(caption.size() - 3, 3, "TCP") == 0 ? "TCP" : "UDP";
}

void tell(const ServiceReport& report, const std::string& protocol) {
    const std::string text = ToUtf8(report.text);
    switch (report.kind) {
        case ServiceReport::Kind::Serving:
            std::printf("answerprotocol: serving %s port %d: %s\n", protocol.c_str(), report.port, text.c_str());
            break;
        case ServiceReport::Kind::NotServing:
            std::printf("answerprotocol: not serving %s port %d error %d: %s\n", protocol.c_str(), report.port,
                        report.error, text.c_str());
            break;
        case ServiceReport::Kind::Waiting:
            std::printf("answerprotocol: waiting %s: the service starts with %s\n", protocol.c_str(), ToUtf8("启动服务").c_str());
            break;
        case ServiceReport::Kind::Stopped:
            std::printf("answerprotocol: stopped %s: %s\n", protocol.c_str(), text.c_str());
            break;
    }
    std::fflush(stdout);
}

void watchService(const PROCESS_INFORMATION& process, HWND form) {
    ServiceWatch watch(form);
    if (!watch.usable()) {
        std::fprintf(stderr, "answerprotocol: the console's memo or its 停止服务 button was not found\n");
        return;
    }
    const std::string protocol = protocolOf(form);
    std::vector<ServiceReport> held;  // stops not yet known not to be part of a closing
    DWORD heldSince = 0;
    const auto tellHeld = [&] {
        for (const ServiceReport& report : held) tell(report, protocol);
        held.clear();
    };
    do {
        if (!IsWindowVisible(form)) {
            held.clear();  // the console is closing
            continue;
        }
        for (const ServiceReport& report : watch.look()) {
            if (report.kind == ServiceReport::Kind::Stopped) {
                if (held.empty()) heldSince = GetTickCount();
                held.push_back(report);
            } else {
                tellHeld();
                tell(report, protocol);
            }
        }
        if (!held.empty() && GetTickCount() - heldSince >= kStopHoldMs && IsWindowVisible(form)) tellHeld();
    } while (!ended(process, kLookEveryMs));
}

DWORD exitCodeOf(PROCESS_INFORMATION& process) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

int fail(PROCESS_INFORMATION& process, const char* why, int seconds) {
    std::fprintf(stderr, "answerprotocol: the console %s within %d s\n", why, seconds);
    TerminateProcess(process.hProcess, 1);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "--udp" && mode != "--tcp" && mode != "--ask") {
        std::fprintf(stderr, "usage: answerprotocol --udp|--tcp|--ask path\\to\\Sablink.exe\n");
        return 2;
    }
    const bool userAnswers = mode == "--ask";
    PROCESS_INFORMATION process{};
    if (!startConsole(argv[2], process)) {
        std::fprintf(stderr, "answerprotocol: cannot start %s (error %lu)\n", argv[2], GetLastError());
        return 1;
    }
    if (!userAnswers) {
        HWND question = WaitForProcessWindow(process.dwProcessId, IsProtocolQuestion, kQuestionWaitMs);
        if (!question) return fail(process, "asked no protocol question", kQuestionWaitMs / 1000);
        const bool udp = mode == "--udp";
        SendMessageA(FindChild(question, "TButton", udp ? "是" : "否"), BM_CLICK, 0, 0);
        std::printf("answerprotocol: the console's protocol question answered: %s\n", udp ? "UDP" : "TCP");
        std::fflush(stdout);
    }
    HWND form = waitForForm(process, userAnswers);
    if (!form && !ended(process)) return fail(process, "showed no main form", kFormWaitMs / 1000);
    if (form) watchService(process, form);
    const DWORD code = exitCodeOf(process);
    std::printf("answerprotocol: closed: exit code %lu\n", static_cast<unsigned long>(code));
    std::fflush(stdout);
    return static_cast<int>(code);
}
