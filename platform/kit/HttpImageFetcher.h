#pragma once

#include "kit/ImageFetcher.h"

namespace kit {

// A GET through the shared HTTP client (beside any other request, not on the serial business
// queue); a reply outside 200-299 is a failure.
class HttpImageFetcher : public ImageFetcher {
public:
    void fetch(const net::URL& url, Done done) override;
};

}  // namespace kit
