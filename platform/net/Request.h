#pragma once

#include <memory>
#include <optional>
#include <string>

#include "net/Headers.h"
#include "net/URL.h"

namespace net {

class CookieStore;
class URLCache;

// One HTTP request as handed to the RequestQueue or the HttpClient. Only http and https addresses
// load. Redirects are followed, at most Transfer::kMaxRedirects of them: after a 303, and after a
// 301 or 302 answering a POST, the next hop is a GET without body (as browsers do); 307 and 308
// repeat the method and body. Without `followsRedirects` a redirect reply completes the request
// like any other (status and "Location" field), so the sender decides about each hop.
struct Request {
    // Seconds without progress (connecting, sending or receiving) after which a request fails
    // with a time-out. It is not a limit on the whole exchange. A value that is not positive
    // means the default.
    static constexpr double kDefaultTimeoutSeconds = 10.0;

    explicit Request(URL url, std::string method = "GET") : url(std::move(url)), method(std::move(method)) {}

    URL url;
    std::string method;
    // Sent in this order; the transport adds its own standard fields (Host, Content-Length) around them.
    Headers headers;
    std::string body;
    double timeoutSeconds = kDefaultTimeoutSeconds;
    // When set, every hop (redirects included) carries the store's cookies that match its address,
    // unless `headers` already has a "Cookie" field.
    std::shared_ptr<CookieStore> cookieStore;
    // When set, a successful GET reply is stored in it under the address that answered.
    std::shared_ptr<URLCache> cache;
    bool followsRedirects = true;
    // For a web page's frame: the address of the page it is in. None for a page's own load.
    std::optional<URL> mainDocumentURL;
};

}  // namespace net
