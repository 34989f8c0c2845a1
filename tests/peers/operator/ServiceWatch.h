#pragma once
// What the console says of its service, read from its windows as the operator reads them: the
// tool button 停止服务 is enabled while the service runs, and the memo has the lines that say it
// started, stopped or why it did not start.
#include <windows.h>

#include <string>
#include <vector>

struct ServiceReport {
    enum class Kind { Serving, NotServing, Waiting, Stopped };
    Kind kind = Kind::Waiting;
    std::string text;  // the console's own words, in its code page; empty for Waiting
    int port = 0;      // the port those words name; 0 when they name none
    int error = 0;     // the error they name; 0 when none
};

class ServiceWatch {
public:
    explicit ServiceWatch(HWND form);
    bool usable() const { return memo_ && stopButton_; }
    // What changed since the last look. The first look also reports a service that waits to be
    // started. A failed start counts only while the service is stopped: then no terminal's data
    // reach the memo, whose texts could otherwise pass for the console's own lines. The memo is
    // read only when the service changes or a stopped one's memo grew: a running console full of
    // data is not made to copy its memo again and again.
    std::vector<ServiceReport> look();

private:
    std::vector<std::string> linesAdded(const std::string& memo);

    HWND memo_;
    HWND stopButton_;
    std::string memoSeen_;
    bool running_ = false;
    bool looked_ = false;
};
