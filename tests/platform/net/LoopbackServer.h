#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/URL.h"

namespace nettest {

// An HTTP(S) server on 127.0.0.1 for the net tests, on its own threads. It records every request
// and the most requests it ever had in flight at once. Routes:
//   /status/<n>           answers status n with the body "status <n>"
//   /redirect/<n>/<rest>  answers status n with "Location: /<rest>"
//   /work/<name>          answers "done <name>" after 10 ms of simulated work
//   /stall                never answers (until the server goes)
//   /stall-body           sends the headers and one byte, then nothing more
//   /drip                 sends one byte every 100 ms, ten in all
//   /no-store             answers with "Cache-Control: no-store"
//   /loop                 redirects to itself
//   anything else         answers "ok <path>"
class LoopbackServer {
public:
    struct Tls {
        std::string certificateFile;
        std::string keyFile;
    };
    struct Received {
        std::string method;
        std::string path;
        std::string body;
        std::multimap<std::string, std::string> headers;
        std::optional<std::string> header(const std::string& name) const;
    };

    explicit LoopbackServer(std::optional<Tls> tls = std::nullopt);
    ~LoopbackServer();

    // "http://127.0.0.1:<port><path>" (https with TLS); `host` replaces 127.0.0.1 (e.g. "localhost").
    net::URL url(const std::string& path, const std::string& host = "127.0.0.1") const;
    std::vector<Received> received() const;
    int maxInFlight() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nettest
