#include <gtest/gtest.h>

#include "gfx/Image.h"
#include "kit/ImageMemoryCache.h"

namespace {

// 10 x 10 pixels of 4 bytes: a cost of 400 each.
std::shared_ptr<const gfx::Image> tile() {
    return gfx::Image::blank(10, 10);
}

TEST(ImageMemoryCacheTest, DropsTheLeastRecentlyUsedPictureOverTheCostLimit) {
    kit::ImageMemoryCache cache(1000);
    cache.store("a", tile());
    cache.store("b", tile());
    EXPECT_TRUE(cache.image("a"));  // "b" is now the least recently used
    cache.store("c", tile());

    EXPECT_TRUE(cache.image("a"));
    EXPECT_FALSE(cache.image("b"));
    EXPECT_TRUE(cache.image("c"));
    EXPECT_EQ(cache.totalCost(), 800u);

    cache.store("a", tile());  // replacing an entry does not count it twice
    EXPECT_EQ(cache.count(), 2u);
    EXPECT_EQ(cache.totalCost(), 800u);
}

TEST(ImageMemoryCacheTest, KeepsNoPictureLargerThanTheWholeLimit) {
    kit::ImageMemoryCache cache(1000);
    cache.store("small", tile());
    cache.store("large", gfx::Image::blank(20, 20));

    EXPECT_FALSE(cache.image("large"));
    EXPECT_TRUE(cache.image("small"));
}

}  // namespace
