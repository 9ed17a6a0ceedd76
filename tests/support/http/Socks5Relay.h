#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "support/http/LoopbackRelay.h"

namespace ravo::test {

// A SOCKS5 proxy on 127.0.0.1, without a login, that reaches one server alone: whatever address a client
// asks for, by name or by number, it connects to that server, and records the address as asked.
class Socks5Relay {
public:
    explicit Socks5Relay(int serverPort);

    // "socks5h://127.0.0.1:<port>"
    std::string address() const;
    // Each address asked for, "host:port", in turn.
    std::vector<std::string> asked() const;

private:
    // Answers a client's greeting and its request to connect; -1 when it asks for something else.
    int connect(int client);

    const int serverPort_;
    mutable std::mutex mutex_;
    std::vector<std::string> asked_;
    LoopbackRelay relay_;
};

}  // namespace ravo::test
