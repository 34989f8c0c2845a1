// The service's port is its own: nobody binds beside it while it listens, a port that another
// socket holds is refused at the bind and named as taken, over UDP as over TCP.
#include "LinkFixture.h"

namespace {

// A socket of the service's kind on the port, as another program would hold it; a TCP one
// listens, as another server does. INVALID_SOCKET when the port could not be had.
SOCKET holdPort(bool tcp, std::uint16_t port, bool reuse) {
    SOCKET s = ::socket(AF_INET, tcp ? SOCK_STREAM : SOCK_DGRAM, tcp ? IPPROTO_TCP : IPPROTO_UDP);
    BOOL on = TRUE;
    if (reuse) setsockopt(s, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&on), sizeof on);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || (tcp && ::listen(s, 5) != 0)) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    return s;
}

}  // namespace

class ServicePort : public LinkFixture {
protected:
    int start(char (&status)[256]) {
        EXPECT_EQ(SelectProtocol(tcp() ? LINK_PROTOCOL_TCP : LINK_PROTOCOL_UDP), 0);
        return start_gprs_server(host_.handle(), WM_LINKEVENT, port_, status);
    }
};

TEST_P(ServicePort, NobodyBindsBesideTheRunningService) {
    for (const bool reuse : {false, true}) {
        const SOCKET beside = holdPort(tcp(), port_, reuse);
        EXPECT_EQ(beside, INVALID_SOCKET) << (reuse ? "with SO_REUSEADDR" : "plain");
        if (beside != INVALID_SOCKET) closesocket(beside);
    }
}

TEST_P(ServicePort, APortHeldByAnotherSocketIsNamedAsTakenAtTheBindAndServedOnceFree) {
    char status[256];
    ASSERT_EQ(stop_gprs_server(status), 0);
    const std::string expected = std::string(tcp() ? "TCP" : "UDP") + " 端口 " + std::to_string(port_) +
                                 " 绑定失败：端口已被占用（错误 10048）。";
    for (const bool reuse : {false, true}) {
        const SOCKET holder = holdPort(tcp(), port_, reuse);
        ASSERT_NE(holder, INVALID_SOCKET);
        std::memset(status, 'x', sizeof status);
        EXPECT_EQ(start(status), -4);
        EXPECT_EQ(std::string(status), expected) << (reuse ? "held with SO_REUSEADDR" : "held plainly");
        closesocket(holder);
    }
    ASSERT_EQ(start(status), 0) << status;
    auto terminal = loggedIn("6001");
    EXPECT_EQ(onlineSlots().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Protocols, ServicePort, ::testing::Values(DtuProtocol::Udp, DtuProtocol::Tcp), protocolName);
