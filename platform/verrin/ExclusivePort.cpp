/*
 * Opens an IPv4 socket, marks it exclusive and binds it to the port on every address. A failing
 * step is recorded with its WSA error code, and the socket is closed.
 */
#include "ExclusivePort.h"

PortOpening bindExclusive(int type, std::uint16_t port, SOCKET& s) {
    s = ::socket(AF_INET, type, type == SOCK_STREAM ? IPPROTO_TCP : IPPROTO_UDP);
    if (s == INVALID_SOCKET) return PortOpening::failedAt(PortOpening::Step::Socket, WSAGetLastError());
    PortOpening result;
    BOOL exclusive = TRUE;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    // Winsock honours SO_EXCLUSIVEADDRUSE only when it is set before bind.
    if (setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive), sizeof exclusive) != 0)
        result = PortOpening::failedAt(PortOpening::Step::Exclusive, WSAGetLastError());
    else if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        result = PortOpening::failedAt(PortOpening::Step::Bind, WSAGetLastError());
    if (result.failed()) {
        closesocket(s);
        s = INVALID_SOCKET;
    }
    return result;
}
