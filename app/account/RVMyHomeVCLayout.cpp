// The My page's interface file: over the backdrop, the header (login button or user, promise
// button, the two order buttons with their badges) and the menu table.
#include <functional>

#include "account/RVMyHomeVC.h"
#include "foundation/ColorHelpers.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "kit/TableView.h"
#include "parts/RVBaseImageView.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVMyHomeVC";
// The bands are stacked by hand: the user band covers y 20 to 116, the orders strip 120 to 172 and
// the menu starts at 180. A change to one height means moving the bands below it as well.
constexpr double kUserTop = 20;
constexpr double kUserHeight = 96;
constexpr double kOrdersTop = 120;
constexpr double kOrdersHeight = 52;
// The menu ends above the tab bar of a 667-point screen.
constexpr double kMenuTop = 180;
constexpr double kOrderButtonWidth = 120;

using Action = void (RVMyHomeVC::*)();

// Binds a page method to a button. The button sits in the page's own view tree, so the closure
// holds the page weakly; a strong pointer would make page and button keep each other alive. With
// an expired or empty page the tap does nothing, and a successful lock keeps the page alive for
// the length of the call.
std::function<void()> action(const std::weak_ptr<RVMyHomeVC>& page, Action member) {
    return [page, member] {
        if (auto self = page.lock()) (self.get()->*member)();
    };
}

std::shared_ptr<kit::Button> titledButton(const kit::Rect& frame, const char* title, gfx::Color colour,
                                          std::function<void()> tapped) {
    auto button = std::make_shared<kit::Button>(frame, kit::ButtonType::Custom);
    button->setTitle(title, kit::ControlState::Normal);
    button->setTitleColor(colour, kit::ControlState::Normal);
    button->titleLabel()->setFont(gfx::Font::systemFont(15));
    button->addTarget(kit::ControlEvent::TouchUpInside, std::move(tapped));
    return button;
}

std::shared_ptr<kit::Label> whiteLabel(const kit::Rect& frame, const gfx::Font& font) {
    auto label = std::make_shared<kit::Label>(frame);
    label->setFont(font);
    label->setTextColor(gfx::Color::whiteColor());
    return label;
}

// Serves for the thin separators and also for the wide, almost opaque strip behind the order
// buttons.
std::shared_ptr<kit::View> line(const kit::Rect& frame, const gfx::Color& colour) {
    auto view = std::make_shared<kit::View>(frame);
    view->setBackgroundColor(colour);
    return view;
}

// An order button with its count badge at the top right.
std::shared_ptr<kit::View> orderButton(double x, const char* title, std::function<void()> tapped,
                                       std::shared_ptr<kit::Label>& badge) {
    auto container = std::make_shared<kit::View>(kit::Rect(x, kOrdersTop, kOrderButtonWidth, kOrdersHeight));
    container->addSubview(titledButton(kit::Rect(0, 0, kOrderButtonWidth, kOrdersHeight), title,
                                       ColorRGBWithString("#333333"), std::move(tapped)));
    // The badge spans x 92 to 112 of the 120-point button, 8 points short of its right edge. It is
    // added after the button so that it is drawn over it, and it goes back to the caller through
    // the reference parameter.
    badge = std::make_shared<kit::Label>(kit::Rect(kOrderButtonWidth - 28, 4, 20, 20));
    badge->setFont(gfx::Font::systemFont(11));
    badge->setTextAlignment(gfx::TextAlignment::Center);
    badge->setTextColor(gfx::Color::whiteColor());
    badge->setBackgroundColor(ColorRGBWithString("#ff6600"));
    container->addSubview(badge);
    return container;
}

// Builds the whole view tree and then fills the owner's outlets. If the owner is not an RVMyHomeVC
// the cast gives null: the views are still made, but no outlet is set and the buttons do nothing.
kit::Nib::Objects buildPage(const std::shared_ptr<kit::Object>& owner) {
    const kit::Rect screen = kit::Screen::bounds();
    const double width = screen.width();
    auto page = std::dynamic_pointer_cast<RVMyHomeVC>(owner);
    const std::weak_ptr<RVMyHomeVC> weak = page;
    auto root = std::make_shared<kit::ScrollView>(screen);
    root->setBackgroundColor(gfx::Color::clear());

    // Takes the same frame as the user view below. Neither is hidden here, so the page has to show
    // one and hide the other.
    auto login = std::make_shared<kit::View>(kit::Rect(0, kUserTop, 2 * width / 3, kUserHeight));
    // Centred in the left two thirds: on a 375-point screen the column is 250 wide, so the button
    // starts at (250 - 110) / 2 = 70. The corner radius of 18 is half its height, which rounds the
    // ends fully.
    auto loginButton = titledButton(kit::Rect((2 * width / 3 - 110) / 2, 30, 110, 36), "登录",
                                    gfx::Color::whiteColor(), action(weak, &RVMyHomeVC::onclickLogin));
    loginButton->layer().setBorderColor(gfx::Color::whiteColor());
    loginButton->layer().setBorderWidth(1);
    loginButton->layer().setCornerRadius(18);
    login->addSubview(loginButton);
    root->addSubview(login);

    auto user = std::make_shared<kit::View>(kit::Rect(0, kUserTop, 2 * width / 3, kUserHeight));
    auto photo = std::make_shared<RVBaseImageView>(kit::Rect(15, 13, 70, 70));
    // Half of the 70-point side, the radius of a circle.
    photo->layer().setCornerRadius(35);
    user->addSubview(photo);
    // On a 375-point screen this is 250 - 100 = 150, so text starting at x 95 ends at 245, just
    // inside the left column.
    const double textWidth = 2 * width / 3 - 100;
    auto name = whiteLabel(kit::Rect(95, 14, textWidth, 24), gfx::Font::boldSystemFont(17));
    auto level = whiteLabel(kit::Rect(95, 42, textWidth, 18), gfx::Font::systemFont(13));
    auto coin = whiteLabel(kit::Rect(95, 64, textWidth, 18), gfx::Font::systemFont(13));
    for (const auto& label : {name, level, coin}) user->addSubview(label);
    root->addSubview(user);

    auto separator = gfx::Color::white(1, 0.6);
    // Centred in the user band: 23 points above, 50 of line and 23 below make up the 96.
    auto line2 = line(kit::Rect(2 * width / 3, kUserTop + 23, 0.5, 50), separator);
    root->addSubview(line2);
    root->addSubview(titledButton(kit::Rect(2 * width / 3, kUserTop, width / 3, kUserHeight), "Ravo承诺",
                                  gfx::Color::whiteColor(), action(weak, &RVMyHomeVC::onclickPromise)));

    // Has to be added before the order buttons and their separator, since a later subview is drawn
    // on top and would cover them.
    root->addSubview(line(kit::Rect(0, kOrdersTop, width, kOrdersHeight), gfx::Color::white(1, 0.9)));
    std::shared_ptr<kit::Label> noPay;
    std::shared_ptr<kit::Label> noEvaluate;
    auto unpaid = orderButton(0, "待付款", action(weak, &RVMyHomeVC::onclickPendingPayment), noPay);
    auto uncommented =
        orderButton(width / 2, "待评价", action(weak, &RVMyHomeVC::onclickPendingEvaluation), noEvaluate);
    // Inset by 12 points at both ends, which leaves 28 of the strip's 52.
    auto line1 =
        line(kit::Rect(width / 2, kOrdersTop + 12, 0.5, kOrdersHeight - 24), ColorRGBWithString("#dddddd"));
    for (const auto& view : {unpaid, uncommented, line1}) root->addSubview(view);

    auto menu = std::make_shared<kit::TableView>(kit::Rect(0, kMenuTop, width, 421));
    root->addSubview(menu);

    // The outlets are weak pointers, so they do not keep these views alive; the root does, through
    // its subviews, and it is handed over in the return value.
    if (page) {
        page->loginView = login;
        page->userInfoView = user;
        page->imageWithPhoto = photo;
        page->lblNickName = name;
        page->lblLevel = level;
        page->lblCoin = coin;
        page->viewLine1 = line1;
        page->viewLine2 = line2;
        page->viewContainer1 = unpaid;
        page->viewContainer2 = uncommented;
        page->lblNoPayNum = noPay;
        page->lblNoEvaluate = noEvaluate;
        page->tableviewWithRavo = menu;
    }
    return {root};
}

}  // namespace

void RVMyHomeVC::registerNib() {
    // Registers the builder itself and not a finished tree, because buildPage needs the owner
    // whose outlets it fills.
    kit::Nib::registerNib(kNibName, buildPage);
}

}  // namespace ravo
