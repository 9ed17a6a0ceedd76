#pragma once

#include <functional>
#include <memory>

namespace ravo::test {

// Listens on a port of 127.0.0.1 and passes each connection made to it on to a server, byte for byte,
// on a thread of its own.
class LoopbackRelay {
public:
    // `open` gives a new client's connection its server's: a socket, or -1 to close the client. `passes`,
    // asked at each chunk of a server's reply, false: the relay goes down, as a server does: it stops
    // listening, and closes that connection without passing the chunk on.
    explicit LoopbackRelay(std::function<int(int client)> open, std::function<bool()> passes = nullptr);
    ~LoopbackRelay();
    LoopbackRelay(const LoopbackRelay&) = delete;
    LoopbackRelay& operator=(const LoopbackRelay&) = delete;

    int port() const;
    // A socket connected to the server at 127.0.0.1:`port`, or -1.
    static int connectTo(int port);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ravo::test
