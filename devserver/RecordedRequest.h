#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devserver/Role.h"

namespace devserver {

// One request as the server received it, for tests that check what the client sent.
struct RecordedRequest {
    Role role = Role::Business;
    std::string method;
    std::string path;                                          // percent-decoded path, without the query
    std::string query;                                         // raw text after the first "?"
    std::vector<std::pair<std::string, std::string>> headers;  // sorted by name, not in arrival order
    std::string body;
    // "old", "new" or "pay" for business and payment-host actions, empty otherwise.
    std::string generation;
    // The decoded parameters as compact JSON text (deciphered for "new" and "pay"); empty when
    // the body could not be decoded.
    std::string params;
    // Seconds on a steady clock; compare only with each other.
    double receivedAt = 0;
    double answeredAt = 0;
    // Requests being answered when this one arrived, itself included.
    int inFlightOnArrival = 0;

    // First header of that name, compared without regard to case.
    std::optional<std::string> header(std::string_view name) const;
};

}  // namespace devserver
