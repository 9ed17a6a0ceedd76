#include "support/http/Socks5Relay.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>

namespace ravo::test {

namespace {

bool receive(int fd, unsigned char* into, std::size_t size) {
    return ::recv(fd, into, size, MSG_WAITALL) == static_cast<ssize_t>(size);
}

bool sendBytes(int fd, const std::vector<unsigned char>& bytes) {
    return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

}  // namespace

Socks5Relay::Socks5Relay(int serverPort)
    : serverPort_(serverPort), relay_([this](int client) { return connect(client); }) {}

std::string Socks5Relay::address() const {
    return "socks5h://127.0.0.1:" + std::to_string(relay_.port());
}

std::vector<std::string> Socks5Relay::asked() const {
    std::lock_guard lock(mutex_);
    return asked_;
}

int Socks5Relay::connect(int client) {
    // A client that stops halfway does not hold the relay.
    const timeval patience{5, 0};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    // The greeting: version 5 and the ways to log in it offers; none is taken.
    unsigned char head[4];
    if (!receive(client, head, 2) || head[0] != 5) return -1;
    std::vector<unsigned char> methods(head[1]);
    if (!receive(client, methods.data(), methods.size()) || !sendBytes(client, {5, 0})) return -1;
    // CONNECT, to an IPv4 address (1), a name (3) or an IPv6 address (4), then the port.
    if (!receive(client, head, 4) || head[0] != 5 || head[1] != 1) return -1;
    std::string host;
    if (head[3] == 1 || head[3] == 4) {
        unsigned char number[16];
        const int family = head[3] == 1 ? AF_INET : AF_INET6;
        if (!receive(client, number, family == AF_INET ? 4 : 16)) return -1;
        char text[INET6_ADDRSTRLEN];
        host = ::inet_ntop(family, number, text, sizeof text);
    } else if (head[3] == 3) {
        unsigned char length = 0;
        if (!receive(client, &length, 1)) return -1;
        host.resize(length);
        if (!receive(client, reinterpret_cast<unsigned char*>(host.data()), length)) return -1;
    } else {
        return -1;
    }
    unsigned char port[2];
    if (!receive(client, port, 2)) return -1;
    {
        std::lock_guard lock(mutex_);
        asked_.push_back(host + ":" + std::to_string(port[0] << 8 | port[1]));
    }
    const int server = LoopbackRelay::connectTo(serverPort_);
    // Succeeded (0) or failed (1), bound to an address of no matter.
    const bool told =
        sendBytes(client, {5, static_cast<unsigned char>(server < 0 ? 1 : 0), 0, 1, 0, 0, 0, 0, 0, 0});
    if (server >= 0 && !told) {
        ::close(server);
        return -1;
    }
    return server;
}

}  // namespace ravo::test
