#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace sys {

// One posted notification. `object` and `userInfo` carry whatever the poster and its
// observers agree on for that name (Decision: std::any, since payloads are app objects such
// as a map of traveller records or a table cell, not only JSON); empty means none.
struct Notification {
    std::string name;
    std::any object;
    std::any userInfo;

    // The object as T, or null when it is absent or of another type.
    template <class T>
    const T* objectAs() const {
        return std::any_cast<T>(&object);
    }
    template <class T>
    const T* userInfoAs() const {
        return std::any_cast<T>(&userInfo);
    }
};

class NotificationCenter;
struct NotificationCenterState;

// A registration. Destroying the token (or calling remove()) unregisters it, so an observer
// that keeps its tokens as members is never called once it is gone.
class ObserverToken {
public:
    ObserverToken() = default;
    ObserverToken(ObserverToken&& other) noexcept;
    ObserverToken& operator=(ObserverToken&& other) noexcept;
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;
    ~ObserverToken();

    void remove();
    bool isActive() const;

private:
    friend class NotificationCenter;
    ObserverToken(std::weak_ptr<NotificationCenterState> center, std::uint64_t id)
        : center_(std::move(center)), id_(id) {}

    std::weak_ptr<NotificationCenterState> center_;
    std::uint64_t id_ = 0;
};

// Delivers notifications by name, synchronously on the posting thread, to every observer of
// that name (observers hear every sender).
//
// Decisions:
// - Observers are called in registration order.
// - An observer added while a post is being delivered does not hear that post.
// - An observer removed while a post is being delivered is not called by it (unless it has
//   already been called), so a handler may safely drop other observers, or its own owner.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    static NotificationCenter& defaultCenter();

    // `owner` identifies the observer for removeObserver (may be null).
    [[nodiscard]] ObserverToken addObserver(const void* owner, const std::string& name, Handler handler);

    // Ends the owner's registrations for `name`, or all of them.
    void removeObserver(const void* owner, const std::string& name);
    void removeObserver(const void* owner);

    void post(const std::string& name, std::any object = {}, std::any userInfo = {});

    // Number of live registrations for `name`.
    std::size_t observerCount(const std::string& name) const;

    // Drops every registration (test isolation).
    void reset();

private:
    std::shared_ptr<NotificationCenterState> state_;
};

}  // namespace sys
