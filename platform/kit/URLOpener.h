#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "net/URL.h"

namespace kit {

// The system's opening of addresses in other apps (the dialler, the app store, the browser,
// payment apps). Nothing is executed here: an opened address is recorded, so tests and the
// shell can see what the app asked for.
//
// Which schemes open: "http", "https" and "tel" always do; any other scheme only when an answer
// has been set for it (Decision: a function read at each question, so a stand-in's live
// "installed" flag can be wired in by the app's start-up, the shell or a test). Schemes compare
// without case. Main thread only.
class URLOpener {
public:
    static URLOpener& shared();

    bool canOpenURL(const net::URL& url) const;
    // Records the address, hands it to the opened handler and answers true when it can be opened;
    // otherwise records nothing (the scheme is logged, not the address) and answers false.
    bool openURL(const net::URL& url);
    const std::vector<net::URL>& openedURLs() const { return opened_; }

    void setCanOpenScheme(const std::string& scheme, std::function<bool()> answer);
    // What the host does with an opened address (the shell shows it, as it cannot dial).
    void setOpenedHandler(std::function<void(const net::URL&)> handler) { handler_ = std::move(handler); }

    // No address opened, no scheme answers and no handler set (test isolation).
    void reset();

private:
    URLOpener() = default;

    std::map<std::string, std::function<bool()>> answers_;
    std::vector<net::URL> opened_;
    std::function<void(const net::URL&)> handler_;
};

}  // namespace kit
