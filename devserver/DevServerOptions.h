#pragma once

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "devserver/DesKeys.h"
#include "devserver/Role.h"

namespace devserver {

struct DevServerOptions {
    // Loopback unless the stand-alone program is told otherwise.
    std::string bindAddress = "127.0.0.1";
    // First port; 0 lets the system choose a free port for each listener.
    int port = 0;
    // Every role on the one port (the stand-alone default); otherwise one port per role, so a
    // test can close a single role and see the client meet a refused connection there.
    bool onePort = false;
    // Fixture folder; empty: $RAVO_DEVSERVER_FIXTURES, else the folder in the source tree.
    std::filesystem::path fixturesDir;
    DesKeys keys = DesKeys::fromEnvironment();
    // The current time, for departure calendars, "today" and order dates. Tests pass their
    // manual clock so that dates agree with the client's; default: the system clock.
    std::function<std::time_t()> clock;
    // Roles served over TLS with a certificate made at start (see DevServer::certificatePem()).
    std::set<Role> tlsRoles;
    // The stand-alone program's "/__devserver/..." control path (loopback peers only).
    bool controlPath = false;
    // One line per request on standard error (secret query values masked).
    bool logRequests = false;
    // How many of the latest requests requests() keeps.
    std::size_t journalLimit = 2000;
};

}  // namespace devserver
