/*
 * Turns what the console shows into ServiceReports. Each look first checks whether the 停止服务 button
 * is enabled and compares that with the state seen last time. When the state changed, or a stopped
 * service's memo grew, it reads the memo, splits it at CRLF and picks out the console's lines by
 * how they begin. Port and error numbers are read after fixed labels in those lines. memoSeen_,
 * running_ and looked_ carry state from one call to the next, so the first look reports
 * differently from later ones.
 */
#include "ServiceWatch.h"

#include <cstdlib>

#include "ConsoleWindows.h"

namespace {

// The console's and its link library's lines, as they begin.
const char* const kStarted = "GPRS/CDMA 服务已启动";
const char* const kStopped = "GPRS/CDMA 服务已停止";
const char* const kStartFailed = "启动 GPRS/CDMA 服务失败。";
const char* const kProtocolFailed = "选择通讯协议失败。";

// compare clamps its count to the line, so a line shorter than head compares unequal and never
// reads past its end.
bool startsWith(const std::string& line, const char* head) { return line.compare(0, std::string(head).size(), head) == 0; }

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Empty lines are dropped, and text after the last CRLF is taken up to the end: "a\r\n\r\nb"
    // gives {"a", "b"}.
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        if (end > start) lines.push_back(text.substr(start, end - start));
        // On the last piece end is text.size(), so start passes the size and the loop ends.
        start = end + 2;
    }
    return lines;
}

std::string lastLineStarting(const std::string& memo, const char* head) {
    const std::vector<std::string> lines = splitLines(memo);
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (startsWith(*it, head)) return *it;
    return std::string();
}

// The number after the first "label" in the text; 0 when there is none.
int numberAfter(const std::string& text, const char* label) {
    const std::size_t at = text.find(label);
    // atoi reads the digits that directly follow the label: "端口 5002" gives 5002. A label followed
    // by no digits gives 0.
    return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + std::string(label).size());
}

// Port and error are looked for independently, so either stays 0 when the text lacks its label.
ServiceReport reportOf(ServiceReport::Kind kind, const std::string& text) {
    ServiceReport report;
    report.kind = kind;
    report.text = text;
    report.port = numberAfter(text, "端口 ");
    report.error = numberAfter(text, "错误 ");
    return report;
}

}  // namespace

ServiceWatch::ServiceWatch(HWND form)
    : memo_(FindChild(form, "TMemo")), stopButton_(FindChild(form, "TToolButton", "停止服务")) {}

// The memo only grows, but for when it is emptied (the 清除 button, or 200 lines reached): then
// everything in it is new.
std::vector<std::string> ServiceWatch::linesAdded(const std::string& memo) {
    // The memo counts as grown only when it begins with everything seen before. A memo shorter
    // than memoSeen_ compares unequal, so all of it is new.
    const bool grew = memo.compare(0, memoSeen_.size(), memoSeen_) == 0;
    std::vector<std::string> added = splitLines(grew ? memo.substr(memoSeen_.size()) : memo);
    memoSeen_ = memo;
    return added;
}

std::vector<ServiceReport> ServiceWatch::look() {
    const bool running = IsWindowEnabled(stopButton_) != FALSE;
    const bool unchanged = looked_ && running == running_;
    // Nothing is read when the state is unchanged and the service runs, or when it is stopped and
    // the memo has the length last seen. Length alone is compared, so a memo replaced by text of
    // the same length goes unnoticed here.
    if (unchanged && (running || TextLengthOf(memo_) == memoSeen_.size())) return {};
    const std::string memo = TextOf(memo_);
    const std::vector<std::string> added = linesAdded(memo);
    std::vector<ServiceReport> reports;
    // Starts and stops are looked up in the whole memo, latest line first, not only in the added
    // lines. When no such line exists the report has empty text and port 0.
    if (running && !running_) {
        reports.push_back(reportOf(ServiceReport::Kind::Serving, lastLineStarting(memo, kStarted)));
    } else if (!running && running_) {
        reports.push_back(reportOf(ServiceReport::Kind::Stopped, lastLineStarting(memo, kStopped)));
    } else if (!running) {
        // The library's reason follows the console's line of a failed start.
        for (std::size_t i = 0; i < added.size(); ++i) {
            // A failed-start line is reported together with the line after it, joined by a space;
            // a protocol failure is reported alone.
            const bool withReason = startsWith(added[i], kStartFailed) && i + 1 < added.size();
            if (withReason || startsWith(added[i], kProtocolFailed))
                reports.push_back(reportOf(ServiceReport::Kind::NotServing, withReason ? added[i] + " " + added[i + 1] : added[i]));
        }
    }
    // Only the first look can add the default Waiting report, and only for a stopped service with
    // no failure found.
    if (!looked_ && !running && reports.empty()) reports.push_back(ServiceReport());
    running_ = running;
    looked_ = true;
    return reports;
}
