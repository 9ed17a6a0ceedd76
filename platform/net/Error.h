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

    int number() const { return static_cast<int>(code); }
};

}  // namespace net
