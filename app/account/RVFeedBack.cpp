/*
 * Builds and runs a feedback form whose input is checked locally before anything goes to the
 * server. The interface builder creates the views and hands them to the form as weak outlets,
 * which viewDidLoad then fills, borders and wires to the form as delegate. Focus moving between
 * the two inputs only redraws their borders. The send button takes the text through the empty
 * check, the character check and the network check in that order, and the first failure ends the
 * attempt with a message. Only then is the contact sorted into an e-mail address or a mobile
 * number and the request sent.
 */
#include "account/RVFeedBack.h"

#include <array>
#include <string_view>

#include "account/AccountNibViews.h"
#include "account/TipAlert.h"
#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "foundation/ColorHelpers.h"
#include "foundation/EventHooks.h"
#include "foundation/Settings.h"
#include "foundation/Validators.h"
#include "gfx/Image.h"
#include "kit/BarButtonItem.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/Nib.h"
#include "kit/PlaceholderTextView.h"
#include "kit/Screen.h"
#include "kit/TextField.h"
#include "parts/NoNetworkAlert.h"
#include "parts/ViewControllerHUD.h"

namespace ravo {

namespace {

// Kept as strings rather than single chars because the two full-width brackets at the end take
// several bytes each in UTF-8.
constexpr std::array<std::string_view, 12> kForbidden = {"'", "$", "=", "<", ">", "[",
                                                         "]", "-", "(", ")", "（", "）"};

// Masking to bounds clips the view's content to the rounded corners; the radius alone would shape
// only the border and background.
void setBorder(kit::View& view, double width, double radius, const gfx::Color& colour) {
    view.layer().setBorderWidth(width);
    view.layer().setCornerRadius(radius);
    view.layer().setBorderColor(colour);
    view.layer().setMasksToBounds(true);
}

// A read-only text block; its clear background lets the grey of the root view show through.
std::shared_ptr<kit::TextView> noteView(const kit::Rect& frame) {
    auto note = std::make_shared<kit::TextView>(frame);
    note->setEditable(false);
    note->setFont(gfx::Font::systemFont(13));
    note->setTextColor(ColorRGBWithString("#666666"));
    note->setBackgroundColor(gfx::Color::clear());
    return note;
}

// The interface file: the introduction, the opinion, the contact hint and the contact.
kit::Nib::Objects build(const std::shared_ptr<kit::Object>& owner) {
    const double width = kit::Screen::bounds().width();
    auto root = std::make_shared<kit::View>(kit::Screen::bounds());
    root->setBackgroundColor(ColorRGBWithString("#f5f5f5"));
    auto top = noteView(kit::Rect(10, 8, width - 20, 48));
    auto content = std::make_shared<kit::PlaceholderTextView>(kit::Rect(10, 60, width - 20, 150));
    content->setFont(gfx::Font::systemFont(15));
    content->setBackgroundColor(gfx::Color::whiteColor());
    auto bottom = noteView(kit::Rect(10, 216, width - 20, 48));
    auto email = std::make_shared<kit::TextField>(kit::Rect(10, 268, width - 20, 40));
    email->setPlaceholder("邮箱/手机号码");
    email->setBackgroundColor(gfx::Color::whiteColor());
    email->setKeyboardType(kit::KeyboardType::EmailAddress);
    root->addSubview(top);
    root->addSubview(content);
    root->addSubview(bottom);
    root->addSubview(email);
    // The outlets are weak, so it is the root's subview list that keeps these views alive. An
    // owner of another type still gets the root back, only without outlets.
    if (auto form = std::dynamic_pointer_cast<RVFeedBack>(owner)) {
        form->txtTop = top;
        form->txtContent = content;
        form->txtBottom = bottom;
        form->txtEmail = email;
    }
    return kit::Nib::Objects{root};
}

}  // namespace

RVFeedBack::RVFeedBack(std::shared_ptr<RVMyHomeService> service) : service(std::move(service)) {}

void RVFeedBack::registerNib() {
    kit::Nib::registerNib("RVFeedBack", build);
}

void RVFeedBack::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    sendViewNameWithName(GAStr);
    const gfx::Color grey = gfx::Color::white(0.8, 1);
    // The opinion starts with the thick orange border before either input has focus; from the
    // first edit on, highlightInputs decides both borders.
    if (auto content = txtContent.lock()) setBorder(*content, 2, 3, gfx::Color::orange());
    if (auto email = txtEmail.lock()) setBorder(*email, 0.5, 1, grey);
    setTitle("意见反馈");
    if (auto content = txtContent.lock()) content->setPlaceholder("请输入您的宝贵意见");

    auto send = nibButton(kit::Rect(0, 0, 50, 28), "提交", 14, "#3ba5cc");
    send->titleLabel()->setFont(gfx::Font::boldSystemFont(14));
    send->setBackgroundImage(gfx::Image::named("bar_buttom_item"), kit::ControlState::Normal);
    send->addTarget(kit::ControlEvent::TouchUpInside, weakAction(kit::sharedOf(this), &RVFeedBack::onclickSend));
    navigationItem()->setRightBarButtonItem(std::make_shared<kit::BarButtonItem>(send));

    if (auto content = txtContent.lock())
        content->setDelegate(std::weak_ptr<kit::TextViewDelegate>(kit::sharedOf(this)));
    if (auto email = txtEmail.lock()) email->setDelegate(std::weak_ptr<kit::TextFieldDelegate>(kit::sharedOf(this)));
    if (auto top = txtTop.lock())
        top->setText("欢迎您提出宝贵的意见和建议，您留下的每个字都将用来改善我们的软件。");
    if (auto bottom = txtBottom.lock()) {
        // The hotline is read once, when the view loads, so a setting changed later shows only in
        // a newly loaded form.
        bottom->setText("如您需要了解反馈结果，请留下邮箱或手机号码，紧急问题可拨打" + Settings::current().hotline +
                        "获取及时帮助。");
    }
}

// Gives up focus on both inputs, so callers need not know which one is being edited.
void RVFeedBack::endEditing() {
    if (auto content = txtContent.lock()) content->resignFirstResponder();
    if (auto email = txtEmail.lock()) email->resignFirstResponder();
}

void RVFeedBack::touchesBegan(const kit::TouchSet&, const kit::Event&) {
    endEditing();
}

void RVFeedBack::highlightInputs(bool contentActive) {
    const gfx::Color grey = gfx::Color::white(0.8, 1);
    auto content = txtContent.lock();
    auto email = txtEmail.lock();
    if (contentActive) {
        if (content) setBorder(*content, 2, 3, gfx::Color::orange());
        if (email) setBorder(*email, 0.5, 2, grey);
    } else {
        if (content) setBorder(*content, 0.5, 2, grey);
        if (email) setBorder(*email, 2, 3, gfx::Color::orange());
    }
}

void RVFeedBack::textFieldDidBeginEditing(kit::TextField&) {
    highlightInputs(false);
}

void RVFeedBack::textViewDidBeginEditing(kit::TextView&) {
    highlightInputs(true);
}

// Searches for each refused string anywhere in the text, so one hit is enough: "a-b" fails because
// of the hyphen, while "a b" and an empty text pass.
bool RVFeedBack::checkChar(const std::string& text) {
    for (std::string_view forbidden : kForbidden) {
        if (text.find(forbidden) != std::string::npos) return false;
    }
    return true;
}

void RVFeedBack::onclickSend() {
    auto content = txtContent.lock();
    auto email = txtEmail.lock();
    const std::string opinion = content ? content->text() : std::string();
    if (opinion.empty()) {
        showTipAlert("留言不能为空");
        return;
    }
    if (!checkChar(opinion)) {
        showTipAlert("留言不能输入特殊的字符");
        return;
    }
    // Editing ends only after the text checks pass; a refused opinion leaves the focus where it
    // was so the user can go on typing.
    endEditing();
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        return;
    }
    showLoadingWithMessage(*this);
    const std::string contact = email ? email->text() : std::string();
    // At most the matching parameter carries the contact. A text that is neither a legal address
    // nor a legal number leaves both empty, and the opinion is sent all the same, since the
    // contact is optional.
    const std::string address = isLegalEmailAddress(contact) ? contact : std::string();
    const std::string mobile = isLegalPhoneNumber(contact) ? contact : std::string();
    // Both callbacks get a strong reference, so the form outlives the request even if the user
    // leaves the screen before the answer.
    auto self = kit::sharedOf(this);
    service->FeedBookUserEmail(
        address, opinion, mobile,
        [self] {
            // The navigation controller is looked up when the answer arrives, and the pop is
            // skipped if the form no longer has one.
            if (auto navigation = self->navigationController()) navigation->popViewController(true);
            hideLoading(*self);
            showTipAlert("反馈成功");
        },
        hideLoadingAndAlert(self));
}

}  // namespace ravo
