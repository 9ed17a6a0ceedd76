/*
 * Decides by lowercased scheme whether an address opens, then records it and hands it to the
 * handler; openURL asks canOpenURL first, so one set of answers governs both.
 */
#include "kit/URLOpener.h"

#include <algorithm>
#include <cctype>

#include "sys/Log.h"

namespace kit {

namespace {

std::string lower(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

URLOpener& URLOpener::shared() {
    static URLOpener opener;
    return opener;
}

bool URLOpener::canOpenURL(const net::URL& url) const {
    const std::string scheme = lower(url.scheme());
    if (scheme == "http" || scheme == "https" || scheme == "tel") return true;
    const auto answer = answers_.find(scheme);
    // An empty function counts as no, since calling it would throw.
    return answer != answers_.end() && answer->second && answer->second();
}

bool URLOpener::openURL(const net::URL& url) {
    if (!canOpenURL(url)) {
        sys::Log::system("no app opens addresses of the scheme \"" + url.scheme() + "\"");
        return false;
    }
    // Recorded before the handler runs, so a handler reading openedURLs() finds this address last.
    opened_.push_back(url);
    if (handler_) handler_(url);
    return true;
}

void URLOpener::setCanOpenScheme(const std::string& scheme, std::function<bool()> answer) {
    answers_[lower(scheme)] = std::move(answer);
}

void URLOpener::reset() {
    answers_.clear();
    opened_.clear();
    handler_ = nullptr;
}

}  // namespace kit
