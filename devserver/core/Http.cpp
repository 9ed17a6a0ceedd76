/*
 * Looks values up in a received request and fills in a reply. The header and cookie lookups scan
 * the stored pairs on each call and return copies, while the reply setters keep the content type
 * in step with the body.
 */
#include "devserver/core/Http.h"

#include "devserver/core/Text.h"

namespace devserver {

std::optional<std::string> HttpRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (equalsIgnoringCase(key, name)) return value;
    }
    return std::nullopt;
}

// Goes through every Cookie header and every piece, so the last cookie of that name wins. Leading
// spaces are dropped, and a piece without "=" is skipped.
std::optional<std::string> HttpRequest::cookie(std::string_view name) const {
    std::optional<std::string> found;
    for (const auto& [key, value] : headers) {
        if (!equalsIgnoringCase(key, "Cookie")) continue;
        for (std::string piece : split(value, ';')) {
            const std::size_t start = piece.find_first_not_of(' ');
            if (start == std::string::npos) continue;
            piece.erase(0, start);
            // Only the first "=" separates name from value: "b=x=y" gives "x=y" for "b".
            const std::size_t equals = piece.find('=');
            if (equals != std::string::npos && piece.compare(0, equals, name) == 0 && equals == name.size()) {
                found = piece.substr(equals + 1);
            }
        }
    }
    return found;
}

void HttpResponse::setJson(std::string text) {
    contentType = "application/json; charset=UTF-8";
    body = std::move(text);
}

void HttpResponse::setHtml(std::string text) {
    contentType = "text/html; charset=UTF-8";
    body = std::move(text);
}

void HttpResponse::redirect(const std::string& location, int code) {
    status = code;
    headers.emplace_back("Location", location);
    setHtml("<html><body><a href=\"" + location + "\">continue</a></body></html>");
}

}  // namespace devserver
