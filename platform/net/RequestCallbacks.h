#pragma once

#include <functional>

#include "net/Error.h"
#include "net/Request.h"
#include "net/Response.h"

namespace net {

// The events of one request, all delivered on the main run loop in this order: started; for each
// reply (redirects included) headersReceived, then redirected when it is followed; finally exactly
// one of completed (any HTTP status) or failed. A request cancelled before it started gets only
// failed. Any callback may be empty. The callbacks, and what they capture, live until the request
// has ended and are released on the main thread (a queue destroyed with requests in it releases
// theirs on the destroying thread, without calling them).
struct RequestCallbacks {
    std::function<void(const Request&)> started;
    // Status and header fields; the body is empty.
    std::function<void(const Response&)> headersReceived;
    std::function<void(const URL& newURL)> redirected;
    std::function<void(const Response&)> completed;
    std::function<void(const Error&)> failed;
};

}  // namespace net
