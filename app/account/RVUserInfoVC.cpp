/*
 * Shows the session's profile and lets the user edit it in place. The builder registered under the
 * nib name lays out the rows and hands its views to the controller, which holds them weakly while
 * the view tree owns them. loadUserMessage copies the session's profile into those views, and
 * while editState is 1 the sex and date choosers change just the labels. Leaving edit mode runs
 * requestUserInfo, which reads the values back from the views, sends them through the service and
 * writes them into the session's profile once the success callback runs.
 */
#include "account/RVUserInfoVC.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "account/PageViews.h"
#include "account/TipAlert.h"
#include "api/RVClient.h"
#include "api/RVHttpResponse.h"
#include "api/RVMyHomeService.h"
#include "crypto/Base64.h"
#include "foundation/ColorHelpers.h"
#include "foundation/EventHooks.h"
#include "kit/BarButtonItem.h"
#include "kit/ImagePickerController.h"
#include "kit/ImageView.h"
#include "kit/ImageViewLoading.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/MediaInfo.h"
#include "kit/NavigationItem.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/TextField.h"
#include "net/URL.h"
#include "parts/RVDatePicker.h"
#include "parts/RVPhotoActionSheet.h"
#include "parts/ViewControllerHUD.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVUserInfoVC";
constexpr double kPhotoRowHeight = 80;
constexpr double kRowHeight = 50;

// A white row with its caption at the left; a tap on it runs `tapped` when given.
std::shared_ptr<kit::View> addRow(kit::View& root, double top, double height, const char* caption,
                                  std::function<void()> tapped) {
    const double width = root.bounds().width();
    auto row = std::make_shared<kit::View>(kit::Rect(0, top, width, height));
    row->setBackgroundColor(gfx::Color::whiteColor());
    // The caption is 20 points high and centred in the row: it starts at (50 - 20) / 2 = 15 in a
    // 50 point row and at 30 in the 80 point photo row.
    auto label = std::make_shared<kit::Label>(kit::Rect(15, (height - 20) / 2, 80, 20));
    label->setText(caption);
    label->setFont(gfx::Font::systemFont(16));
    row->addSubview(label);
    // An empty function adds no recognizer. The name row passes nullptr, since its text field
    // takes the input itself.
    if (tapped) row->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>(std::move(tapped)));
    root.addSubview(row);
    return row;
}

// Adds a grey, right-aligned value label to a row. It starts at 100, past the caption's end at 15
// + 80 = 95, and stops 15 points before the right edge: in a 320 point row the width is 205, so it
// ends at 305.
std::shared_ptr<kit::Label> addValue(kit::View& row) {
    const kit::Rect bounds = row.bounds();
    auto value =
        std::make_shared<kit::Label>(kit::Rect(100, (bounds.height() - 20) / 2, bounds.width() - 115, 20));
    value->setTextAlignment(gfx::TextAlignment::Right);
    value->setTextColor(gfx::Color::white(0.4));
    row.addSubview(value);
    return value;
}

// A call of a member action of the screen, if it is still there.
std::function<void()> action(const std::weak_ptr<RVUserInfoVC>& screen, void (RVUserInfoVC::*member)()) {
    // The closure holds the screen weakly, because a strong capture would let the screen's own
    // rows and bar button keep it alive.
    return [screen, member] {
        if (auto self = screen.lock()) (self.get()->*member)();
    };
}

// The owner is cast at run time. If it is not an RVUserInfoVC, the rows are still built, but no
// outlets are set and the taps do nothing because the weak pointer is empty.
kit::Nib::Objects buildScreen(const std::shared_ptr<kit::Object>& owner) {
    const kit::Rect screen = kit::Screen::bounds();
    auto root = std::make_shared<kit::View>(screen);
    root->setBackgroundColor(ColorRGBWithString("#f5f5f5"));
    auto profile = std::dynamic_pointer_cast<RVUserInfoVC>(owner);
    const std::weak_ptr<RVUserInfoVC> weak = profile;

    auto photoRow =
        addRow(*root, 15, kPhotoRowHeight, "头像", action(weak, &RVUserInfoVC::onclickChoosePhoto));
    auto photo = std::make_shared<kit::ImageView>(kit::Rect(screen.width() - 80, 10, 60, 60));
    photo->setContentMode(kit::ContentMode::ScaleAspectFill);
    // Aspect fill can draw past the frame, so clipping is needed here, and also for the corner
    // radius of 30, half of the 60 point side, to cut the photo to a circle.
    photo->setClipsToBounds(true);
    photo->layer().setCornerRadius(30);
    photoRow->addSubview(photo);

    // The photo row ends at 15 + 80 = 95, so the name row starts at 105. The next two start at 156
    // and 207: each step is the 50 point height plus 1 point in which the grey background shows as
    // a separator.
    const double nameTop = 15 + kPhotoRowHeight + 10;
    auto nameRow = addRow(*root, nameTop, kRowHeight, "姓名", nullptr);
    auto name = std::make_shared<kit::TextField>(kit::Rect(100, 10, screen.width() - 115, 30));
    name->setTextAlignment(gfx::TextAlignment::Right);
    nameRow->addSubview(name);
    auto sexRow = addRow(*root, nameTop + kRowHeight + 1, kRowHeight, "性别",
                         action(weak, &RVUserInfoVC::onclickChooseSex));
    auto dateRow = addRow(*root, nameTop + 2 * (kRowHeight + 1), kRowHeight, "生日",
                          action(weak, &RVUserInfoVC::onclickChooseDate));

    if (profile) {
        // The outlets are weak, so each view must already have a parent, or be given one by
        // addValue, to outlive this function.
        profile->imageWithPhoto = photo;
        profile->txtUserName = name;
        profile->lblSex = addValue(*sexRow);
        profile->lblDate = addValue(*dateRow);
    }
    return {root};
}

// A label that no longer exists reads as empty text, which requestUserInfo treats like a value
// that is not set.
std::string textOf(const std::weak_ptr<kit::Label>& label) {
    auto shown = label.lock();
    return shown ? shown->text() : std::string();
}

}  // namespace

RVUserInfoVC::RVUserInfoVC(std::shared_ptr<RVMyHomeService> service) : service(std::move(service)) {}

void RVUserInfoVC::registerNib() {
    kit::Nib::registerNib(kNibName, buildScreen);
}

void RVUserInfoVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    setTitle("个人信息");
    // Matches the initial editState of 0: the field takes no input until onclickOK enables it.
    if (auto name = txtUserName.lock()) name->setEnabled(false);
    auto edit = std::make_shared<kit::BarButtonItem>("编辑", kit::BarButtonItemStyle::Plain,
                                                     action(kit::weakOf(this), &RVUserInfoVC::onclickOK));
    edit->setTintColor(ColorRGBWithString("#3ba5cc"));
    navigationItem()->setRightBarButtonItem(edit);
    loadUserMessage();
}

void RVUserInfoVC::viewDidAppear(bool animated) {
    RVBaseVC::viewDidAppear(animated);
    logPageStart(*this);
    // Reads the values again on each appearance, so a session profile changed while another screen
    // was in front is shown.
    loadUserMessage();
    sendViewNameWithName("个人信息");
}

void RVUserInfoVC::viewDidDisappear(bool animated) {
    RVBaseVC::viewDidDisappear(animated);
    logPageEnd(*this);
}

void RVUserInfoVC::touchesBegan(const kit::TouchSet&, const kit::Event&) {
    endNameEditing();
}

// The photo, sex and date choosers call this before they open, so that the name field gives up the
// keyboard first.
void RVUserInfoVC::endNameEditing() {
    if (auto name = txtUserName.lock()) name->resignFirstResponder();
}

void RVUserInfoVC::loadUserMessage() {
    const auto& profile = RVClient::shareInstance()->userInfo;
    if (auto photo = imageWithPhoto.lock()) {
        // A picked photo kept in the service wins over the profile's address, so it stays visible
        // when this method runs again.
        if (service->imagePhoto) {
            photo->setImage(service->imagePhoto);
        } else {
            const auto address = profile ? profile->headImg() : std::nullopt;
            kit::setImageWithURL(photo, address ? net::URL::fromString(*address) : std::nullopt, nullptr);
        }
    }
    // `read` is a pointer to a member of the profile. A missing profile and a missing value both
    // end as empty text, so the views are cleared rather than left with old values.
    auto shown = [&](auto read) {
        return profile ? std::invoke(read, *profile).value_or("") : std::string();
    };
    if (auto name = txtUserName.lock()) name->setText(shown(&RVUserInfo::realName));
    // The wire says "1" and "0"; the screen says 男 and 女.
    if (auto sex = lblSex.lock()) {
        // A stored 男 or 女 is shown as it is. Anything else, such as "2", leaves the label blank,
        // and requestUserInfo then sends "-1" for it.
        const std::string stored = shown(&RVUserInfo::sex);
        sex->setText(stored == "1" ? "男" : stored == "0" ? "女" : stored == "男" || stored == "女" ? stored : "");
    }
    if (auto date = lblDate.lock()) date->setText(shown(&RVUserInfo::bday));
}

// One button serves both directions: the first tap moves editState from 0 to 1 and returns, the
// second moves it back and sends. The state changes before the request starts, so the choosers
// ignore taps while it runs, and a failure does not reopen editing.
void RVUserInfoVC::onclickOK() {
    auto name = txtUserName.lock();
    auto button = navigationItem()->rightBarButtonItem();
    if (editState == 0) {
        if (button) button->setTitle("完成");
        editState = 1;
        if (name) name->setEnabled(true);
        return;
    }
    editState = 0;
    if (name) {
        name->setEnabled(false);
        name->resignFirstResponder();
    }
    requestUserInfo();
    if (button) button->setTitle("编辑");
}

void RVUserInfoVC::onclickChoosePhoto() {
    if (editState == 0) return;
    endNameEditing();
    // The index follows the order of the list below: 0 is the camera, 1 the photo library, and
    // other values are ignored. The weak capture lets the screen go away while the sheet is up.
    auto sheet = RVPhotoActionSheet::initIndexBlock([weak = kit::weakOf(this)](long index) {
        auto self = weak.lock();
        if (self && (index == 0 || index == 1)) self->openPicker(index == 0);
    });
    sheet->showWithDataList({"相机", "从手机相册选择"});
}

void RVUserInfoVC::openPicker(bool camera) {
    const auto source =
        camera ? kit::ImagePickerSourceType::Camera : kit::ImagePickerSourceType::PhotoLibrary;
    // The library opens on a device without a camera too.
    if (!kit::ImagePickerController::isSourceTypeAvailable(source)) return;
    auto picker = std::make_shared<kit::ImagePickerController>();
    picker->setSourceType(source);
    // didFinishPickingMediaWithInfo reads the edited image, so the editing step has to be on.
    picker->setAllowsEditing(true);
    picker->setDelegate(std::weak_ptr<kit::ImagePickerControllerDelegate>(kit::sharedOf(this)));
    presentViewController(picker, true);
}

void RVUserInfoVC::didFinishPickingMediaWithInfo(kit::ImagePickerController& picker,
                                                 const kit::MediaInfo& info) {
    // The pick is kept twice: imagesssss is what requestUserInfo sends, and the service's copy is
    // what loadUserMessage shows. Both are set before anything is uploaded.
    imagesssss = info.image(kit::MediaInfo::kEditedImage);
    if (auto photo = imageWithPhoto.lock()) photo->setImage(imagesssss);
    service->imagePhoto = imagesssss;
    picker.dismissViewController(true);
}

void RVUserInfoVC::imagePickerControllerDidCancel(kit::ImagePickerController& picker) {
    picker.dismissViewController(true);
}

void RVUserInfoVC::onclickChooseSex() {
    // The row keeps its recognizer while viewing, so this check is what makes a tap do nothing
    // then.
    if (editState == 0) return;
    endNameEditing();
    auto sheet = RVPhotoActionSheet::initIndexBlock([weak = kit::weakOf(this)](long index) {
        auto self = weak.lock();
        auto sex = self ? self->lblSex.lock() : nullptr;
        // Just the label changes here. The choice reaches the session's profile after a successful
        // request.
        if (sex && (index == 0 || index == 1)) sex->setText(index == 0 ? "男" : "女");
    });
    sheet->showWithDataList({"男", "女"});
}

void RVUserInfoVC::onclickChooseDate() {
    if (editState == 0) return;
    endNameEditing();
    const auto& profile = RVClient::shareInstance()->userInfo;
    // The picker starts from the session's birthday, not from the label, so a day chosen but not
    // yet sent is not its starting point.
    auto picker = RVDatePicker::initWithDate(profile ? profile->bday().value_or("") : std::string());
    if (!picker) return;
    picker->showWithOnClickOK([weak = kit::weakOf(this)](const std::string& day) {
        auto self = weak.lock();
        if (auto date = self ? self->lblDate.lock() : nullptr) date->setText(day);
    });
}

void RVUserInfoVC::requestUserInfo() {
    std::string stream;
    if (imagesssss) {
        // The photo is compressed strongly to keep the request small, then turned into Base64
        // text. Without a pick, or if the JPEG conversion yields nothing, stream stays empty.
        if (const auto jpeg = imagesssss->jpegData(0.2)) stream = crypto::base64Encode(*jpeg);
    }
    const std::string sex = textOf(lblSex);
    const std::string day = textOf(lblDate);
    auto name = txtUserName.lock();
    const std::string realName = name ? name->text() : std::string();
    // Any other text sends no sex at all ("-1" leaves the key out).
    const std::string sexValue = sex == "男" ? "1" : sex == "女" ? "0" : "-1";
    showLoadingWithMessage(*this);
    // Unlike the choosers, the callbacks hold the screen strongly, so it still exists when the
    // reply arrives and the overlay has to be hidden.
    auto self = kit::sharedOf(this);
    service->updataUserInfoWithPictureName(
        "jpg", stream, day, realName, sexValue,
        [self, day, sexValue, realName](const nlohmann::json&) {
            hideLoading(*self);
            auto& profile = RVClient::shareInstance()->userInfo;
            // The profile can be gone by now, for example because signOut reset it while the
            // request was running.
            if (!profile) return;
            profile->setValue("bday", day);
            // "-1" is a marker and not a value, so the sex already stored is kept.
            if (sexValue != "-1") profile->setValue("sex", sexValue);
            profile->setValue("realName", realName);
        },
        [self](const std::optional<std::string>& code, const std::optional<std::string>& message) {
            hideLoading(*self);
            // A reply that failed because the user signed out closes the overlay without an alert.
            if (!isSignedOutReply(code)) showTipAlert(failureText(message));
        });
}

}  // namespace ravo
