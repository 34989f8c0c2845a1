#pragma once
#include <winsock2.h>

#include <cstdint>

#include "PortOpening.h"

// A new socket of the type (SOCK_DGRAM, SOCK_STREAM) bound to the port on every address and held
// there alone. On Windows a socket without SO_EXCLUSIVEADDRUSE lets another program bind the same
// port beside it with SO_REUSEADDR and take part of its traffic: a server's port is its own.
// The socket is closed again when a step fails.
PortOpening bindExclusive(int type, std::uint16_t port, SOCKET& socket);
