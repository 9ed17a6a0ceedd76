#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "api/ApiGeneration.h"
#include "net/RequestCallbacks.h"

namespace ravo {

// Binds the events of one request to the console log and to two callbacks. Exactly one callback
// runs per request, on the main thread; either may be empty.
//
// The log keeps the system's texts and order (address, body, request headers, response headers,
// redirects, reply or error, between two separator lines) but never writes a secret: password
// and token values are masked, and cipher texts, which the built-in keys would open, appear as
// their length only.
class RequestUtil {
public:
    // `parsedBody` is the body's JSON value (none when the body is not JSON or a payment-host
    // cipher text), parsed once for the log and handed on.
    using Success =
        std::function<void(int status, const std::string& body, std::optional<nlohmann::json> parsedBody)>;
    using Failed = std::function<void(const net::Error& error)>;

    // `generation` tells how the request and reply bodies are written, for the log.
    static net::RequestCallbacks handleRequest(ApiGeneration generation, Success success, Failed failed);
};

}  // namespace ravo
