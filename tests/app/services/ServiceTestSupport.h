#pragma once

#include <functional>
#include <optional>
#include <string>

#include "api/RVBusinessNetwork.h"

namespace ravo::test {

// What one service call came to: which of the caller's blocks ran, with what code and message.
struct Outcome {
    std::optional<bool> succeeded;
    std::optional<std::string> MC;
    std::optional<std::string> MS;

    bool finished() const { return succeeded.has_value(); }

    // A success block of any arity.
    auto done() {
        return [this](const auto&...) { succeeded = true; };
    }
    RVBusinessNetwork::FailedBlock failure() {
        return [this](const std::optional<std::string>& mc, const std::optional<std::string>& ms) {
            succeeded = false;
            MC = mc;
            MS = ms;
        };
    }
};

}  // namespace ravo::test
