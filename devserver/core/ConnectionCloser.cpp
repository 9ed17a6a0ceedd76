/*
 * Finds this process's sockets by port and shuts them down beneath the server that still holds
 * their descriptors.
 */
#include "devserver/core/ConnectionCloser.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "devserver/core/PortSockets.h"

namespace devserver {

void stopReadingConnections(int port) {
    for (const PortSocket& socket : socketsOnPort(port)) {
        if (!socket.listening) ::shutdown(socket.fd, SHUT_RD);
    }
}

void closeBeforeReply(int port, int peerPort) {
    for (const PortSocket& socket : socketsOnPort(port)) {
        if (socket.listening || socket.peerPort != peerPort) continue;
        ::shutdown(socket.fd, SHUT_RDWR);
        // dup2 swaps the file behind the same descriptor number in one step, so no new connection
        // can get that number in between.
        const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
        if (nothing < 0) return;
        ::dup2(nothing, socket.fd);
        ::close(nothing);
        return;
    }
}

}  // namespace devserver
