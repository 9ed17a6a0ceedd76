/*
 * Delivers named notifications synchronously, on the posting thread, to the handlers registered
 * for that name. The registrations sit in a shared state that the centre owns and tokens refer to
 * only weakly, so a token may outlive its centre and then does nothing. The state's mutex guards
 * the list but is never held while a handler runs or is destroyed.
 */
#include "sys/NotificationCenter.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

namespace sys {

struct NotificationCenterState {
    struct Registration {
        std::uint64_t id;
        const void* owner;
        std::string name;
        // Shared, so that a handler removed while it runs lives until post lets go of it.
        std::shared_ptr<NotificationCenter::Handler> handler;
    };

    mutable std::mutex mutex;
    std::vector<Registration> registrations;  // in registration order
    // Starts at 1, which leaves 0 for a token without a registration.
    std::uint64_t nextId = 1;

    template <class Pred>
    void removeIf(Pred pred) {
        // Declared before the lock, so it is destroyed after the unlock: a handler may own tokens,
        // whose destructors take this same non-recursive mutex.
        std::vector<Registration> removed;  // handlers die outside the lock
        std::lock_guard lock(mutex);
        // Stable, because post calls handlers in the order of this list.
        auto it = std::stable_partition(registrations.begin(), registrations.end(),
                                        [&](const Registration& r) { return !pred(r); });
        std::move(it, registrations.end(), std::back_inserter(removed));
        registrations.erase(it, registrations.end());
    }

    bool contains(std::uint64_t id) const {
        std::lock_guard lock(mutex);
        return std::any_of(registrations.begin(), registrations.end(),
                           [&](const Registration& r) { return r.id == id; });
    }
};

using Registration = NotificationCenterState::Registration;

ObserverToken::ObserverToken(ObserverToken&& other) noexcept
    : center_(std::move(other.center_)), id_(std::exchange(other.id_, 0)) {}

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept {
    if (this != &other) {
        // Ends the registration held so far; without the self check above, a self-move would end
        // its own.
        remove();
        center_ = std::move(other.center_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

ObserverToken::~ObserverToken() {
    remove();
}

void ObserverToken::remove() {
    if (auto center = center_.lock()) {
        std::uint64_t id = id_;
        center->removeIf([id](const Registration& r) { return r.id == id; });
    }
    center_.reset();
    id_ = 0;
}

bool ObserverToken::isActive() const {
    auto center = center_.lock();
    return center && center->contains(id_);
}

NotificationCenter::NotificationCenter() : state_(std::make_shared<NotificationCenterState>()) {}

NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::defaultCenter() {
    static auto* center = new NotificationCenter();  // never destroyed: tokens may outlive main
    return *center;
}

ObserverToken NotificationCenter::addObserver(const void* owner, const std::string& name, Handler handler) {
    // Calling an empty handler would throw in post, so none is registered and the token is
    // inactive.
    if (!handler) return {};
    std::lock_guard lock(state_->mutex);
    std::uint64_t id = state_->nextId++;
    state_->registrations.push_back({id, owner, name, std::make_shared<Handler>(std::move(handler))});
    return ObserverToken(state_, id);
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    state_->removeIf([&](const Registration& r) { return r.owner == owner && r.name == name; });
}

void NotificationCenter::removeObserver(const void* owner) {
    state_->removeIf([&](const Registration& r) { return r.owner == owner; });
}

void NotificationCenter::post(const std::string& name, std::any object, std::any userInfo) {
    auto state = state_;  // a handler may destroy this centre
    Notification notification{name, std::move(object), std::move(userInfo)};
    // Handlers run from this snapshot without the lock, so they may add, remove or post. One added
    // meanwhile first hears the next post.
    std::vector<std::pair<std::uint64_t, std::shared_ptr<Handler>>> targets;
    {
        std::lock_guard lock(state->mutex);
        for (const auto& r : state->registrations) {
            if (r.name == name) targets.emplace_back(r.id, r.handler);
        }
    }
    for (const auto& [id, handler] : targets) {
        // Asked just before each call: if the handler with id 1 removes id 2, the snapshot still
        // lists 2 but it is skipped.
        if (state->contains(id)) (*handler)(notification);
    }
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    std::lock_guard lock(state_->mutex);
    return static_cast<std::size_t>(std::count_if(state_->registrations.begin(), state_->registrations.end(),
                                                  [&](const Registration& r) { return r.name == name; }));
}

void NotificationCenter::reset() {
    // Tokens still held turn inactive, and since nextId runs on, they never match a later
    // registration.
    state_->removeIf([](const Registration&) { return true; });
}

}  // namespace sys
