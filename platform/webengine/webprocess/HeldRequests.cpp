#include "platform/webengine/webprocess/HeldRequests.h"

#include <cstring>
#include <utility>

#include "platform/webengine/HeldRequestWords.h"

namespace webengine {

namespace {

// Where a document request loads: the whole view, a frame, or nowhere (it is no document's).
enum class Place { WholeView, Frame, None };

// The main frame's load takes its address before it sends its request. The engine also names the
// request's destination, but for trustworthy addresses only (https, loopback); where it does, the two
// agree for the whole view's, and anything but a document's is no navigation's.
Place placeOf(WebKitWebPage* page, WebKitURIRequest* request) {
    SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request);
    const char* destination = headers ? soup_message_headers_get_one(headers, "Sec-Fetch-Dest") : nullptr;
    const bool document = destination && std::strcmp(destination, "document") == 0;
    if (destination && !document) {
        bool nested = false;
        for (const char* each : {"iframe", "frame", "object", "embed"})
            nested = nested || std::strcmp(destination, each) == 0;
        if (!nested) return Place::None;
    }
    const char* pageURI = webkit_web_page_get_uri(page);
    const bool pages = pageURI && std::strcmp(pageURI, webkit_uri_request_get_uri(request)) == 0;
    return pages && (!destination || document) ? Place::WholeView : Place::Frame;
}

}  // namespace

HeldRequests::HeldRequests(WebKitWebPage* page, std::string holder)
    : page_(page), holder_(std::move(holder)) {}

void HeldRequests::attach(WebKitWebPage* page, const std::string& holder) {
    auto* self = new HeldRequests(page, holder);
    g_object_set_data_full(G_OBJECT(page), "ravo-held-requests", self,
                           [](gpointer data) { delete static_cast<HeldRequests*>(data); });
    g_signal_connect(page, "send-request", G_CALLBACK(sendRequest), self);
    g_signal_connect(page, "user-message-received", G_CALLBACK(messageReceived), self);
    g_signal_connect(page, "notify::uri", G_CALLBACK(addressChanged), self);
    webkit_web_page_send_message_to_view(page, webkit_user_message_new(held::kReady, nullptr), nullptr,
                                         nullptr, nullptr);
}

gboolean HeldRequests::messageReceived(WebKitWebPage*, WebKitUserMessage* message, gpointer data) {
    auto* self = static_cast<HeldRequests*>(data);
    const char* name = webkit_user_message_get_name(message);
    GVariant* parameters = webkit_user_message_get_parameters(message);
    if (std::strcmp(name, held::kForget) == 0) {
        self->holds_.clear();
        return TRUE;
    }
    const char* uri = nullptr;
    const char* method = nullptr;
    if (std::strcmp(name, held::kLetGo) == 0 && parameters &&
        g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ss)"))) {
        g_variant_get(parameters, "(&s&s)", &uri, &method);
        self->holds_.erase({uri, method});
        return TRUE;
    }
    if (std::strcmp(name, held::kHold) != 0 || !parameters ||
        !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sssb)")))
        return FALSE;
    const char* token = nullptr;
    gboolean wholeViewOnly = FALSE;
    g_variant_get(parameters, "(&s&s&sb)", &uri, &method, &token, &wholeViewOnly);
    self->holds_[{uri, method}] = {token, wholeViewOnly != FALSE};
    return TRUE;
}

// The page's address moves as the main frame begins a load (and as it arrives, or moves within its
// document: no held navigation of an anchor is told of).
void HeldRequests::addressChanged(WebKitWebPage* page, GParamSpec*, gpointer data) {
    auto* self = static_cast<HeldRequests*>(data);
    const char* uri = webkit_web_page_get_uri(page);
    // Only GET navigations of the whole view are held.
    const auto found = uri ? self->holds_.find({uri, "GET"}) : self->holds_.end();
    if (found == self->holds_.end() || found->second.wholeViewOnly) return;
    webkit_web_page_send_message_to_view(
        page, webkit_user_message_new(held::kBegins, g_variant_new_string(found->second.token.c_str())),
        nullptr, nullptr, nullptr);
}

gboolean HeldRequests::sendRequest(WebKitWebPage*, WebKitURIRequest* request, WebKitURIResponse* redirected,
                                   gpointer data) {
    // A redirect's hop is the held navigation's own, sent on.
    if (!redirected) static_cast<HeldRequests*>(data)->reroute(request);
    return FALSE;
}

void HeldRequests::reroute(WebKitURIRequest* request) {
    const std::string uri = webkit_uri_request_get_uri(request);
    const char* method = webkit_uri_request_get_http_method(request);
    const auto found = holds_.find({uri, method && *method ? method : "GET"});
    if (found == holds_.end()) return;
    const Place place = placeOf(page_, request);
    if (place == Place::None) return;
    const Hold hold = found->second;
    holds_.erase(found);
    if (place == Place::Frame && hold.wholeViewOnly) return;
    g_autofree char* address = g_uri_escape_string(uri.c_str(), nullptr, FALSE);
    const std::string held = holder_ + hold.token + "/" +
                             (place == Place::WholeView ? held::kWholeView : held::kFrame) + "?" + address;
    webkit_uri_request_set_uri(request, held.c_str());
}

}  // namespace webengine
