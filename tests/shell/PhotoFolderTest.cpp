#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "gfx/Image.h"
#include "kit/ImagePickerController.h"
#include "kit/PhotoLibrary.h"
#include "shell/PhotoFolder.h"
#include "support/PlatformTest.h"

namespace ravo::shell {
namespace {

namespace fs = std::filesystem;

class PhotoFolderTest : public test::PlatformTest {
protected:
    void TearDown() override {
        kit::PhotoLibrary::reset();
        PlatformTest::TearDown();
    }

    void writePicture(const std::string& name, int width, int height, bool jpeg) {
        auto image = gfx::Image::blank(width, height);
        const auto bytes = jpeg ? image->jpegData(0.8) : image->pngData();
        std::ofstream(folder() / name, std::ios::binary) << bytes.value();
    }

    fs::path folder() const { return tempDir() / "photos"; }
};

TEST_F(PhotoFolderTest, TakesThePicturesInNameOrderAndSkipsADamagedOneWithOneLine) {
    fs::create_directories(folder() / "sub.png");
    writePicture("b.JPG", 30, 20, true);
    writePicture("a.png", 10, 20, false);
    writePicture("c.jpeg", 40, 40, true);
    std::ofstream(folder() / "broken.png") << "not a picture";
    std::ofstream(folder() / "notes.txt") << "text";

    fillPhotoLibrary(folder());
    const auto& photos = kit::PhotoLibrary::photos();
    ASSERT_EQ(photos.size(), 3u);
    EXPECT_EQ(photos[0]->pixelWidth(), 10);
    EXPECT_EQ(photos[1]->pixelWidth(), 30);
    EXPECT_EQ(photos[2]->pixelWidth(), 40);
    EXPECT_EQ(kit::PhotoLibrary::cameraImage(), photos[0]);
    EXPECT_TRUE(kit::ImagePickerController::isSourceTypeAvailable(kit::ImagePickerSourceType::Camera));
    const auto lines = logs().lines(sys::LogStream::System);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("broken.png"), std::string::npos);
}

TEST_F(PhotoFolderTest, AnEmptyOrMissingFolderLeavesNoPhotosAndNoCamera) {
    fs::create_directories(folder());
    fillPhotoLibrary(folder());
    EXPECT_TRUE(kit::PhotoLibrary::photos().empty());
    EXPECT_FALSE(kit::PhotoLibrary::cameraImage());
    fillPhotoLibrary(tempDir() / "missing");
    EXPECT_TRUE(kit::PhotoLibrary::photos().empty());
    EXPECT_TRUE(logs().contains(sys::LogStream::System, "missing"));
}

}  // namespace
}  // namespace ravo::shell
