#pragma once

#include <string>

#include "net/Headers.h"
#include "net/URL.h"

namespace net {

// A reply of any HTTP status. `url` is the address that answered, after redirects.
struct Response {
    int status = 0;
    URL url;
    Headers headers;
    std::string body;
};

}  // namespace net
