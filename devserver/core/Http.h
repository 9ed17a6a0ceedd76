#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devserver/core/Url.h"

namespace devserver {

struct HttpRequest {
    std::string method;
    std::string target;  // as received: path and query, undecoded
    std::string path;    // decoded path
    std::string query;   // raw text after the first "?"
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string remoteAddress;
    int localPort = -1;  // the port the request came in on

    // First header of that name, compared without regard to case.
    std::optional<std::string> header(std::string_view name) const;
    std::optional<std::string> cookie(std::string_view name) const;
    QueryPairs queryPairs() const { return parseQuery(query); }
    // Fields of an "application/x-www-form-urlencoded" body.
    QueryPairs formPairs() const { return parseQuery(body, true); }
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "text/plain; charset=UTF-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // Transport faults, carried out by the listener while it sends the body.
    std::optional<std::size_t> dropAfterBytes;
    bool closeBeforeReply = false;
    double dripIntervalSeconds = 0;
    double dripForSeconds = 0;

    void setJson(std::string text);
    void setHtml(std::string text);
    void redirect(const std::string& location, int code = 302);
};

}  // namespace devserver
