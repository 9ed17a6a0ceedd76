// The profile: viewing, editing with the three choosers, the body sent with and without a photo,
// and a refused save.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AccountTest.h"
#include "account/SignOut.h"
#include "account/RVUserInfoVC.h"
#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "crypto/Base64.h"
#include "devserver/Fault.h"
#include "gfx/Image.h"
#include "kit/BarButtonItem.h"
#include "kit/DatePicker.h"
#include "kit/ImagePickerController.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/PhotoLibrary.h"
#include "kit/TextField.h"
#include "kit/Window.h"
#include "parts/LoadingView.h"
#include "parts/RVDatePicker.h"
#include "support/UiDriver.h"
#include "sys/DateFormatter.h"

namespace ravo {
namespace {

namespace ui = test::ui;

constexpr const char* kProfileChangePath = "/Api/MobileUser500/ChangeUserInfo";

// The screen under test reads the signed-in user's profile from the session and writes it back
// through the service. One bar button drives it: the first tap starts editing, the next saves.
// Tests compare four places, namely the labels, the recorded request, the session's userInfo and
// the alerts.
class ProfileTest : public test::AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        // Signing in comes first because the screen fills its fields from the session's profile.
        signInDemo();
        service = std::make_shared<RVMyHomeService>();
        profile = std::make_shared<RVUserInfoVC>(service);
        open(profile);
    }

    // Fetched anew on each call, so a bar button item replaced on changing mode would still be
    // found.
    std::shared_ptr<kit::BarButtonItem> button() { return profile->navigationItem()->rightBarButtonItem(); }
    std::string sexShown() { return profile->lblSex.lock()->text(); }
    std::string dateShown() { return profile->lblDate.lock()->text(); }
    // Looks only at the direct subviews of the profile's view; an overlay placed deeper or on the
    // window wouldn't be found.
    bool loadingShown() {
        for (const auto& view : profile->view()->subviews())
            if (kit::isKindOf<LoadingView>(view.get())) return true;
        return false;
    }

    void tapButton() {
        button()->perform();
        pump();
    }

    // The picker presented over the profile, if any.
    std::shared_ptr<kit::ImagePickerController> picker() {
        // The cast gives null both when nothing is presented and when something other than the
        // picker is.
        return std::dynamic_pointer_cast<kit::ImagePickerController>(navigation->presentedViewController());
    }

    // Picks the first library photo and crops it.
    void pickPhoto() {
        // Needs edit mode, a photo in the library and no picker open. The taps follow the user's
        // path: photo row, library, first photo, confirm. A fatal assertion in here ends only this
        // helper and not the calling test.
        ASSERT_TRUE(ui::tapText("头像"));
        pump();
        ASSERT_TRUE(ui::tapText("从手机相册选择"));
        pump();
        auto shown = picker();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->sourceType(), kit::ImagePickerSourceType::PhotoLibrary);
        EXPECT_TRUE(shown->allowsEditing());
        ASSERT_TRUE(ui::tapText("照片 1"));
        pump();
        ASSERT_TRUE(ui::tapText("选取"));
        pump();
    }

    std::shared_ptr<RVMyHomeService> service;
    std::shared_ptr<RVUserInfoVC> profile;
};

TEST_F(ProfileTest, ItShowsTheStoredProfileAndItsChoosersWaitForEdit) {
    EXPECT_EQ(profile->title(), "个人信息");
    EXPECT_EQ(profile->txtUserName.lock()->text(), "张悦");
    EXPECT_FALSE(profile->txtUserName.lock()->isEnabled());
    // The wire's "1" reads 男.
    EXPECT_EQ(sexShown(), "男");
    EXPECT_EQ(dateShown(), "1988-06-18");
    EXPECT_EQ(button()->title(), "编辑");
    // With a photo in the library, a chooser that stays closed does so because of the mode and not
    // for lack of pictures.
    kit::PhotoLibrary::setPhotos({gfx::Image::blank(40, 30)});
    // The rows can be found and tapped outside edit mode; what must not happen is that any chooser
    // opens. The three checks below look for one sign of each chooser.
    for (const char* row : {"头像", "性别", "生日"}) {
        ASSERT_TRUE(ui::tapText(row)) << row;
        pump();
    }
    EXPECT_FALSE(ui::findShownLabel("从手机相册选择"));
    EXPECT_FALSE(ui::findShownLabel("女"));
    EXPECT_FALSE(
        ui::findView(window, [](const kit::View& view) { return kit::isKindOf<RVDatePicker>(&view); }));
    EXPECT_TRUE(server().requestsTo(kProfileChangePath).empty());
}

TEST_F(ProfileTest, EditThenDoneWithoutChangesSendsTheShownValuesWithoutAPicture) {
    tapButton();
    EXPECT_EQ(button()->title(), "完成");
    EXPECT_TRUE(profile->txtUserName.lock()->isEnabled());
    // The second tap saves although nothing was changed; there is no comparison with the stored
    // values first.
    tapButton();
    EXPECT_EQ(button()->title(), "编辑");
    EXPECT_FALSE(profile->txtUserName.lock()->isEnabled());
    const auto sent = requestsTo(kProfileChangePath);
    ASSERT_EQ(sent.size(), 1u);
    // The stored sex "1" shows as 男 and goes back as the wire's 1.
    EXPECT_EQ(sent[0]["Sex"], 1);
    // Without a photo the picture's data is left out altogether, while its name is still sent as
    // "jpg".
    EXPECT_FALSE(sent[0].contains("PictureStream"));
    EXPECT_EQ(sent[0]["PictureName"], "jpg");
    EXPECT_EQ(sent[0]["RealName"], "张悦");
    EXPECT_EQ(sent[0]["Bday"], "1988-06-18");
    // A successful save is silent.
    EXPECT_TRUE(alertTexts().empty());
}

TEST_F(ProfileTest, EditedValuesAndAPickedPhotoAreSentAndKeptInTheSession) {
    kit::PhotoLibrary::setPhotos({gfx::Image::blank(60, 40)});
    // The camera step below depends on this, so the test stops here if a camera is reported.
    ASSERT_FALSE(kit::ImagePickerController::isSourceTypeAvailable(kit::ImagePickerSourceType::Camera));
    tapButton();

    ASSERT_TRUE(ui::tapText("头像"));
    pump();
    ASSERT_TRUE(ui::tapText("相机"));
    pump();
    EXPECT_FALSE(picker());  // no camera on this device
    // The row is tapped by the value it shows, which opens the choice between the two.
    ASSERT_TRUE(ui::tapText("男"));
    pump();
    ASSERT_TRUE(ui::tapText("女"));
    pump();
    pickPhoto();
    // Reappearing after the picker shows the stored values again.
    EXPECT_EQ(sexShown(), "男");
    EXPECT_FALSE(picker());
    // One image object is shared by the screen, the service and the visible photo view; the
    // service's copy of the pointer must match the screen's.
    ASSERT_TRUE(profile->imagesssss);
    EXPECT_EQ(service->imagePhoto, profile->imagesssss);
    EXPECT_EQ(profile->imageWithPhoto.lock()->image(), profile->imagesssss);

    // The sex is chosen again because the picker's closing brought the stored value back. Had the
    // test relied on the earlier choice, 男 would be shown and 1 sent.
    ASSERT_TRUE(ui::tapText("男"));
    pump();
    ASSERT_TRUE(ui::tapText("女"));
    pump();
    EXPECT_EQ(sexShown(), "女");
    ASSERT_TRUE(ui::tapText("1988-06-18"));
    pump();
    // The date sheet is searched for from the window down, since it needn't lie inside the
    // profile's own view.
    auto sheet = std::dynamic_pointer_cast<RVDatePicker>(
        ui::findView(window, [](const kit::View& view) { return kit::isKindOf<RVDatePicker>(&view); }));
    ASSERT_TRUE(sheet);
    // The date is set on the picker directly; the label changes only after the confirming tap.
    sheet->datePicker->setDate(*sys::DateFormatter::parse("1990-05-01", "yyyy-MM-dd"));
    ASSERT_TRUE(ui::tapText("确定"));
    pump();
    EXPECT_EQ(dateShown(), "1990-05-01");
    auto name = profile->txtUserName.lock();
    ASSERT_TRUE(ui::tap(name));
    name->setText("张小悦");
    tapButton();

    const auto sent = requestsTo(kProfileChangePath);
    ASSERT_EQ(sent.size(), 1u);
    // The sex travels as a number but is kept in the session as text: 女 is 0 here and "0" in
    // userInfo below.
    EXPECT_EQ(sent[0]["Sex"], 0);
    EXPECT_EQ(sent[0]["Bday"], "1990-05-01");
    EXPECT_EQ(sent[0]["RealName"], "张小悦");
    // The picture is sent as Base64 text. Decoding it back into an image proves that real picture
    // data was sent, and the 60 by 40 original must have become square.
    const auto jpeg = crypto::base64Decode(sent[0]["PictureStream"].get<std::string>());
    ASSERT_TRUE(jpeg);
    const auto decoded = gfx::Image::fromData(*jpeg);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixelWidth(), decoded->pixelHeight());  // the cropped square

    // After a successful save, the session's profile takes over the edited values, so other
    // readers of it see them without a new sign-in.
    const auto& stored = RVClient::shareInstance()->userInfo;
    EXPECT_EQ(stored->sex(), "0");
    EXPECT_EQ(stored->bday(), "1990-05-01");
    EXPECT_EQ(stored->realName(), "张小悦");

    // A later edit of the same visit sends the photo again.
    tapButton();
    // Nothing is picked in this second round; the photo kept from the first is encoded to the same
    // text again.
    tapButton();
    const auto again = requestsTo(kProfileChangePath);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1]["PictureStream"], sent[0]["PictureStream"]);
    EXPECT_EQ(again[1]["Sex"], 0);
}

TEST_F(ProfileTest, ARefusedSaveShowsTheMessageAndKeepsTheSessionsProfile) {
    // The server still receives the request, but its answer is replaced by one carrying an error
    // message, which takes the screen down its failure path.
    server().inject(kProfileChangePath, devserver::Fault::replacePayload(
                                     R"({"ErrorMessage":{"ID":"1","Message":"资料修改失败"}})"));
    tapButton();
    ASSERT_TRUE(ui::tapText("男"));
    pump();
    ASSERT_TRUE(ui::tapText("女"));
    pump();
    tapButton();
    // The new value did leave the device. Only the refusal keeps it out of the session, while the
    // label goes on showing the user's choice.
    EXPECT_EQ(requestsTo(kProfileChangePath).at(0)["Sex"], 0);
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示/资料修改失败"});
    EXPECT_EQ(RVClient::shareInstance()->userInfo->sex(), "1");
    EXPECT_EQ(sexShown(), "女");
}

// A save answered once its user has signed out, and the next one has signed in, changes nobody's
// profile: the overlay ends as after a failure, and nothing is said.
TEST_F(ProfileTest, ASaveAnsweredAfterItsUserSignedOutChangesNothingAndSaysNothing) {
    // The hold is set before saving, so the answer stays pending while the users change.
    holdReply(kProfileChangePath);
    tapButton();
    tapButton();
    // Confirms that the save is really under way before the sign-out.
    EXPECT_TRUE(loadingShown());
    signOut();
    ASSERT_TRUE(signIn("traveller_li", "li2015"));
    // This refers to the session's own pointer, so shown() reads whatever profile the session
    // holds at that moment, even if the late answer replaced the object.
    const auto& next = RVClient::shareInstance()->userInfo;
    ASSERT_TRUE(next);
    const auto shown = [&] { return std::vector{next->realName(), next->bday(), next->sex()}; };
    // The second user's values are copied before the reply is let go; the comparison at the end is
    // against this copy.
    const auto before = shown();
    ASSERT_TRUE(releaseReply());
    pump();
    overlayGone();
    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(alertTexts().empty());
    EXPECT_EQ(shown(), before);
}

}  // namespace
}  // namespace ravo
