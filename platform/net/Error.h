#pragma once

#include <map>
#include <string>

namespace net {

// Why a request failed without an HTTP reply. Decision: every transport problem other than a
// time-out or a cancellation (refused or reset connection, unknown host, TLS failure, bad redirect
// address, too many redirects) is a connection failure; `detail` says which.
enum class ErrorCode { ConnectionFailure = 1, TimedOut = 2, Cancelled = 4 };

struct Error {
    ErrorCode code = ErrorCode::ConnectionFailure;
    std::string description;
    // "description", "url" and, when the transport gave one, "reason".
    std::map<std::string, std::string> detail;
    // Nothing of the request reached a server: it never went out on a connection (none could be
    // made to its address: refused, unknown host, no usable address), or it was cancelled while
    // waiting. A write failed so was certainly not done; after any other failure it may have been.
    bool nothingSent = false;

    int number() const { return static_cast<int>(code); }
};

}  // namespace net
