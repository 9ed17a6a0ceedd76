/*
 * Checks that the cache returns a value only under the type it was stored with, and that a memory
 * warning posted to the default notification center empties it for as long as it lives.
 */
#include "support/PlatformTest.h"
#include "sys/ObjectCache.h"

namespace {

using ravo::test::PlatformTest;

TEST_F(PlatformTest, ObjectCacheKeepsTypedValuesUntilAMemoryWarning) {
    sys::ObjectCache cache;
    auto image = std::make_shared<int>(42);
    std::weak_ptr<int> weak = image;
    // Moved in, so the cache holds the only strong reference and weak expires when the entry goes.
    cache.setObject("icon", std::move(image));
    cache.setObject("name", std::string("上海"));
    EXPECT_EQ(*cache.get<std::shared_ptr<int>>("icon").value(), 42);
    EXPECT_EQ(cache.get<std::string>("name"), "上海");
    // A key that exists but holds another type reads as none.
    EXPECT_FALSE(cache.get<int>("name"));
    EXPECT_FALSE(cache.objectForKey("missing"));
    cache.removeObjectForKey("name");
    EXPECT_EQ(cache.count(), 1u);

    sys::NotificationCenter::defaultCenter().post(sys::kMemoryWarningNotification);
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_TRUE(weak.expired());
}

TEST_F(PlatformTest, DestroyedObjectCacheIgnoresMemoryWarnings) {
    { sys::ObjectCache cache; }
    sys::NotificationCenter::defaultCenter().post(sys::kMemoryWarningNotification);  // must not touch it
    EXPECT_EQ(sys::NotificationCenter::defaultCenter().observerCount(sys::kMemoryWarningNotification), 0u);
}

}  // namespace
