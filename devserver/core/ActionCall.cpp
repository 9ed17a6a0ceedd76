/*
 * Reads typed values out of one request's decoded parameters and finds the user they name. The
 * plain readers report absence; the Or forms build on them and put a fallback in its place.
 */
#include "devserver/core/ActionCall.h"

#include <algorithm>

#include "devserver/core/JsonText.h"

namespace devserver {

std::optional<std::string> ActionCall::text(std::string_view key) const {
    return textOf(params, key);
}

std::string ActionCall::textOr(std::string_view key, const std::string& fallback) const {
    return text(key).value_or(fallback);
}

std::optional<long long> ActionCall::integer(std::string_view key) const {
    return integerOf(params, key);
}

long long ActionCall::integerOr(std::string_view key, long long fallback) const {
    return integer(key).value_or(fallback);
}

Paging ActionCall::paging(long long defaultSize, std::string_view sizeKey, std::string_view numberKey) const {
    // Bounded so that first() and end() cannot overflow whatever a client sends.
    constexpr long long kMost = 1'000'000;
    // The default is clamped as well as the client's value: a size of 0 becomes 1 and 5000000
    // becomes 1000000, so end() is at most 10^12.
    return {std::clamp(integerOr(sizeKey, defaultSize), 1LL, kMost),
            std::clamp(integerOr(numberKey, 1), 1LL, kMost)};
}

User* ActionCall::sessionUser(std::string_view idKey) const {
    const auto id = text(idKey);
    const auto token = text("RavoToken");
    // With either value absent the accounts are not asked; the caller gets null and can answer
    // noSession().
    if (!id || !token) return nullptr;
    return context.state.accounts.session(*id, *token);
}

User* ActionCall::namedUser(std::string_view idKey) const {
    const auto id = text(idKey);
    return id ? context.state.accounts.byId(*id) : nullptr;
}

ActionResult ActionCall::noSession() {
    return ActionResult::fail(Failure::NoSession, "登录已失效，请重新登录");
}

}  // namespace devserver
