/*
 * Builds a bar of four tabs in code, under a nib name, and shows which one is chosen. registerNib
 * has to run before create, which loads by that name. A tap goes to ClickMenuButton, which selects
 * the tab and then calls selectMenublock, while selectButtonIndex alone changes the look and calls
 * nobody. The tags 1 to 4 tie each button to its title, image names and position. Every selection
 * also posts a delayed layout of the buttons.
 */
#include "detail/RVSTmenuView.h"

#include <string>

#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "kit/Animation.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "sys/Format.h"
#include "sys/RunLoop.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVSTmenuView";
constexpr double kContentHeight = 52;
// The image insets used below keep the same 25 points free at the bottom, so the icon and the
// title do not overlap.
constexpr double kTitleBand = 25;
// Both the length of the underline's slide and the wait before the buttons are laid out again, so
// the layout comes at about the end of the slide.
constexpr double kRelayoutDelay = 0.2;
constexpr const char* kTitles[] = {"简介", "行程", "须知", "点评"};

// A tab: its icon fitted into the area its image insets leave, centred; its title centred across
// the band under the icon.
class TabButton : public kit::Button {
public:
    using kit::Button::Button;

    kit::Rect imageRectForContentRect(const kit::Rect& content) const override {
        const kit::Rect area = content.inset(imageEdgeInsets());
        auto image = currentImage();
        // With no image, or with insets that leave no room, the result is an empty rectangle;
        // going on would divide by the size of a missing image or give a negative scale.
        if (!image || area.width() <= 0 || area.height() <= 0) return kit::Rect(area.origin, {});
        const kit::Size size = image->size();
        // The 1.0 keeps small icons from being enlarged. A 40 by 40 icon in an area of 20 by 22
        // gets the smaller ratio, 0.5, and shows at 20 by 20.
        const double scale = std::min({1.0, area.width() / size.width, area.height() / size.height});
        const kit::Size shown{size.width * scale, size.height * scale};
        return kit::Rect(area.x() + (area.width() - shown.width) / 2, area.y() + (area.height() - shown.height) / 2,
                         shown.width, shown.height);
    }
    kit::Rect titleRectForContentRect(const kit::Rect& content) const override {
        // In a button 52 points high the title runs from 27 to 49, which keeps it clear of the
        // underline at 50 to 52.
        return kit::Rect(content.x(), content.maxY() - kTitleBand, content.width(), kTitleBand - 3);
    }
};

double screenWidth() {
    return kit::Screen::bounds().width();
}

// awakeFromNib works on contentView, bottomView and bottomSliderView, so all three must be set
// before the menu is returned.
kit::Nib::Objects buildMenu(const std::shared_ptr<kit::Object>&) {
    const double width = screenWidth();
    auto menu = std::make_shared<RVSTmenuView>(kit::Rect(0, 0, width, RVSTmenuView::kHeight));
    menu->setBackgroundColor(gfx::Color::whiteColor());
    auto content = std::make_shared<kit::View>(kit::Rect(0, 0, width, kContentHeight));
    content->setBackgroundColor(gfx::Color::whiteColor());
    menu->addSubview(content);
    menu->contentView = content;
    for (int tag = 1; tag <= 4; ++tag) {
        // Tags start at 1, so the position uses tag - 1: on a screen 320 wide, tab 3 starts at 160
        // and is 80 wide.
        auto button = std::make_shared<TabButton>(kit::Rect((tag - 1) * width / 4, 0, width / 4, kContentHeight));
        button->setTag(tag);
        button->setTitle(kTitles[tag - 1], kit::ControlState::Normal);
        button->titleLabel()->setFont(gfx::Font::systemFont(12));
        button->titleLabel()->setTextAlignment(gfx::TextAlignment::Center);
        // The side insets leave 20 points for the icon at any screen width: for a button of 80
        // they are 30 each.
        button->setImageEdgeInsets({5, width / 8 - 10, 25, width / 8 - 10});
        // The menu owns its buttons through the view tree, so the action holds it weakly to avoid
        // a cycle.
        button->addTarget(kit::ControlEvent::TouchUpInside, [weak = std::weak_ptr(menu)](kit::Control& sender) {
            if (auto self = weak.lock()) self->ClickMenuButton(static_cast<const kit::Button&>(sender));
        });
        content->addSubview(button);
    }
    // Fills the 60 - 52 = 8 points left under the tabs.
    menu->bottomView = std::make_shared<kit::View>(kit::Rect(0, kContentHeight, width, RVSTmenuView::kHeight - kContentHeight));
    menu->bottomView->setBackgroundColor(ColorRGBWithString("#f5f5f5"));
    menu->addSubview(menu->bottomView);
    menu->bottomSliderView = std::make_shared<kit::View>(kit::Rect(0, kContentHeight - 2, width / 4, 2));
    menu->addSubview(menu->bottomSliderView);
    return {menu};
}

}  // namespace

void RVSTmenuView::registerNib() {
    kit::Nib::registerNib(kNibName, buildMenu);
}

std::shared_ptr<RVSTmenuView> RVSTmenuView::create() {
    return kit::Nib::loadFirst<RVSTmenuView>(kNibName);
}

void RVSTmenuView::awakeFromNib() {
    kit::View::awakeFromNib();
    selectButtonIndex(1);
    const double width = screenWidth();
    bottomSliderView->setBackgroundColor(ColorRGBWithString("#3ba5cc"));
    // Read after tab 1 has been selected, so the x given there is kept and just the width is set.
    kit::Rect slider = bottomSliderView->frame();
    slider.size.width = width / 4;
    bottomSliderView->setFrame(slider);
    auto content = contentView.lock();
    if (content) content->setFrame(kit::Rect(0, 0, kit::Screen::applicationFrame().width(), kContentHeight));
    kit::Rect bottom = bottomView->frame();
    bottom.size.width = width;
    bottomView->setFrame(bottom);
    // The content ends up as wide as the screen, the same width the buttons are divided from.
    if (content) {
        kit::Rect frame = content->frame();
        frame.size.width = width;
        content->setFrame(frame);
    }
    scheduleButtonLayout();
}

// Restyles every button on each call, so the previous choice need not be remembered. If no tag
// matches, the underline stays where it was.
void RVSTmenuView::selectButtonIndex(std::uint64_t tab) {
    if (auto content = contentView.lock()) {
        for (const auto& subview : content->subviews()) {
            auto button = std::dynamic_pointer_cast<kit::Button>(subview);
            if (!button) continue;
            const auto tag = static_cast<std::uint64_t>(button->tag());
            if (tag == tab) {
                // The block captures the loop's locals by reference, so it has to run before
                // animate returns. The underline takes x and width from the button and keeps its
                // own y and height.
                kit::Animation::animate(kRelayoutDelay, [&] {
                    kit::Rect slider = bottomSliderView->frame();
                    bottomSliderView->setFrame(
                        kit::Rect(button->frame().x(), slider.y(), button->frame().width(), slider.height()));
                });
                // Choosing tab 2 loads "btn_menu_selected2.png" here, while tab 1 goes back to
                // "btn_menu1.png" below.
                button->setImage(gfx::Image::named(sys::format("btn_menu_selected%ld.png", static_cast<long>(tab))),
                                 kit::ControlState::Normal);
                button->setTitleColor(ColorRGBWithString("#3ba5cc"), kit::ControlState::Normal);
            } else {
                button->setImage(gfx::Image::named(sys::format("btn_menu%ld.png", button->tag())),
                                 kit::ControlState::Normal);
                button->setTitleColor(ColorRGBWithString("#666666"), kit::ControlState::Normal);
                button->setBackgroundColor(gfx::Color::clear());
            }
        }
    }
    scheduleButtonLayout();
}

// The look changes before the report, so a handler that selects another tab has the last word.
// With no handler set, a tap still moves the choice.
void RVSTmenuView::ClickMenuButton(const kit::Button& button) {
    selectButtonIndex(static_cast<std::uint64_t>(button.tag()));
    if (selectMenublock) selectMenublock(button.tag());
}

// Works everything out from the present screen width and keeps each button's y and height, so
// running it again at the same width changes nothing.
void RVSTmenuView::reloadButtonImage() {
    const double width = screenWidth();
    for (long tag = 1; tag <= 4; ++tag) {
        auto button = std::dynamic_pointer_cast<kit::Button>(viewWithTag(tag));
        if (!button) continue;
        const kit::Rect frame = button->frame();
        button->setFrame(kit::Rect((tag - 1) * width / 4, frame.y(), width / 4, frame.height()));
        const double w = button->frame().width();
        button->setImageEdgeInsets({5, w / 2 - 10, 25, w / 2 - 10});
        button->titleLabel()->setTextAlignment(gfx::TextAlignment::Center);
    }
}

void RVSTmenuView::scheduleButtonLayout() {
    // Each call posts its own task and cancels none, which just repeats the same layout. The weak
    // reference lets a menu go away during the wait, and the task then does nothing.
    sys::RunLoop::main().postAfter(kRelayoutDelay, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->reloadButtonImage();
    });
}

}  // namespace ravo
