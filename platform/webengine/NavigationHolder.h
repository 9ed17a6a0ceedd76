#pragma once

#include <libsoup/soup.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace webengine {

// Where a navigation's request waits for the navigation's decision once the engine has said where it
// loads: a server on loopback, to which the page's web process sends the request in place of the
// real one. The answer sends it on to the address it is given, as it came (a redirect that keeps its
// method, body and referrer) or by GET (a frame's entry that answered a form, which comes back by
// GET), or leaves the page or frame as it was (No Content). Each held request is known by a token no
// other program can guess. Lives on the engine's thread, one for every page.
class NavigationHolder {
public:
    // Where the held request goes on to; none: nowhere.
    using Answer = std::function<void(std::optional<std::string> onward)>;
    // `wholeView`: the request loads the whole view; else a frame.
    using Arrival = std::function<void(bool wholeView, Answer answer)>;

    NavigationHolder() = default;
    ~NavigationHolder();
    NavigationHolder(const NavigationHolder&) = delete;
    NavigationHolder& operator=(const NavigationHolder&) = delete;

    // False when it cannot listen: no request is then held.
    bool start();
    // The address held requests go to, and the holder's "127.0.0.1:<port>" ("" before start).
    const std::string& base() const { return base_; }
    const std::string& host() const { return host_; }

    // A token for a request that `owner`'s page holds; `arrived` runs when it comes. With `byGet`, the
    // request goes on by GET.
    std::string hold(const void* owner, bool byGet, Arrival arrived);
    // Every hold of `owner`: their requests no longer come.
    void forget(const void* owner);
    // The address a held request stands for, when `uri` is the holder's.
    std::optional<std::string> heldAddress(const std::string& uri) const;

private:
    struct Held {
        const void* owner;
        bool byGet;
        Arrival arrived;
    };
    static void handle(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer self);
    void arrive(SoupServerMessage* message, const std::string& path);

    SoupServer* server_ = nullptr;
    std::string base_;
    std::string host_;
    std::map<std::string, Held> held_;
};

}  // namespace webengine
