#pragma once

#include <vector>

namespace devserver {

// A TCP socket of this process on a local port: the listening one, or a connection it accepted.
struct PortSocket {
    int fd = -1;
    bool listening = false;
    int peerPort = -1;  // a connection's remote port
};

// The TCP sockets this process holds whose local port is `port`.
std::vector<PortSocket> socketsOnPort(int port);

}  // namespace devserver
