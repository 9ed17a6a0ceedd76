#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "devserver/core/Context.h"
#include "devserver/core/Http.h"
#include "devserver/core/Url.h"

namespace devserver {

// One plain HTTP request (a page, an image, a WeChat or notification call) as its handler sees it.
class PageCall {
public:
    PageCall(const HttpRequest& request, Context& context);

    State& state() const { return context.state; }
    std::optional<std::string> query(std::string_view name) const { return queryValue(queryPairs, name); }
    std::optional<std::string> form(std::string_view name) const { return queryValue(formPairs, name); }

    // The signed-in user of a page: "userid" with "t" = the user id enciphered with key C, or the
    // "appUser" cookie ("userId=..&token=..&phoneVersion=..") with a live session. Null when neither holds.
    User* user() const;

    const HttpRequest& request;
    Context& context;
    QueryPairs queryPairs;
    QueryPairs formPairs;
};

}  // namespace devserver
