#pragma once

#include <string>

namespace net {

// Process-wide settings of the HTTP transport, read when each request (and each redirect hop)
// starts, so tests can point it at their own servers and certificates.
struct TransportSettings {
    // A PEM file of certificate authorities to trust instead of the system's; empty: the system's.
    // Tests put their own CA here to speak HTTPS to a loopback server.
    std::string caFile;
    // Keep connections open for later requests. Tests whose servers stop after every case turn
    // it off, so no idle connection keeps a server thread waiting out its keep-alive time.
    bool reuseConnections = true;

    static TransportSettings current();
    static void install(const TransportSettings& settings);
};

}  // namespace net
