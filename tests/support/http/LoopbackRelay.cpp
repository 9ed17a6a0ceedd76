/*
 * Relays TCP connections with one thread that polls the listening socket and both ends of each
 * link. The constructor binds and listens before it starts the thread; from then on the thread
 * alone touches the sockets and links, and the destructor reaches it only through an atomic flag.
 * Bytes go from one end to the other in chunks, and a link closes as a whole when either end
 * finishes or fails.
 */
#include "support/http/LoopbackRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

namespace ravo::test {

namespace {

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

// One send may take only part of the data, so it repeats until nothing is left. MSG_NOSIGNAL turns
// a peer that has gone into a failed send, where SIGPIPE would end the process.
bool sendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

}  // namespace

struct LoopbackRelay::Impl {
    struct Link {
        int client;
        int server;
    };

    // Both callbacks run on the relay thread, so while one blocks no link moves any bytes.
    std::function<int(int)> open;
    std::function<bool()> passes;
    int listener = -1;
    int port = 0;
    std::vector<Link> links;  // relay thread only
    std::atomic<bool> stopping = false;
    std::thread thread;

    void run() {
        while (!stopping) {
            // Rebuilt each round: the listener at 0, link i's client at 2i+1 and its server at
            // 2i+2. Two links make five entries, the second link's at 3 and 4.
            std::vector<pollfd> watched{{listener, POLLIN, 0}};
            for (const Link& link : links) {
                watched.push_back({link.client, POLLIN, 0});
                watched.push_back({link.server, POLLIN, 0});
            }
            // The 50 ms limit lets the loop see `stopping` even when no socket stirs.
            if (::poll(watched.data(), watched.size(), 50) <= 0) continue;
            // Backwards, so that a link closed here leaves the others' places as they were.
            for (std::size_t i = links.size(); i-- > 0;) {
                // poll also reports hangups and errors, unasked; the read in pass then fails and
                // the link closes. The else keeps a link just closed from being used again.
                if (watched[2 * i + 1].revents && !pass(links[i].client, links[i].server, false)) {
                    close(i);
                } else if (watched[2 * i + 2].revents && !pass(links[i].server, links[i].client, true)) {
                    close(i);
                }
            }
            // Comes after the links, as a new link has no entries in `watched`. The listener is
            // checked again because a pass above may have closed it.
            if (watched[0].revents && listener >= 0) accept();
        }
        for (std::size_t i = links.size(); i-- > 0;) close(i);
        if (listener >= 0) ::close(listener);
    }

    // Moves what `from` has to `to`; false when the link is to close.
    bool pass(int from, int to, bool reply) {
        char chunk[16384];
        const ssize_t got = ::recv(from, chunk, sizeof chunk, 0);
        // 0 is the end of the stream: one end finishing closes both directions.
        if (got <= 0) return false;
        // Asked once the chunk has been read, so a refusal drops those bytes.
        if (reply && passes && !passes()) {
            ::close(listener);
            listener = -1;  // poll skips it from now on
            return false;
        }
        return sendAll(to, chunk, static_cast<std::size_t>(got));
    }

    void accept() {
        const int client = ::accept(listener, nullptr, nullptr);
        if (client < 0) return;
        const int server = open(client);
        if (server < 0) {
            ::close(client);
            return;
        }
        links.push_back({client, server});
    }

    // Closes both sockets, which the link owns. Inside Impl the plain name is this method, so the
    // system's call needs its `::`.
    void close(std::size_t index) {
        ::close(links[index].client);
        ::close(links[index].server);
        links.erase(links.begin() + static_cast<std::ptrdiff_t>(index));
    }
};

LoopbackRelay::LoopbackRelay(std::function<int(int client)> open, std::function<bool()> passes)
    : impl_(std::make_unique<Impl>()) {
    impl_->open = std::move(open);
    impl_->passes = std::move(passes);
    impl_->listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 has the system pick a free port, which getsockname then reads back.
    sockaddr_in address = loopback(0);
    ::bind(impl_->listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(impl_->listener, reinterpret_cast<sockaddr*>(&address), &length);
    impl_->port = ntohs(address.sin_port);
    ::listen(impl_->listener, 8);
    // Started last, when the fields it reads are set. It holds a plain pointer to Impl, so the
    // destructor joins before Impl goes.
    impl_->thread = std::thread([impl = impl_.get()] { impl->run(); });
}

LoopbackRelay::~LoopbackRelay() {
    impl_->stopping = true;
    impl_->thread.join();
}

int LoopbackRelay::port() const {
    return impl_->port;
}

int LoopbackRelay::connectTo(int port) {
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(port);
    if (::connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return server;
    ::close(server);
    return -1;
}

}  // namespace ravo::test
