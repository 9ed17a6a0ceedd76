/*
 * Handlers run inside post(), on the posting thread, so these tests assert as soon as it returns.
 * A registration lasts as long as its token, unless it is removed earlier through the token, by
 * owner or with the center itself. The fixture works on the shared default center, so each test
 * keeps its tokens in locals, which end the registrations before the next test.
 */
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/PlatformTest.h"
#include "sys/NotificationCenter.h"

namespace {

using ravo::test::PlatformTest;

class NotificationCenterTest : public PlatformTest {
protected:
    sys::NotificationCenter& center = sys::NotificationCenter::defaultCenter();
};

TEST_F(NotificationCenterTest, DeliversSynchronouslyInRegistrationOrderToThatNameOnly) {
    std::vector<std::string> heard;
    // The token must be kept: a discarded one would be destroyed at once and end the registration
    // before the post.
    auto a =
        center.addObserver(nullptr, "paySuccess", [&](const sys::Notification&) { heard.push_back("a"); });
    auto other =
        center.addObserver(nullptr, "logoff", [&](const sys::Notification&) { heard.push_back("x"); });
    auto b =
        center.addObserver(nullptr, "paySuccess", [&](const sys::Notification&) { heard.push_back("b"); });
    center.post("paySuccess");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
}

TEST_F(NotificationCenterTest, CarriesObjectAndUserInfo) {
    using Dictionary = std::map<std::string, std::string>;
    std::optional<Dictionary> object, info;
    auto token = center.addObserver(nullptr, "ReloadSelfTravel", [&](const sys::Notification& n) {
        // A payload asked for as another type reads as null, so the pointer is tested first. The
        // dictionaries are temporaries of the post() call, hence the copies.
        if (auto* o = n.objectAs<Dictionary>()) object = *o;
        if (auto* u = n.userInfoAs<Dictionary>()) info = *u;
        EXPECT_EQ(n.objectAs<int>(), nullptr);
    });
    center.post("ReloadSelfTravel", Dictionary{{"TourList", "x"}}, Dictionary{{"2", "120.000000"}});
    EXPECT_EQ(object, (Dictionary{{"TourList", "x"}}));
    EXPECT_EQ(info, (Dictionary{{"2", "120.000000"}}));
}

TEST_F(NotificationCenterTest, ObserverDestroyedBeforeThePostIsNeverCalled) {
    struct Screen {
        sys::ObserverToken token;
        // Points outside the Screen, so the count can still be read once the screen is gone.
        int* calls;
    };
    int calls = 0;
    auto screen = std::make_unique<Screen>();
    screen->calls = &calls;
    Screen* raw = screen.get();
    // The handler holds a bare pointer to the screen. Only the token stored in that same screen
    // keeps this sound, since it ends the registration when the screen is destroyed.
    screen->token = center.addObserver(raw, "logoff", [raw](const sys::Notification&) { ++*raw->calls; });
    screen.reset();
    center.post("logoff");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(center.observerCount("logoff"), 0u);
}

TEST_F(NotificationCenterTest, RemoveByOwnerAndNameOrAllOfTheOwner) {
    // Only the address matters here: it is the key that ties both registrations to one owner.
    int owner = 0;
    int a = 0, b = 0;
    auto t1 = center.addObserver(&owner, "AddTours", [&](const sys::Notification&) { ++a; });
    auto t2 = center.addObserver(&owner, "payCancel", [&](const sys::Notification&) { ++b; });
    center.removeObserver(&owner, "AddTours");
    center.post("AddTours");
    center.post("payCancel");
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(t1.isActive());
    center.removeObserver(&owner);
    center.post("payCancel");
    EXPECT_EQ(b, 1);
}

TEST_F(NotificationCenterTest, ObserverAddedDuringAPostHearsOnlyLaterPosts) {
    int late = 0;
    sys::ObserverToken lateToken;
    auto first = center.addObserver(nullptr, "n", [&](const sys::Notification&) {
        // Without this check the second post would register again and replace the token. As it
        // stands, the first post adds the observer and leaves late at 0, and the second brings it
        // to 1.
        if (!lateToken.isActive()) {
            lateToken = center.addObserver(nullptr, "n", [&](const sys::Notification&) { ++late; });
        }
    });
    center.post("n");
    EXPECT_EQ(late, 0);
    center.post("n");
    EXPECT_EQ(late, 1);
}

TEST_F(NotificationCenterTest, ObserverRemovedDuringAPostIsNotCalledByIt) {
    int second = 0;
    // Declared before the first observer so that its handler can capture it, but filled in
    // afterwards, so the removal comes while the second observer is still waiting its turn in the
    // same post.
    sys::ObserverToken secondToken;
    auto first = center.addObserver(nullptr, "n", [&](const sys::Notification&) { secondToken.remove(); });
    secondToken = center.addObserver(nullptr, "n", [&](const sys::Notification&) { ++second; });
    center.post("n");
    EXPECT_EQ(second, 0);
}

TEST_F(NotificationCenterTest, HandlerMayDestroyItsOwnToken) {
    int calls = 0;
    auto token = std::make_unique<sys::ObserverToken>();
    *token = center.addObserver(nullptr, "n", [&](const sys::Notification&) {
        ++calls;
        // Ends the registration of the handler that is running at this moment, so the second post
        // finds nobody and calls stays at 1.
        token.reset();
    });
    center.post("n");
    center.post("n");
    EXPECT_EQ(calls, 1);
}

TEST_F(NotificationCenterTest, PostsFromAnotherThreadRunOnThatThread) {
    std::thread::id heardOn;
    auto token = center.addObserver(nullptr, "n",
                                    [&](const sys::Notification&) { heardOn = std::this_thread::get_id(); });
    std::thread::id worker;
    std::thread thread([&] {
        worker = std::this_thread::get_id();
        center.post("n");
    });
    // After the join both ids are written and can be compared without a lock.
    thread.join();
    EXPECT_EQ(heardOn, worker);
}

TEST_F(NotificationCenterTest, TokenOutlivingItsCentreIsHarmless) {
    sys::ObserverToken token;
    {
        sys::NotificationCenter local;
        token = local.addObserver(nullptr, "n", [](const sys::Notification&) {});
        EXPECT_TRUE(token.isActive());
    }
    EXPECT_FALSE(token.isActive());
    // Must do nothing, as the center this token came from no longer exists.
    token.remove();
}

}  // namespace
