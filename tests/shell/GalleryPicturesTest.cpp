#include <gtest/gtest.h>

#include <filesystem>

#include "shell/gallery/GalleryPage.h"

namespace ravo::shell {
namespace {

// The gallery's pages ask the image fixture for its scene pictures by number, 1 to 16.
TEST(GalleryPicturesTest, EverySceneNumberNamesAPictureTheFixtureHas) {
    for (int number = 1; number <= 16; ++number) {
        const auto file =
            std::filesystem::path(RAVO_FIXTURES_DIR) / "images" / GalleryPage::scenePictureName(number);
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
}

}  // namespace
}  // namespace ravo::shell
