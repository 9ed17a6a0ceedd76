#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "devserver/core/ActionResult.h"
#include "devserver/core/Context.h"

namespace devserver {

// One decoded action request as its handler sees it.
class ActionCall {
public:
    ActionCall(const nlohmann::json& params, Context& context) : params(params), context(context) {}

    State& state() const { return context.state; }

    // The parameter as text (numbers in decimal); none when missing, null or not a value.
    std::optional<std::string> text(std::string_view key) const;
    std::string textOr(std::string_view key, const std::string& fallback) const;
    std::optional<long long> integer(std::string_view key) const;
    long long integerOr(std::string_view key, long long fallback) const;

    // The user named by `idKey` whose session "RavoToken" the request carries; null when either is
    // missing or they do not belong together.
    User* sessionUser(std::string_view idKey = "UserID") const;
    // The user named by `idKey`, for the actions that carry no token.
    User* namedUser(std::string_view idKey = "UserID") const;

    static ActionResult noSession();

    const nlohmann::json& params;
    Context& context;
};

}  // namespace devserver
