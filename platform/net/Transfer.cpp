#include "net/Transfer.h"

#include <curl/curl.h>

#include <algorithm>

#include "net/CookieStore.h"
#include "net/TransportSettings.h"
#include "net/URLCache.h"
#include "sys/RunLoop.h"

namespace net {

namespace {

static_assert(CURL_ERROR_SIZE <= 256);

constexpr double kLongestTimeoutSeconds = 1e6;
// A write takes a fresh connection once the last one has been idle 4 s (libcurl reuses one idle
// up to this many whole seconds): servers commonly close an idle connection after 5 s, and a write
// sent as the server closes its connection fails rather than go twice.
constexpr long kWriteReuseIdleSeconds = 3;

CURL* easyOf(void* handle) {
    return static_cast<CURL*>(handle);
}

std::size_t headerCallback(char* data, std::size_t size, std::size_t count, void* self) {
    static_cast<Transfer*>(self)->receiveHeaderLine({data, size * count});
    return size * count;
}

std::size_t bodyCallback(char* data, std::size_t size, std::size_t count, void* self) {
    static_cast<Transfer*>(self)->receiveBody({data, size * count});
    return size * count;
}

// Hands the body out once per hop. There is deliberately no seek callback: libcurl then cannot
// rewind it, so the resend it would make by itself on a reused connection fails instead.
std::size_t readCallback(char* buffer, std::size_t size, std::size_t count, void* self) {
    return static_cast<Transfer*>(self)->sendBody(buffer, size * count);
}

int progressCallback(void* self, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
    static_cast<Transfer*>(self)->progress(downloaded, uploaded);
    return 0;
}

// Called on a connection made or reused, right before the request goes out on it.
int prerequestCallback(void* self, char*, char*, int, int) {
    static_cast<Transfer*>(self)->goingOut();
    return CURL_PREREQFUNC_OK;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

bool isHttpScheme(const URL& url) {
    std::string scheme = url.scheme();
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return scheme == "http" || scheme == "https";
}

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

const char* describe(ErrorCode code) {
    switch (code) {
        case ErrorCode::TimedOut:
            return "The request timed out";
        case ErrorCode::Cancelled:
            return "The request was cancelled";
        case ErrorCode::ConnectionFailure:
            break;
    }
    return "Could not connect to the server";
}

template <typename Event>
void post(const std::shared_ptr<RequestCallbacks>& callbacks, Event event) {
    sys::RunLoop::main().post([callbacks, event = std::move(event)] { event(*callbacks); });
}

}  // namespace

Transfer::Transfer(std::shared_ptr<const Request> request, std::shared_ptr<RequestCallbacks> callbacks)
    : request_(std::move(request)),
      callbacks_(std::move(callbacks)),
      url_(request_->url),
      method_(request_->method),
      easy_(curl_easy_init()) {}

Transfer::~Transfer() {
    if (easy_) curl_easy_cleanup(easyOf(easy_));
    curl_slist_free_all(static_cast<curl_slist*>(headerList_));
}

Transfer::Outcome Transfer::start() {
    post(callbacks_, [request = request_](RequestCallbacks& c) {
        if (c.started) c.started(*request);
    });
    if (!configureHop()) return fail(ErrorCode::ConnectionFailure, "unsupported address", true);
    return Outcome::NextHop;
}

bool Transfer::configureHop() {
    reply_ = Response{};
    reply_.url = url_;
    lastDown_ = lastUp_ = 0;
    touch();
    if (!easy_ || !isHttpScheme(url_) || url_.host().empty()) return false;

    CURL* easy = easyOf(easy_);
    curl_easy_reset(easy);
    curl_slist_free_all(static_cast<curl_slist*>(headerList_));
    headerList_ = nullptr;
    errorText_[0] = '\0';

    curl_easy_setopt(easy, CURLOPT_URL, url_.absoluteString().c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText_.data());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, headerCallback);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, bodyCallback);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, progressCallback);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, prerequestCallback);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, this);
    const TransportSettings settings = TransportSettings::current();
    if (!settings.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, settings.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, settings.reuseConnections ? 0L : 1L);

    bool sendsBody = method_ != "GET" && method_ != "HEAD";
    if (method_ == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (method_ == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        // libcurl sends a request again by itself when a reused connection closes before the reply's
        // first byte; a write must reach the server at most once. A body it cannot rewind makes that
        // resend fail; a write without a body gets a fresh connection, on which nothing is resent.
        bodySent_ = 0;
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_->body.size()));
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, readCallback);
        curl_easy_setopt(easy, CURLOPT_READDATA, this);
        if (request_->body.empty()) curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN, kWriteReuseIdleSeconds);
        if (method_ != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method_.c_str());
    }

    curl_slist* list = nullptr;
    for (const auto& [name, value] : request_->headers) {
        // "Name;" is how libcurl sends a field with an empty value ("Name:" would remove it).
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        list = curl_slist_append(list, line.c_str());
    }
    // The body goes at once: no "Expect: 100-continue" round trip.
    if (sendsBody) list = curl_slist_append(list, "Expect:");
    if (request_->cookieStore && !headerValue(request_->headers, "Cookie")) {
        std::string cookies = request_->cookieStore->cookieHeaderForURL(url_);
        if (!cookies.empty()) list = curl_slist_append(list, ("Cookie: " + cookies).c_str());
    }
    headerList_ = list;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    return true;
}

void Transfer::receiveHeaderLine(std::string_view line) {
    touch();
    if (line.substr(0, 5) == "HTTP/") {
        // A new reply (an interim "100 Continue" is followed by the real one).
        reply_.headers.clear();
        std::size_t space = line.find(' ');
        reply_.status =
            space == std::string_view::npos ? 0 : std::atoi(std::string(line.substr(space + 1, 3)).c_str());
        return;
    }
    std::string_view content = trim(line);
    if (content.empty()) {
        if (reply_.status >= 200 && callbacks_) {
            post(callbacks_, [head = Response{reply_.status, url_, reply_.headers, {}}](RequestCallbacks& c) {
                if (c.headersReceived) c.headersReceived(head);
            });
        }
        return;
    }
    std::size_t colon = content.find(':');
    if (colon == std::string_view::npos) return;
    reply_.headers.emplace_back(trim(content.substr(0, colon)), trim(content.substr(colon + 1)));
}

std::size_t Transfer::sendBody(char* buffer, std::size_t room) {
    touch();
    const std::size_t length = std::min(room, request_->body.size() - bodySent_);
    std::copy_n(request_->body.data() + bodySent_, length, buffer);
    bodySent_ += length;
    return length;
}

void Transfer::receiveBody(std::string_view bytes) {
    touch();
    reply_.body.append(bytes);
}

void Transfer::progress(long long downloaded, long long uploaded) {
    if (downloaded != lastDown_ || uploaded != lastUp_) touch();
    lastDown_ = downloaded;
    lastUp_ = uploaded;
}

Transfer::Outcome Transfer::hopEnded(int code) {
    if (code != CURLE_OK) {
        std::string reason =
            errorText_[0] ? errorText_.data() : curl_easy_strerror(static_cast<CURLcode>(code));
        if (code == CURLE_SEND_FAIL_REWIND) reason = "the connection closed before the reply";
        ErrorCode error =
            code == CURLE_OPERATION_TIMEDOUT ? ErrorCode::TimedOut : ErrorCode::ConnectionFailure;
        // No connection: no server has seen any of it, unless it went out before, on an earlier hop or
        // on a kept-alive connection that closed before the reply (libcurl then connects again to
        // send it once more, and that connection may be refused).
        const bool unconnected = code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_RESOLVE_PROXY ||
                                 code == CURLE_COULDNT_CONNECT;
        return fail(error, reason, unconnected && !wentOut_);
    }
    long status = 0;
    curl_easy_getinfo(easyOf(easy_), CURLINFO_RESPONSE_CODE, &status);
    reply_.status = static_cast<int>(status);
    if (isRedirect(reply_.status) && request_->followsRedirects) {
        if (auto location = headerValue(reply_.headers, "Location")) return followRedirect(*location);
    }
    return complete();
}

Transfer::Outcome Transfer::followRedirect(const std::string& location) {
    if (++redirects_ > kMaxRedirects) return fail(ErrorCode::ConnectionFailure, "too many redirects");
    auto next = url_.resolve(location);
    if (!next) return fail(ErrorCode::ConnectionFailure, "bad redirect address: " + location);
    // As browsers do: 303 always, and 301/302 after a POST, continue with a GET without body.
    int status = reply_.status;
    if ((status == 303 && method_ != "HEAD") || ((status == 301 || status == 302) && method_ == "POST")) {
        method_ = "GET";
    }
    url_ = *next;
    post(callbacks_, [url = url_](RequestCallbacks& c) {
        if (c.redirected) c.redirected(url);
    });
    if (!configureHop()) return fail(ErrorCode::ConnectionFailure, "unsupported address");
    return Outcome::NextHop;
}

Transfer::Outcome Transfer::complete() {
    bool cacheable =
        request_->cache && method_ == "GET" && reply_.status >= 200 && reply_.status < 300 &&
        headerValue(reply_.headers, "Cache-Control").value_or("").find("no-store") == std::string::npos;
    if (cacheable) request_->cache->storeCachedResponse(url_, reply_);
    // The callbacks move into the last event, so they are released on the main thread.
    sys::RunLoop::main().post([callbacks = std::move(callbacks_), reply = std::move(reply_)] {
        if (callbacks->completed) callbacks->completed(reply);
    });
    return Outcome::Completed;
}

Transfer::Outcome Transfer::fail(ErrorCode code, const std::string& reason, bool nothingSent) {
    Error error = makeError(code, url_, reason);
    error.nothingSent = nothingSent;
    postFailure(std::move(callbacks_), std::move(error));
    return Outcome::Failed;
}

void Transfer::failTimedOut() {
    fail(ErrorCode::TimedOut, "no progress");
}

std::chrono::steady_clock::time_point Transfer::deadline() const {
    double seconds =
        request_->timeoutSeconds > 0 ? request_->timeoutSeconds : Request::kDefaultTimeoutSeconds;
    seconds = std::min(seconds, kLongestTimeoutSeconds);
    return lastActivity_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                               std::chrono::duration<double>(seconds));
}

void Transfer::postFailure(std::shared_ptr<RequestCallbacks> callbacks, Error error) {
    if (!callbacks) return;
    sys::RunLoop::main().post([callbacks = std::move(callbacks), error = std::move(error)] {
        if (callbacks->failed) callbacks->failed(error);
    });
}

Error Transfer::makeError(ErrorCode code, const URL& url, const std::string& reason) {
    Error error{code, describe(code), {}};
    error.detail["description"] = error.description;
    error.detail["url"] = url.absoluteString();
    if (!reason.empty()) error.detail["reason"] = reason;
    return error;
}

}  // namespace net
