/*
 * Sends a request for the picture's address and turns the client's two outcomes, a reply or a
 * transport error, into one ImageFetchResult.
 */
#include "kit/HttpImageFetcher.h"

#include <memory>

#include "net/HttpClient.h"

namespace kit {

void HttpImageFetcher::fetch(const net::URL& url, Done done) {
    // Both callbacks need the same Done, and moving it into one would leave the other empty, so
    // they share it.
    auto shared = std::make_shared<Done>(std::move(done));
    net::RequestCallbacks callbacks;
    callbacks.completed = [shared](const net::Response& response) {
        // A 200 with an empty body still counts as success here, while a 304 or 404 is an
        // HttpStatus error.
        if (response.status >= 200 && response.status < 300) {
            (*shared)({response.body, std::nullopt});
            return;
        }
        (*shared)({{},
                   ImageLoadError{ImageLoadErrorCode::HttpStatus,
                                  "HTTP status " + std::to_string(response.status)}});
    };
    callbacks.failed = [shared](const net::Error& error) {
        (*shared)({{}, ImageLoadError{ImageLoadErrorCode::Transport, error.description}});
    };
    net::HttpClient::shared().send(net::Request(url), std::move(callbacks));
}

}  // namespace kit
