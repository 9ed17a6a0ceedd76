/*
 * Walks the photo, camera, multi-photo and contact pickers through taps on their visible texts and
 * checks what their delegates receive. Each test fills the shared photo library or address book
 * first, then presents a picker from an empty host controller and taps its rows and buttons.
 * Recorder delegates store the results and dismiss nothing, so a picker stays on screen after a
 * choice and the same test can go on to choose again or cancel. Contact selection is checked along
 * two paths, a predicate and the older delegate questions, depending on the system version.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "gfx/Canvas.h"
#include "gfx/Image.h"
#include "kit/AddressBook.h"
#include "kit/ImagePickerController.h"
#include "kit/ImagePickerControllerDelegate.h"
#include "kit/Label.h"
#include "kit/MediaInfo.h"
#include "kit/MultiPhotoPickerController.h"
#include "kit/MultiPhotoPickerControllerDelegate.h"
#include "kit/NavigationBar.h"
#include "kit/PeoplePickerNavigationController.h"
#include "kit/PeoplePickerNavigationControllerDelegate.h"
#include "kit/PhotoLibrary.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"
#include "sys/Device.h"

namespace {

using ravo::test::ui::findShownLabel;
using ravo::test::ui::tapText;
using ImagePtr = std::shared_ptr<const gfx::Image>;

constexpr std::uint32_t kRed = 0xff0000ff;  // RGBA

// A picture of `width` x `height` pixels: its left `band` columns green, the rest red.
ImagePtr picture(int width, int height, double scale = 1, int band = 0) {
    // The canvas is sized in points, so the pixel counts are divided by the scale: 640 by 480 at
    // scale 2 is a canvas of 320 by 240 points.
    gfx::Canvas canvas(gfx::Size{width / scale, height / scale}, scale);
    canvas.fillRect(gfx::Rect(0, 0, width / scale, height / scale), gfx::Color::redColor());
    // Painted after the red so that it covers it; a band of 0 leaves the picture all red.
    canvas.fillRect(gfx::Rect(0, 0, band / scale, height / scale), gfx::Color::greenColor());
    return canvas.makeImage();
}

class PickerTest : public ravo::test::UiTest {
protected:
    // The application's reset empties the photo library and the address book around each test.
    void SetUp() override {
        UiTest::SetUp();
        // The host has to be on screen before present() can show a picker from it.
        show(host);
    }

    void present(const std::shared_ptr<kit::ViewController>& picker) {
        host->presentViewController(picker, false);
        settle();
    }
    // Settles even when nothing was tapped, and returns whether the text was found and tapped, so
    // a caller can assert on it or ignore it.
    bool tap(const std::string& text) {
        const bool tapped = tapText(text);
        settle();
        return tapped;
    }

    std::shared_ptr<kit::ViewController> host = std::make_shared<kit::ViewController>();
};

// Keeps each picked record and counts cancels, but leaves the picker open.
struct ImageRecorder : kit::ImagePickerControllerDelegate {
    std::vector<kit::MediaInfo> picked;
    int cancels = 0;
    void didFinishPickingMediaWithInfo(kit::ImagePickerController&, const kit::MediaInfo& info) override {
        picked.push_back(info);
    }
    void imagePickerControllerDidCancel(kit::ImagePickerController&) override { ++cancels; }
};

TEST_F(PickerTest, TheCameraIsAvailableOnlyWithACameraPicture) {
    EXPECT_TRUE(kit::ImagePickerController::isSourceTypeAvailable(kit::ImagePickerSourceType::PhotoLibrary));
    EXPECT_FALSE(kit::ImagePickerController::isSourceTypeAvailable(kit::ImagePickerSourceType::Camera));
    kit::PhotoLibrary::setCameraImage(picture(8, 8));
    EXPECT_TRUE(kit::ImagePickerController::isSourceTypeAvailable(kit::ImagePickerSourceType::Camera));
}

TEST_F(PickerTest, ImagePickerGivesTheOriginalAndWithEditingTheCentredSquare) {
    // The green band of 80 columns is exactly what a centred square must cut off on the left: (640
    // - 480) / 2 = 80.
    const auto wide = picture(640, 480, 2, 80);
    const auto tall = picture(100, 200);
    kit::PhotoLibrary::setPhotos({wide, tall});
    auto recorder = std::make_shared<ImageRecorder>();
    auto picker = std::make_shared<kit::ImagePickerController>();
    picker->setSourceType(kit::ImagePickerSourceType::PhotoLibrary);
    picker->setAllowsEditing(true);
    picker->setDelegate(recorder);
    present(picker);

    ASSERT_TRUE(tap("照片 1"));
    // With editing allowed, a tap on the row does not deliver yet; this second tap confirms the
    // crop.
    ASSERT_TRUE(tap("选取"));
    ASSERT_EQ(recorder->picked.size(), 1u);
    // Compares pointers, so the original has to be the very image put in the library, not an equal
    // copy.
    EXPECT_EQ(recorder->picked[0].image(kit::MediaInfo::kOriginalImage), wide);
    const auto edited = recorder->picked[0].image(kit::MediaInfo::kEditedImage);
    ASSERT_TRUE(edited);
    // The square's side is the shorter edge in pixels, min(640, 480), and the result has scale 1
    // although the original has scale 2.
    EXPECT_EQ(edited->pixelWidth(), 480);
    EXPECT_EQ(edited->pixelHeight(), 480);
    EXPECT_EQ(edited->scale(), 1);
    EXPECT_EQ(edited->rgbaAt(0, 240), kRed);  // cut from x 80, past the green band

    // The picker is still on its crop screen, so the test itself goes back to the list before
    // choosing another photo.
    picker->popToRootViewController(false);
    picker->setAllowsEditing(false);
    settle();
    // Without editing, one tap on the row delivers the photo, and the record has no edited image.
    ASSERT_TRUE(tap("照片 2"));
    ASSERT_EQ(recorder->picked.size(), 2u);
    EXPECT_EQ(recorder->picked[1].image(kit::MediaInfo::kOriginalImage), tall);
    EXPECT_FALSE(recorder->picked[1].contains(kit::MediaInfo::kEditedImage));

    ASSERT_TRUE(tap("取消"));
    EXPECT_EQ(recorder->cancels, 1);
}

TEST_F(PickerTest, PhotoRowsOfAnyShapeLineUpTheirTitles) {
    kit::PhotoLibrary::setPhotos({picture(640, 480), picture(100, 200), picture(30, 10)});
    auto picker = std::make_shared<kit::ImagePickerController>();
    picker->setSourceType(kit::ImagePickerSourceType::PhotoLibrary);
    present(picker);

    // Gives a label's left edge in window coordinates, so labels in different rows can be
    // compared. A missing label gives -1, which fails the check for a first edge above 0 and can
    // never equal that edge later.
    const auto left = [](const char* text) {
        const auto label = findShownLabel(text);
        return label ? label->convertRect(label->bounds(), nullptr).minX() : -1;
    };
    const double first = left("照片 1");
    ASSERT_GT(first, 0);
    EXPECT_EQ(left("照片 2"), first);
    EXPECT_EQ(left("照片 3"), first);
}

TEST_F(PickerTest, ImagePickerTakesTheCamerasPicture) {
    const auto taken = picture(30, 20);
    kit::PhotoLibrary::setCameraImage(taken);
    auto recorder = std::make_shared<ImageRecorder>();
    auto picker = std::make_shared<kit::ImagePickerController>();
    picker->setSourceType(kit::ImagePickerSourceType::Camera);
    picker->setDelegate(recorder);
    present(picker);

    ASSERT_TRUE(tap("拍照"));
    ASSERT_EQ(recorder->picked.size(), 1u);
    EXPECT_EQ(recorder->picked[0].image(kit::MediaInfo::kOriginalImage), taken);
    // Taking a picture does not close the picker, so it can still be cancelled, and the cancel is
    // counted apart from the pick.
    ASSERT_TRUE(tap("取消"));
    EXPECT_EQ(recorder->cancels, 1);
}

// Each entry of done is one whole delivery, so the tests can tell one delivery of two photos from
// two deliveries of one.
struct PhotosRecorder : kit::MultiPhotoPickerControllerDelegate {
    std::vector<std::vector<kit::MediaInfo>> done;
    int cancels = 0;
    void didFinishPickingMediaWithInfo(kit::MultiPhotoPickerController&,
                                       const std::vector<kit::MediaInfo>& info) override {
        done.push_back(info);
    }
    void imagePickerControllerDidCancel(kit::MultiPhotoPickerController&) override { ++cancels; }
    std::string descriptionForNumberOfPhotos(kit::MultiPhotoPickerController&, std::size_t count) override {
        // The longest text fits: two three-byte UTF-8 characters, 20 digits of a 64-bit count and
        // the terminator make 27 bytes.
        char text[32];
        std::snprintf(text, sizeof text, "共%lu张", static_cast<unsigned long>(count));
        return text;
    }
};

TEST_F(PickerTest, MultiPhotoPickerEnforcesItsMaximumAndHandsOverScreenSizedUprightPhotos) {
    const auto large = picture(2000, 1000, 2);
    const auto small = picture(40, 30);
    // Rows are titled from 1 while selected indexes count from 0: the large photo is row 1 and
    // index 0, the small one row 2 and index 1.
    kit::PhotoLibrary::setPhotos({large, small, picture(10, 10)});
    auto recorder = std::make_shared<PhotosRecorder>();
    auto picker = std::make_shared<kit::MultiPhotoPickerController>();
    picker->setTitle("图片选择");
    picker->setDelegate(recorder);
    picker->setAllowsMultipleSelection(true);
    picker->setMaximumNumberOfSelection(2);
    picker->setLimitsMaximumNumberOfSelection(true);
    present(std::make_shared<kit::NavigationController>(picker));

    EXPECT_TRUE(findShownLabel("图片选择"));
    EXPECT_TRUE(findShownLabel("共3张"));
    // The result of the tap is ignored; what counts is that no delivery follows, not even an empty
    // one.
    tap("完成");
    EXPECT_TRUE(recorder->done.empty());  // nothing checked yet

    // Row 2 is checked, row 3 is checked and then unchecked by its second tap, row 1 is checked,
    // and the last tap on row 3 is refused because two are checked already. The result {1, 0}
    // shows that the order of checking is kept, not the order of the library.
    for (const char* row : {"照片 2", "照片 3", "照片 3", "照片 1", "照片 3"}) EXPECT_TRUE(tap(row)) << row;
    EXPECT_EQ(picker->selectedIndexes(), (std::vector<std::size_t>{1, 0}));  // the last check would make 3

    ASSERT_TRUE(tap("完成"));
    ASSERT_EQ(recorder->done.size(), 1u);
    const auto& records = recorder->done[0];
    ASSERT_EQ(records.size(), 2u);
    // Records come in the order of checking, so the small photo is first, and as it already fits
    // the screen it is handed over as the same object.
    EXPECT_EQ(records[0].image(kit::MediaInfo::kOriginalImage), small);
    const auto fitted = records[1].image(kit::MediaInfo::kOriginalImage);
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->scale(), 1);
    EXPECT_EQ(fitted->orientation(), gfx::ImageOrientation::Up);
    EXPECT_EQ(fitted->pixelWidth(), 750);  // the 375-point screen at scale 2
    // Both sides shrink by the same factor, 750 / 2000 = 0.375, so 1000 becomes 375.
    EXPECT_EQ(fitted->pixelHeight(), 375);

    ASSERT_TRUE(tap("取消"));
    EXPECT_EQ(recorder->cancels, 1);
}

// Turns each callback into one line of text, so a test can compare which form of the delegate was
// called, in what order and with which person or number.
struct PeopleRecorder : kit::PeoplePickerNavigationControllerDelegate {
    std::vector<std::string> events;
    // The answer to the older question whether a tapped person's details should open.
    bool openPerson = true;
    static std::string name(const kit::Person& person) {
        // Family name first, as in 张三; a missing part adds nothing, so a person without names
        // gives an empty string.
        return person.lastName.value_or("") + person.firstName.value_or("");
    }
    void didSelectPerson(kit::PeoplePickerNavigationController&, const kit::Person& person) override {
        events.push_back("person " + name(person));
    }
    void didSelectPerson(kit::PeoplePickerNavigationController&, const kit::Person& person,
                         kit::PersonProperty property, int identifier) override {
        EXPECT_EQ(property, kit::PersonProperty::Phone);
        // Looks the number up by the identifier received; one that matches no number of the person
        // would show as "?".
        events.push_back("value " + name(person) + " " +
                         person.phoneWithIdentifier(identifier).value_or("?"));
    }
    bool shouldContinueAfterSelectingPerson(kit::PeoplePickerNavigationController&,
                                            const kit::Person& person) override {
        events.push_back("continue " + name(person));
        return openPerson;
    }
    bool shouldContinueAfterSelectingPerson(kit::PeoplePickerNavigationController&, const kit::Person& person,
                                            kit::PersonProperty, int identifier) override {
        events.push_back("continue " + name(person) + " " +
                         person.phoneWithIdentifier(identifier).value_or("?"));
        // Refuses any further action on the number, so the test sees just the question.
        return false;
    }
    void peoplePickerNavigationControllerDidCancel(kit::PeoplePickerNavigationController&) override {
        events.push_back("cancel");
    }
};

class ContactPickerTest : public PickerTest {
protected:
    void SetUp() override {
        PickerTest::SetUp();
        // The identifiers 7 and 9 differ from the positions 0 and 1, so a picker that passed a
        // position instead would be noticed. The second person has no name at all, for the
        // placeholder title.
        kit::AddressBook::setPeople({{"三", "张", {{7, "手机", "138-0013-8000"}, {9, "住宅", "010-1234"}}},
                                     {std::nullopt, std::nullopt, {{1, "手机", "139"}}}});
    }

    // An empty predicate is allowed and leaves the decision to the delegate. The picker is
    // returned so that tests can look at its stack of screens.
    std::shared_ptr<kit::PeoplePickerNavigationController> presentPicker(
        std::function<bool(const kit::Person&)> predicate) {
        auto picker = std::make_shared<kit::PeoplePickerNavigationController>();
        picker->setPeoplePickerDelegate(recorder);
        picker->navigationBar()->setTintColor(gfx::Color::fromRGB255(0x3b, 0xa5, 0xcc));
        picker->setDisplayedProperties({kit::PersonProperty::Phone});
        picker->setPredicateForSelectionOfPerson(std::move(predicate));
        present(picker);
        return picker;
    }

    std::shared_ptr<PeopleRecorder> recorder = std::make_shared<PeopleRecorder>();
};

TEST_F(ContactPickerTest, FromVersion8APersonsNumberIsReturnedByItsIdentifier) {
    // Answering no means that the person is not the selection itself, so the tap opens the details
    // as a second screen and reports nothing yet.
    auto picker = presentPicker([](const kit::Person&) { return false; });
    EXPECT_TRUE(findShownLabel("无姓名"));
    ASSERT_TRUE(tap("张三"));
    EXPECT_EQ(picker->viewControllers().size(), 2u);
    EXPECT_TRUE(recorder->events.empty());
    // Taps the second number, which proves that the identifier 9 was passed on and not simply that
    // of the first number.
    ASSERT_TRUE(tap("010-1234"));
    EXPECT_EQ(recorder->events, std::vector<std::string>{"value 张三 010-1234"});

    picker->popToRootViewController(false);
    settle();
    ASSERT_TRUE(tap("取消"));
    EXPECT_EQ(recorder->events.back(), "cancel");
}

TEST_F(ContactPickerTest, APredicateThatAnswersYesSelectsThePersonItself) {
    auto picker = presentPicker([](const kit::Person& person) { return person.lastName.has_value(); });
    ASSERT_TRUE(tap("张三"));
    EXPECT_EQ(recorder->events, std::vector<std::string>{"person 张三"});
    // Still one screen: selecting the person took the place of opening the details.
    EXPECT_EQ(picker->viewControllers().size(), 1u);
}

TEST_F(ContactPickerTest, BeforeVersion8TheOlderDelegateFormsDecide) {
    // Changes just the version in a copy of the current facts, and does so before the picker is
    // made and presented.
    auto facts = sys::Device::facts();
    facts.systemVersion = "7.1";
    sys::Device::setFacts(facts);

    recorder->openPerson = false;
    auto picker = presentPicker(nullptr);
    ASSERT_TRUE(tap("张三"));
    // The delegate was asked and said no, so the list stays in front; the question is recorded all
    // the same.
    EXPECT_EQ(picker->viewControllers().size(), 1u);

    recorder->openPerson = true;
    ASSERT_TRUE(tap("张三"));
    ASSERT_TRUE(tap("138-0013-8000"));
    // One question for the refused tap, one for the tap that opened the details, and one for the
    // number.
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"continue 张三", "continue 张三", "continue 张三 138-0013-8000"}));
}

}  // namespace
