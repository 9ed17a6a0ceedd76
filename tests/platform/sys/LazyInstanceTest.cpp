/*
 * Eight threads race for the first get() of a lazily made object, and the test checks that the
 * factory ran once and that reset() makes the next get() build a second one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "sys/LazyInstance.h"

namespace {

TEST(LazyInstanceTest, FirstCallsFromManyThreadsShareOneInstanceUntilReset) {
    std::atomic<int> made{0};
    sys::LazyInstance<int> lazy([&] {
        ++made;
        return std::make_shared<int>(made.load());
    });
    std::vector<std::shared_ptr<int>> seen(8);
    std::vector<std::thread> threads;
    for (auto& slot : seen) threads.emplace_back([&lazy, &slot] { slot = lazy.get(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(made, 1);
    for (const auto& s : seen) EXPECT_EQ(s, seen.front());

    lazy.reset();
    // seen still owns the first object, so the new one cannot reuse its address.
    EXPECT_NE(lazy.get(), seen.front());
    EXPECT_EQ(made, 2);
    EXPECT_EQ(*seen.front(), 1);  // the old holders keep theirs
}

}  // namespace
