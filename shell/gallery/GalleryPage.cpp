/*
 * Stacks a page's views from top to bottom in a scroll view. viewDidLoad() creates the scroll view
 * and then calls the subclass's build(), which adds views through append() or the caption and
 * button helpers that end in it. bottom_ carries the position of the next view from one call to
 * the next, so the order of calls is the order on screen.
 */
#include "shell/gallery/GalleryPage.h"

#include <cstdio>

#include "gfx/Color.h"
#include "gfx/Font.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/ScrollView.h"

namespace ravo::shell {

namespace {

const gfx::Color kHouseBlue = gfx::Color::fromRGB255(0x3b, 0xa5, 0xcc);
constexpr double kGap = 12;

}  // namespace

GalleryPage::GalleryPage(const std::string& title) {
    setTitle(title);
    setEdgesForExtendedLayout(kit::RectEdge::None);
}

std::string GalleryPage::scenePictureName(int number) {
    // Even the longest int gives a name of 20 characters, so the buffer can't cut it short.
    char name[32];
    std::snprintf(name, sizeof name, "scene%02d.png", number);
    return name;
}

void GalleryPage::viewDidLoad() {
    view()->setBackgroundColor(gfx::Color::white(0.96));
    scroll_ = std::make_shared<kit::ScrollView>(view()->bounds());
    scroll_->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth |
                                 kit::AutoresizingMask::FlexibleHeight);
    scroll_->setAlwaysBounceVertical(true);
    view()->addSubview(scroll_);
    // Must come last: the helpers that build() calls need scroll_ and its width.
    build();
}

// A scroll view 375 wide gives 375 - 2 * 16 = 343. Usable only once viewDidLoad() has created
// scroll_.
double GalleryPage::contentWidth() const {
    return scroll_->bounds().width() - 2 * kMargin;
}

void GalleryPage::append(const std::shared_ptr<kit::View>& view, double height) {
    view->setFrame(kit::Rect(kMargin, bottom_, contentWidth(), height));
    scroll_->addSubview(view);
    // A caption of height 18 placed at 16 moves the next view to 16 + 18 + 12 = 46.
    bottom_ += height + kGap;
    scroll_->setContentSize({scroll_->bounds().width(), bottom_});
}

std::shared_ptr<kit::Label> GalleryPage::appendCaption(const std::string& text) {
    auto caption = std::make_shared<kit::Label>();
    caption->setText(text);
    caption->setFont(gfx::Font::boldSystemFont(13));
    caption->setTextColor(gfx::Color::white(0.45));
    append(caption, 18);
    return caption;
}

// The page holds the button through its scroll view, and the button holds `action`. An action that
// needs the page should therefore capture it weakly.
std::shared_ptr<kit::Button> GalleryPage::appendButton(const std::string& title,
                                                       std::function<void()> action) {
    auto button = std::make_shared<kit::Button>();
    button->setTitle(title, kit::ControlState::Normal);
    button->setTitleColor(gfx::Color::whiteColor(), kit::ControlState::Normal);
    button->setBackgroundColor(kHouseBlue);
    button->layer().setCornerRadius(6);
    button->addTarget(kit::ControlEvent::TouchUpInside, std::move(action));
    append(button, 40);
    return button;
}

}  // namespace ravo::shell
