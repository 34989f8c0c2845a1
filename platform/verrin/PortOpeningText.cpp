#include <winsock2.h>

#include "PortOpeningText.h"

#include "StatusText.h"

namespace {

const char* stepName(PortOpening::Step step) {
    switch (step) {
        case PortOpening::Step::Socket: return "创建套接字";
        case PortOpening::Step::Exclusive: return "独占设置";
        case PortOpening::Step::Bind: return "绑定";
        case PortOpening::Step::Listen: return "监听";
        case PortOpening::Step::Mode: return "设置";
        case PortOpening::Step::Threads: return "服务线程创建";
        case PortOpening::Step::Done: break;
    }
    return "打开";
}

// Why a bind or a listen was refused, in the operator's terms; empty when the error says nothing
// more than its number. Windows refuses a port held with SO_EXCLUSIVEADDRUSE, or reserved by the
// system, with WSAEACCES.
const char* refusal(int error) {
    switch (error) {
        case WSAEADDRINUSE: return "：端口已被占用";
        case WSAEACCES: return "：端口已被其他程序独占或不允许使用";
        default: return "";
    }
}

}  // namespace

void writePortFailure(char* status, const char* protocol, int port, const PortOpening& opening) {
    const bool onThePort = opening.step == PortOpening::Step::Bind || opening.step == PortOpening::Step::Listen;
    writeStatus(status, "%s 端口 %d %s失败%s（错误 %d）。", protocol, port, stepName(opening.step),
                onThePort ? refusal(opening.error) : "", opening.error);
}
