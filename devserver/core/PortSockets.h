#pragma once

#include <string>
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

// A socket bound to address:port that never listens, so connections there are refused and no
// other server picks the port while it is held. Its descriptor, or -1.
int holdPort(const std::string& address, int port);

}  // namespace devserver
