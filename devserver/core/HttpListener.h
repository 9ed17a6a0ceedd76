#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "devserver/core/Http.h"
#include "devserver/core/StopSignal.h"

namespace devserver {

// One listening socket with its worker threads; the only place that knows the HTTP library.
class HttpListener {
public:
    using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;
    struct Tls {
        std::string certificatePem;
        std::string privateKeyPem;
    };

    // `stop` cuts slow drips short when raised.
    HttpListener(Handler handler, const StopSignal& stop, std::optional<Tls> tls = std::nullopt);
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    // Binds (port 0: any free port) and serves on a thread of its own. The bound port, or -1.
    int start(const std::string& address, int port);
    void stop();
    // Stops, and keeps the port bound until destroyed: connections are refused rather than taken
    // by a server another process starts meanwhile on the freed port.
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
