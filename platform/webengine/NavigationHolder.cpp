/*
 * Runs a small HTTP server on loopback that parks a request until its navigation is decided. A
 * hold files a callback under a fresh token; when a request's path carries that token, arrive
 * takes the entry out, pauses the message and hands the callback an answer function. Calling it
 * writes a redirect or No Content through reply and resumes the message. Until start succeeds
 * base_ is empty, and heldAddress recognises no address.
 */
#include "platform/webengine/NavigationHolder.h"

#include <sys/random.h>

#include <cstdio>
#include <memory>
#include <utility>

#include "platform/webengine/HeldRequestWords.h"

namespace webengine {

namespace {

constexpr const char* kPath = "/hold/";

// 128 random bits in hex: a local program that does not know it cannot stand in for a held request.
std::string randomToken() {
    unsigned char bytes[16];
    std::size_t got = 0;
    while (got < sizeof bytes) {
        // getrandom may fill less than was asked or return -1 when interrupted, so only positive
        // counts move the position and the loop goes on until all 16 bytes are there.
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n > 0) got += static_cast<std::size_t>(n);
    }
    // The padded format keeps leading zeros: byte 10 becomes 0a, so a token is 32 characters long
    // whatever the bytes.
    std::string token;
    for (const unsigned char byte : bytes) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", byte);
        token += hex;
    }
    return token;
}

// A held request's connection, which may end before its answer comes.
struct Waiting {
    SoupServerMessage* message;
    bool ended = false;
};

// See Other makes the client follow with a GET and no body, while Temporary Redirect repeats the
// method and body. Without an address byGet plays no part. The no-store header keeps a one-time
// answer from being reused for a later request.
void reply(SoupServerMessage* message, const std::optional<std::string>& onward, bool byGet) {
    SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
    soup_message_headers_replace(headers, "Cache-Control", "no-store");
    if (onward) {
        soup_server_message_set_status(
            message, byGet ? SOUP_STATUS_SEE_OTHER : SOUP_STATUS_TEMPORARY_REDIRECT, nullptr);
        soup_message_headers_replace(headers, "Location", onward->c_str());
    } else {
        soup_server_message_set_status(message, SOUP_STATUS_NO_CONTENT, nullptr);
    }
}

}  // namespace

NavigationHolder::~NavigationHolder() {
    held_.clear();
    if (server_) {
        soup_server_disconnect(server_);
        g_object_unref(server_);
    }
}

bool NavigationHolder::start() {
    server_ = soup_server_new(nullptr, nullptr);
    soup_server_add_handler(server_, kPath, handle, this, nullptr);
    GError* error = nullptr;
    // Port 0 lets the system pick a free port, which is then read back from the server to build
    // host_ and base_.
    if (!soup_server_listen_local(server_, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &error)) {
        g_clear_error(&error);
        g_clear_object(&server_);
        return false;
    }
    GSList* uris = soup_server_get_uris(server_);
    const int port = uris ? g_uri_get_port(static_cast<GUri*>(uris->data)) : -1;
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    if (port <= 0) return false;
    host_ = "127.0.0.1:" + std::to_string(port);
    base_ = "http://" + host_ + kPath;
    return true;
}

std::string NavigationHolder::hold(const void* owner, bool byGet, Arrival arrived) {
    std::string token = randomToken();
    held_[token] = {owner, byGet, std::move(arrived)};
    return token;
}

// The owner is only compared, never dereferenced. A request that has already arrived is out of
// held_ and can still be answered; one that comes later under a forgotten token gets No Content.
void NavigationHolder::forget(const void* owner) {
    std::erase_if(held_, [owner](const auto& entry) { return entry.second.owner == owner; });
}

std::optional<std::string> NavigationHolder::heldAddress(const std::string& uri) const {
    const auto query = uri.find('?');
    // Checks the address's form, not held_, so it still works once arrive has used up the token.
    // What follows the first question mark is unescaped, a%3Fb giving a?b; a malformed escape
    // gives none.
    if (base_.empty() || uri.rfind(base_, 0) != 0 || query == std::string::npos) return std::nullopt;
    g_autofree char* address = g_uri_unescape_string(uri.c_str() + query + 1, nullptr);
    if (!address) return std::nullopt;
    return std::string(address);
}

void NavigationHolder::handle(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*,
                              gpointer self) {
    static_cast<NavigationHolder*>(self)->arrive(message, path ? path : "");
}

void NavigationHolder::arrive(SoupServerMessage* message, const std::string& path) {
    // "/hold/<token>/<place>"
    const std::string rest = path.substr(std::min(path.size(), std::string(kPath).size()));
    // For /hold/ab/page the rest is ab/page, the slash is at 2, the token is ab and the place is
    // page. Without a slash the whole rest is the token and the place is empty, which is refused
    // below.
    const auto slash = rest.find('/');
    const std::string token = rest.substr(0, slash);
    const std::string place = slash == std::string::npos ? "" : rest.substr(slash + 1);
    const auto found = held_.find(token);
    if (found == held_.end() || (place != held::kWholeView && place != held::kFrame)) {
        // No navigation waits for it: whatever sent it stays where it is.
        reply(message, std::nullopt, false);
        return;
    }
    // Taken out before the callback runs, so a token serves one request and the callback may
    // change held_ without touching this entry.
    Held held = std::move(found->second);
    held_.erase(found);
    // The extra reference keeps the message valid until the answer, even if the connection ends
    // first; the answer then skips the reply and just drops the reference.
    auto waiting = std::make_shared<Waiting>(Waiting{SOUP_SERVER_MESSAGE(g_object_ref(message))});
    g_signal_connect_data(
        message, "finished", G_CALLBACK(+[](SoupServerMessage*, gpointer data) {
            (*static_cast<std::shared_ptr<Waiting>*>(data))->ended = true;
        }),
        new std::shared_ptr<Waiting>(waiting),
        [](gpointer data, GClosure*) { delete static_cast<std::shared_ptr<Waiting>*>(data); },
        G_CONNECT_DEFAULT);
    // Paused before the callback, which may answer at once: the unpause has to come after the
    // pause.
    soup_server_message_pause(message);
    // Shared by every copy of the answer function, so a second call does nothing instead of
    // releasing the message twice.
    auto answered = std::make_shared<bool>(false);
    held.arrived(place == held::kWholeView,
                 [waiting, answered, byGet = held.byGet](const std::optional<std::string>& onward) {
                     if (std::exchange(*answered, true)) return;
                     if (!waiting->ended) {
                         reply(waiting->message, onward, byGet);
                         soup_server_message_unpause(waiting->message);
                     }
                     g_object_unref(waiting->message);
                 });
}

}  // namespace webengine
