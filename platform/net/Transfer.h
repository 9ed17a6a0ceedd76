#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "net/Error.h"
#include "net/RequestCallbacks.h"
#include "net/Response.h"

namespace net {

// One request on a transfer engine's worker thread: its hops (redirects are followed here, so
// each hop gets its own cookies and a "redirected" event), its inactivity deadline and the events
// it posts to the main run loop. Internal to the engine; the handles are libcurl's, kept opaque
// so that no header includes curl.
class Transfer {
public:
    static constexpr int kMaxRedirects = 16;

    Transfer(std::shared_ptr<const Request> request, std::shared_ptr<RequestCallbacks> callbacks);
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    enum class Outcome { NextHop, Completed, Failed };

    // Posts "started" and prepares the first hop. Failed (already reported) when the address
    // cannot be loaded.
    Outcome start();
    // The easy handle of the current hop, to add to the engine's multi handle.
    void* handle() const { return easy_; }
    // The current hop ended with libcurl result `code`: follows a redirect (NextHop: add the
    // handle again), or reports the reply or the failure.
    Outcome hopEnded(int code);
    // When the transfer times out unless it makes progress before.
    std::chrono::steady_clock::time_point deadline() const;
    void failTimedOut();

    // Reports a failure to callbacks that never reached a transfer (a cancelled waiting request).
    static void postFailure(std::shared_ptr<RequestCallbacks> callbacks, Error error);
    static Error makeError(ErrorCode code, const URL& url, const std::string& reason);

    // Fed by libcurl while the hop runs; each counts as progress.
    void receiveHeaderLine(std::string_view line);
    void receiveBody(std::string_view bytes);
    // Copies the next part of the request body into `buffer`; 0 once it is all sent.
    std::size_t sendBody(char* buffer, std::size_t room);
    void progress(long long downloaded, long long uploaded);
    // The request is about to go out on a connection, new or reused (any hop, any attempt).
    void goingOut() { wentOut_ = true; }

private:
    bool configureHop();
    Outcome followRedirect(const std::string& location);
    Outcome complete();
    Outcome fail(ErrorCode code, const std::string& reason, bool nothingSent = false);
    void touch() { lastActivity_ = std::chrono::steady_clock::now(); }

    std::shared_ptr<const Request> request_;
    std::shared_ptr<RequestCallbacks> callbacks_;
    URL url_;
    std::string method_;
    int redirects_ = 0;
    Response reply_;
    std::size_t bodySent_ = 0;
    void* easy_ = nullptr;
    void* headerList_ = nullptr;
    std::array<char, 256> errorText_{};
    std::chrono::steady_clock::time_point lastActivity_;
    long long lastDown_ = 0;
    long long lastUp_ = 0;
    bool wentOut_ = false;
};

}  // namespace net
