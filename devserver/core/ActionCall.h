#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "devserver/core/ActionResult.h"
#include "devserver/core/Context.h"

namespace devserver {

// The page a list action asks for: `size` rows a page and page `number`, both at least 1.
struct Paging {
    long long size = 1;
    long long number = 1;
    // Where the page starts in the whole list, and where the next one starts.
    long long first() const { return (number - 1) * size; }
    long long end() const { return number * size; }
};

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
    // The page size under `sizeKey` (`defaultSize` when missing) and the page number under
    // `numberKey` (1 when missing).
    Paging paging(long long defaultSize, std::string_view sizeKey = "Count",
                  std::string_view numberKey = "StartIndex") const;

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
