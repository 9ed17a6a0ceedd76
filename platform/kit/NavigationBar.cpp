/*
 * Lays out and paints a navigation bar for a stack of items, of which the last is on top. Changes
 * to the items, style or title attributes ask for a layout, and layoutSubviews then does the main
 * work: it gathers the views for the top item, swaps subviews to match, places both sides from the
 * edges inwards and gives the title the room left. Colours, title attributes and background images
 * set on the bar come before the shared appearance. The background is painted separately by
 * drawOwnContent.
 */
#include "kit/NavigationBar.h"

#include <algorithm>
#include <cmath>

#include "gfx/Canvas.h"
#include "gfx/Image.h"
#include "gfx/TextLayout.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/NavigationItem.h"
#include "kit/detail/BarItemView.h"
#include "kit/detail/Glyphs.h"
#include "sys/Device.h"

namespace kit {

namespace {

constexpr double kItemSpacing = 8;
constexpr double kBackEdge = 8;
constexpr double kTitleMargin = 8;
const char* const kDefaultBackTitle = "返回";

double edgeMargin() {
    return sys::Device::majorVersion() >= 7 ? 16 : 5;
}

std::shared_ptr<const gfx::Image> barImage(const std::shared_ptr<const gfx::Image>& image) {
    // From major version 7 on, an image with no explicit rendering mode becomes a template; a null
    // image or one with its own mode is returned as it is.
    if (!image || image->renderingMode() != gfx::RenderingMode::Automatic ||
        sys::Device::majorVersion() < 7) {
        return image;
    }
    return image->withRenderingMode(gfx::RenderingMode::AlwaysTemplate);
}

}  // namespace

NavigationBar::Appearance& NavigationBar::appearance() {
    // One object serves every bar, created on first use; resetAppearance assigns into it, so
    // references to it stay valid.
    static Appearance a;
    return a;
}

void NavigationBar::resetAppearance() {
    appearance() = Appearance{};
}

NavigationBar::NavigationBar(const Rect& frame) : View(frame) {
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
}

void NavigationBar::setItems(const std::vector<std::shared_ptr<NavigationItem>>& items, bool) {
    items_ = items;
    setNeedsLayout();
}

void NavigationBar::pushNavigationItem(const std::shared_ptr<NavigationItem>& item, bool) {
    if (!item) return;
    items_.push_back(item);
    setNeedsLayout();
}

void NavigationBar::popNavigationItem(bool) {
    if (items_.empty()) return;
    items_.pop_back();
    setNeedsLayout();
}

std::shared_ptr<NavigationItem> NavigationBar::topItem() const {
    return items_.empty() ? nullptr : items_.back();
}

std::shared_ptr<NavigationItem> NavigationBar::backItem() const {
    // For items A, B, C this is B. The size check comes first because the unsigned subtraction
    // would wrap on a shorter stack.
    return items_.size() < 2 ? nullptr : items_[items_.size() - 2];
}

void NavigationBar::setBarStyle(BarStyle style) {
    barStyle_ = style;
    setNeedsLayout();
}

std::optional<gfx::Color> NavigationBar::barTintColor() const {
    return barTintColor_ ? barTintColor_ : appearance().barTintColor;
}

gfx::Color NavigationBar::itemTintColor() const {
    if (ownTintColor()) return *ownTintColor();
    if (appearance().tintColor) return *appearance().tintColor;
    return tintColor();
}

TextAttributes NavigationBar::titleTextAttributes() const {
    // The bar's own attributes replace the shared ones as a whole: a bar that sets only a font
    // does not pick up the shared colour.
    if (titleAttributes_) return *titleAttributes_;
    return appearance().titleTextAttributes.value_or(TextAttributes{});
}

void NavigationBar::setTitleTextAttributes(const TextAttributes& attributes) {
    titleAttributes_ = attributes;
    setNeedsLayout();
}

void NavigationBar::setBackgroundImage(std::shared_ptr<const gfx::Image> image, BarMetrics metrics) {
    if (image) {
        backgroundImages_[metrics] = std::move(image);
    } else {
        // Erasing lets the shared image show again; a stored null would be found by
        // backgroundImage and returned in its place.
        backgroundImages_.erase(metrics);
    }
}

std::shared_ptr<const gfx::Image> NavigationBar::backgroundImage(BarMetrics metrics) const {
    if (auto it = backgroundImages_.find(metrics); it != backgroundImages_.end()) return it->second;
    auto& shared = appearance().backgroundImages;
    if (auto it = shared.find(metrics); it != shared.end()) return it->second;
    return nullptr;
}

std::shared_ptr<Button> NavigationBar::backButton() const {
    // The button is kept for reuse after it leaves the bar, so it counts only while it is a
    // subview here.
    return backButton_ && backButton_->superviewPointer() == this ? backButton_ : nullptr;
}

Size NavigationBar::sizeThatFits(Size size) const {
    return {size.width, kHeight};
}

std::shared_ptr<View> NavigationBar::viewForItem(const std::shared_ptr<BarButtonItem>& item) {
    return detail::barItemView(item, *this, itemButtons_, itemTintColor(), barImage(item->image()), kHeight);
}

// Moves `edge` inwards past each view, so the first view lies outermost. From the left at 16,
// widths 40 and 30 land at 16 and 64 and leave the edge at 102. From the right at 304, a width of
// 40 lands at 264 and leaves 256. A view of no width takes no spacing.
void NavigationBar::place(const std::vector<std::shared_ptr<View>>& views, bool fromLeft, double& edge) {
    for (auto& view : views) {
        Rect f = view->frame();
        double y = (kHeight - f.height()) / 2;
        double x = fromLeft ? edge : edge - f.width();
        view->setFrame(Rect(x, y, f.width(), f.height()));
        if (f.width() > 0) edge = fromLeft ? x + f.width() + kItemSpacing : x - kItemSpacing;
    }
}

void NavigationBar::layoutSubviews() {
    std::vector<std::shared_ptr<View>> left, right;
    std::shared_ptr<View> center;
    auto top = topItem();
    // Collects the buttons of the items now on show and then replaces itemButtons_, so buttons of
    // other items are let go. The keys are raw pointers and do not keep the items alive.
    std::map<const BarButtonItem*, std::shared_ptr<Button>> used;
    auto collect = [&](const std::vector<std::shared_ptr<BarButtonItem>>& items,
                       std::vector<std::shared_ptr<View>>& out) {
        for (auto& item : items) {
            if (!item) continue;
            out.push_back(viewForItem(item));
            if (auto it = itemButtons_.find(item.get()); it != itemButtons_.end()) used.insert(*it);
        }
    };
    if (top) {
        top->setHost(weakOf(static_cast<View*>(this)));
        // The back button gives way to any left items of the top item.
        if (items_.size() >= 2 && !top->hidesBackButton() && top->leftBarButtonItems().empty()) {
            auto back = backItem();
            std::string title =
                back->backBarButtonItem() ? back->backBarButtonItem()->title() : back->title();
            // The width is measured in the font the back button uses. An empty title on an
            // explicit back item also leads to the default, not to the previous item's title.
            if (title.empty() || gfx::TextLayout::width(title, gfx::Font::systemFont(17)) > 100)
                title = kDefaultBackTitle;
            if (!backButton_) {
                backButton_ = std::make_shared<Button>();
                backButton_->titleLabel()->setFont(gfx::Font::systemFont(17));
                backButton_->setImage(detail::backChevron(), ControlState::Normal);
                backButton_->setTitleEdgeInsets({0, 6, 0, 0});
                backButton_->setContentHorizontalAlignment(ContentHorizontalAlignment::Left);
                // The bar owns the button and the button owns this action, so a strong pointer
                // would keep the bar alive for good.
                std::weak_ptr<NavigationBar> weakBar = sharedOf(this);
                backButton_->addTarget(ControlEvent::TouchUpInside, [weakBar] {
                    auto bar = weakBar.lock();
                    // The action is copied before the call, so it can be replaced while it runs.
                    if (auto action = bar ? bar->backAction_ : nullptr) action();
                });
            }
            gfx::Color tint = itemTintColor();
            backButton_->setTintColor(tint);
            backButton_->setTitleColor(tint, ControlState::Normal);
            backButton_->setTitle(title, ControlState::Normal);
            Size size = backButton_->sizeThatFits({});
            // Only the size matters here, as place sets the position later.
            backButton_->setFrame(Rect(0, 0, size.width + 6, kHeight));
            left.push_back(backButton_);
        }
        collect(top->leftBarButtonItems(), left);
        collect(top->rightBarButtonItems(), right);
        center = top->titleView();
    }
    itemButtons_ = std::move(used);

    std::vector<std::shared_ptr<View>> shown = left;
    shown.insert(shown.end(), right.begin(), right.end());
    shown.push_back(center ? center : titleLabel_);
    for (auto& old : shownViews_) {
        // A view that has since moved to another superview is left alone there.
        if (std::find(shown.begin(), shown.end(), old) == shown.end() && old->superviewPointer() == this) {
            old->removeFromSuperview();
        }
    }
    for (auto& view : shown) {
        if (view->superviewPointer() != this) addSubview(view);
    }
    shownViews_ = shown;

    double width = bounds().width();
    double leftEdge = (!left.empty() && left.front() == backButton_) ? kBackEdge : edgeMargin();
    double rightEdge = width - edgeMargin();
    place(left, true, leftEdge);
    place(right, false, rightEdge);

    if (center) {
        Rect f = center->frame();
        // A custom title view keeps its own size and is centred whatever the side items take up.
        center->setFrame(Rect((width - f.width()) / 2, (kHeight - f.height()) / 2, f.width(), f.height()));
        return;
    }
    TextAttributes attrs = titleTextAttributes();
    titleLabel_->setFont(attrs.font.value_or(gfx::Font::boldSystemFont(17)));
    titleLabel_->setTextColor(attrs.foregroundColor.value_or(
        barStyle_ == BarStyle::Black ? gfx::Color::whiteColor() : gfx::Color::black()));
    titleLabel_->setText(top ? top->title() : std::string());
    // The wider side is reserved on both sides, which keeps the title centred and clear of the
    // items. With a width of 320 and edges at 102 and 256, side is 102 and 100 remains: a text 130
    // wide is cut to 100 at x 110, one of 60.3 gets 61 at x 129.5.
    double side = std::max(leftEdge, width - rightEdge);
    double available = std::max(0.0, width - 2 * side - 2 * kTitleMargin);
    double textWidth = std::min(std::ceil(titleLabel_->sizeThatFits({}).width), available);
    titleLabel_->setFrame(Rect((width - textWidth) / 2, 0, textWidth, kHeight));
}

Rect NavigationBar::hiddenBounds() const {
    Rect f = frame();
    // Under the status bar the bar's background goes up to the top of the screen.
    double rise = f.y() > 0 && f.y() <= 20 ? f.y() : 0;
    // A bar 44 high at y 20 gives a rect from -20 with height 64; at y 0 or y 30 nothing is added.
    return Rect(0, -rise, bounds().width(), bounds().height() + rise);
}

void NavigationBar::drawOwnContent(gfx::Canvas& canvas) const {
    const Rect area = hiddenBounds();
    if (auto image = backgroundImage(BarMetrics::Default)) {
        canvas.drawImage(*image, area);
    } else if (auto tint = barTintColor()) {
        // The first source found wins: image, then tint, then the style's own fill, which is left
        // out when the view has a background colour. The hairline is drawn in every case.
        canvas.fillRect(area, *tint);
    } else if (!backgroundColor()) {
        bool black = barStyle_ == BarStyle::Black;
        double alpha = translucent_ ? 0.92 : 1.0;
        // The blur must come before the fill, which then lies over the blurred content at alpha
        // 0.92.
        if (translucent_) canvas.blurRect(area, kFrostRadius);
        canvas.fillRect(area, black ? gfx::Color::white(0.1, alpha) : gfx::Color::white(0.97, alpha));
    }
    canvas.hairline({0, bounds().height()}, {bounds().width(), bounds().height()}, gfx::Color::white(0, 0.3));
}

}  // namespace kit
