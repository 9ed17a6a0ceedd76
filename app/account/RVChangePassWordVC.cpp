/*
 * Builds the password form as a table of three retained input rows and carries a submission
 * through to a fresh login. viewDidLoad fills the rows that the data source methods hand out, and
 * onclickSubmit reads the same rows back, so the position in rows_ decides what a text means. A
 * reply ends either in changed, which signs out and opens the login screen, or in the failure
 * callback; the loading display put up before the request is taken down on both paths.
 */
#include "account/RVChangePassWordVC.h"

#include <string>

#include "account/PageViews.h"
#include "account/RVChangePasswrodCel.h"
#include "account/RVLoginVC.h"
#include "account/SignOut.h"
#include "account/TipAlert.h"
#include "api/RVClient.h"
#include "api/RVHttpResponse.h"
#include "api/RVLoginModel.h"
#include "api/RVMyHomeService.h"
#include "foundation/ColorHelpers.h"
#include "foundation/EventHooks.h"
#include "foundation/Validators.h"
#include "gfx/Image.h"
#include "kit/BarButtonItem.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "kit/TextField.h"
#include "parts/ViewControllerHUD.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVChangePassWordVC";

struct RowText {
    const char* caption;
    const char* placeholder;
};
// Read by the same index as rows_: 0 is the old password, 1 the new one, 2 its repetition. A row
// added here also needs a larger rows_ and a further read in onclickSubmit.
constexpr RowText kRows[] = {
    {"原密码", "请输入原密码"}, {"新密码", "请输入新密码"}, {"确认密码", "请输入确认密码"}};

kit::Nib::Objects buildScreen(const std::shared_ptr<kit::Object>& owner) {
    const kit::Rect screen = kit::Screen::bounds();
    auto root = std::make_shared<kit::View>(screen);
    root->setBackgroundColor(ColorRGBWithString("#f5f5f5"));
    auto table = std::make_shared<kit::TableView>(kit::Rect(0, 0, screen.width(), screen.height()),
                                                  kit::TableViewStyle::Grouped);
    table->setScrollEnabled(false);
    root->addSubview(table);
    if (auto screenOwner = std::dynamic_pointer_cast<RVChangePassWordVC>(owner))
        screenOwner->myTableView = table;
    return {root};
}

// Gives an empty text when the row or its field is missing, so onclickSubmit answers that like a
// field left blank.
std::string fieldText(const std::shared_ptr<RVChangePasswrodCel>& row) {
    auto field = row ? row->txtRight.lock() : nullptr;
    return field ? field->text() : std::string();
}

}  // namespace

RVChangePassWordVC::RVChangePassWordVC(std::shared_ptr<RVMyHomeService> service)
    : service(std::move(service)) {}

void RVChangePassWordVC::registerNib() {
    kit::Nib::registerNib(kNibName, buildScreen);
}

void RVChangePassWordVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    setTitle("修改密码");
    sendViewNameWithName(GAStr);
    // The rows are filled before the table gets its data source. One that could not be created
    // stays null and is skipped here.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i] = RVChangePasswrodCel::create();
        if (!rows_[i]) continue;
        if (auto caption = rows_[i]->lblLeft.lock()) caption->setText(kRows[i].caption);
        if (auto field = rows_[i]->txtRight.lock()) field->setPlaceholder(kRows[i].placeholder);
    }
    if (auto table = myTableView.lock()) {
        table->setDataSource(std::weak_ptr<kit::TableViewDataSource>(kit::sharedOf(this)));
        table->setDelegate(std::weak_ptr<kit::TableViewDelegate>(kit::sharedOf(this)));
    }
    auto submit = std::make_shared<kit::Button>(kit::Rect(0, 0, 50, 28));
    submit->setTitle("提交", kit::ControlState::Normal);
    submit->titleLabel()->setFont(gfx::Font::boldSystemFont(14));
    submit->setTitleColor(ColorRGBWithString("#3ba5cc"), kit::ControlState::Normal);
    submit->setBackgroundImage(gfx::Image::named("bar_buttom_item"), kit::ControlState::Normal);
    // The screen reaches this button through its navigation item, so a strong reference here would
    // close a cycle and keep the screen alive.
    submit->addTarget(kit::ControlEvent::TouchUpInside, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->onclickSubmit();
    });
    navigationItem()->setRightBarButtonItem(std::make_shared<kit::BarButtonItem>(submit));
}

void RVChangePassWordVC::viewDidAppear(bool animated) {
    RVBaseVC::viewDidAppear(animated);
    logPageStart(*this);
}

void RVChangePassWordVC::viewDidDisappear(bool animated) {
    RVBaseVC::viewDidDisappear(animated);
    logPageEnd(*this);
}

void RVChangePassWordVC::onclickSubmit() {
    const std::string oldText = fieldText(rows_[0]);
    const std::string newText = fieldText(rows_[1]);
    const std::string again = fieldText(rows_[2]);
    // The chain stops at the first failed test, so at most one message is chosen. Two different
    // new passwords are reported as a mismatch before either is tested for legality, and the
    // network is asked about only once the input is in order.
    const char* refusal = nullptr;
    if (oldText.empty()) {
        refusal = "请输入旧密码";
    } else if (newText.empty()) {
        refusal = "请输入新密码";
    } else if (again.empty()) {
        refusal = "请输入确认密码";
    } else if (newText != again) {
        refusal = "两次密码不一致，请重新输入";
    } else if (!isLegalPassword(newText)) {
        refusal = "密码只允许6至16位字母、数字、下划线";
    } else if (!RVClient::shareInstance()->isNetworkActive()) {
        refusal = "当前暂无网络";
    }
    if (refusal) {
        showTipAlert(refusal);
        return;
    }
    showLoadingWithMessage(*this);
    // Both callbacks hold the screen strongly, so it lives until the reply. newText is copied, so
    // the password stored later is the one that was sent, whatever the field holds by then.
    auto self = kit::sharedOf(this);
    service->getChangePassWordWithOldPassWord(
        oldText, newText, [self, newText] { self->changed(newText); },
        [self](const std::optional<std::string>& code, const std::optional<std::string>& message) {
            // A reply that counts as signed out gets no tip from here, but the loading display has
            // to go in either case.
            if (!isSignedOutReply(code)) showTipAlert(failureText(message));
            hideLoading(*self);
        });
}

void RVChangePassWordVC::changed(const std::string& newPassword) {
    hideLoading(*this);
    showTipAlert("修改成功");
    signOut();
    RVLoginModel::recordPasswordChange(newPassword);
    // The login screen opens last, after the sign-out and the storing of the new password. Its
    // callback holds this screen weakly, so nothing is popped if the screen is gone by then.
    RVLoginVC::showWithController(
        kit::sharedOf(this),
        [weak = kit::weakOf(this)] {
            auto self = weak.lock();
            if (auto navigation = self ? self->navigationController() : nullptr)
                navigation->popViewController(true);
        },
        nullptr);
}

int RVChangePassWordVC::numberOfRowsInSection(kit::TableView&, int) {
    return static_cast<int>(rows_.size());
}

std::shared_ptr<kit::TableViewCell> RVChangePassWordVC::cellForRowAtIndexPath(
    kit::TableView&, const kit::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    // No cell is dequeued: a row is answered with its own retained object. The bare cell stands in
    // for an index outside the array or a row that could not be created.
    if (row < rows_.size() && rows_[row]) return rows_[row];
    return std::make_shared<kit::TableViewCell>();
}

void RVChangePassWordVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
}

}  // namespace ravo
