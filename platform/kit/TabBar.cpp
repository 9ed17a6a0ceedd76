/*
 * Lays out and draws a row of equally wide tab buttons from a list of items. Setting the items or
 * the selection stores them and asks for layout; layoutSubviews then matches the number of buttons
 * to the items and configures each button from its item. It also makes the bar the item's host, so
 * that a later change to the item brings the bar back to layout. A tap passes the button's index
 * to selectAction_, and the bar itself does not change the selection.
 */
#include "kit/TabBar.h"

#include "gfx/Canvas.h"
#include "gfx/Image.h"
#include "kit/Control.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/TabBarItem.h"
#include "sys/Device.h"

namespace kit {

namespace {

const gfx::Color kUnselectedGrey = gfx::Color::white(0.57);

// One tab: its image above its title, and a badge.
class TabBarButton : public Control {
public:
    TabBarButton() {
        image_ = std::make_shared<ImageView>();
        image_->setContentMode(ContentMode::Center);
        title_ = std::make_shared<Label>();
        title_->setFont(gfx::Font::systemFont(10));
        title_->setTextAlignment(gfx::TextAlignment::Center);
        badge_ = std::make_shared<Label>();
        badge_->setFont(gfx::Font::systemFont(13));
        badge_->setTextColor(gfx::Color::whiteColor());
        badge_->setTextAlignment(gfx::TextAlignment::Center);
        badge_->setBackgroundColor(gfx::Color(1, 0.23, 0.19));
        badge_->layer().setCornerRadius(9);
        badge_->setClipsToBounds(true);
        addSubview(image_);
        addSubview(title_);
        addSubview(badge_);
    }

    void configure(const TabBarItem& item, bool selected, const gfx::Color& tint) {
        setEnabled(item.isEnabled());
        setAlpha(item.isEnabled() ? 1 : 0.5);
        // Without a selected image the normal one serves both states.
        auto image = selected && item.selectedImage() ? item.selectedImage() : item.image();
        // Before version 7 every image is used as a template and takes the tint; from 7 on just
        // those with automatic rendering do, and the rest keep their own mode.
        bool tinted = image && (sys::Device::majorVersion() < 7 ||
                                image->renderingMode() == gfx::RenderingMode::Automatic);
        image_->setImage(tinted ? image->withRenderingMode(gfx::RenderingMode::AlwaysTemplate) : image);
        image_->setTintColor(selected ? tint : kUnselectedGrey);
        TextAttributes attrs =
            item.titleTextAttributes(selected ? ControlState::Selected : ControlState::Normal);
        title_->setText(item.title());
        // A colour in the title attributes wins over the tint; the image does not follow it.
        title_->setTextColor(attrs.foregroundColor.value_or(selected ? tint : kUnselectedGrey));
        if (attrs.font) title_->setFont(*attrs.font);
        badge_->setText(item.badgeValue().value_or(""));
        badge_->setHidden(!item.badgeValue());
        insets_ = item.imageInsets();
    }

    void layoutSubviews() override {
        double w = bounds().width();
        image_->setFrame(Rect(0, 4, w, 30).inset(insets_));
        title_->setFrame(Rect(0, 35, w, 12));
        // The badge is never narrower than its height of 18: text 6 wide gives max(18, 16) = 18, a
        // circle with the corner radius of 9, and text 20 wide gives 30.
        double badgeWidth = std::max(18.0, badge_->sizeThatFits({}).width + 10);
        badge_->setFrame(Rect(w / 2 + 6, 2, badgeWidth, 18));
    }

private:
    std::shared_ptr<ImageView> image_;
    std::shared_ptr<Label> title_;
    std::shared_ptr<Label> badge_;
    EdgeInsets insets_;
};

}  // namespace

TabBar::Appearance& TabBar::appearance() {
    static Appearance a;
    return a;
}

void TabBar::resetAppearance() {
    appearance() = Appearance{};
}

TabBar::TabBar(const Rect& frame) : View(frame) {}

void TabBar::setItems(const std::vector<std::shared_ptr<TabBarItem>>& items) {
    items_ = items;
    if (auto selected = selectedItem();
        selected && std::find(items_.begin(), items_.end(), selected) == items_.end()) {
        // A selection that is not among the new items is dropped, so no button shows as selected
        // until a new one is set.
        selected_.reset();
    }
    setNeedsLayout();
}

void TabBar::setSelectedItem(const std::shared_ptr<TabBarItem>& item) {
    selected_ = item;
    setNeedsLayout();
}

std::optional<gfx::Color> TabBar::barTintColor() const {
    return barTintColor_ ? barTintColor_ : appearance().barTintColor;
}

std::shared_ptr<const gfx::Image> TabBar::backgroundImage() const {
    return backgroundImage_ ? backgroundImage_ : appearance().backgroundImage;
}

gfx::Color TabBar::itemTintColor() const {
    if (ownTintColor()) return *ownTintColor();
    if (appearance().tintColor) return *appearance().tintColor;
    return tintColor();
}

std::shared_ptr<Control> TabBar::buttonAtIndex(int index) const {
    if (index < 0 || index >= int(buttons_.size())) return nullptr;
    return buttons_[std::size_t(index)];
}

void TabBar::layoutSubviews() {
    // Buttons are reused by position and trimmed from the end, so the index each one captured when
    // made stays right.
    while (buttons_.size() > items_.size()) {
        buttons_.back()->removeFromSuperview();
        buttons_.pop_back();
    }
    // The bar owns its buttons and they own this action, so a strong pointer here would form a
    // cycle and keep the bar alive.
    std::weak_ptr<TabBar> weak = sharedOf(this);
    while (buttons_.size() < items_.size()) {
        auto button = std::make_shared<TabBarButton>();
        int index = int(buttons_.size());
        button->addTarget(ControlEvent::TouchUpInside, [weak, index] {
            auto bar = weak.lock();
            if (bar && bar->selectAction_) bar->selectAction_(index);
        });
        addSubview(button);
        buttons_.push_back(button);
    }
    double width = items_.empty() ? 0 : bounds().width() / double(items_.size());
    auto selected = selectedItem();
    gfx::Color tint = itemTintColor();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        items_[i]->setHost(weakOf(static_cast<View*>(this)));
        auto* button = static_cast<TabBarButton*>(buttons_[i].get());
        button->configure(*items_[i], items_[i] == selected, tint);
        button->setFrame(Rect(width * double(i), 0, width, kHeight));
        // configure may have changed the badge text, whose width is measured in the button's own
        // layout, so that must run even if the frame is unchanged.
        button->setNeedsLayout();
    }
}

void TabBar::drawOwnContent(gfx::Canvas& canvas) const {
    Rect area(0, 0, bounds().width(), bounds().height());
    // A background image, even the appearance's, goes before any bar tint, the bar's own included;
    // the frosted default is drawn just when there is no background colour either.
    if (auto image = backgroundImage()) {
        canvas.drawImage(*image, area);
    } else if (auto tint = barTintColor()) {
        canvas.fillRect(area, *tint);
    } else if (!backgroundColor()) {
        if (translucent_) canvas.blurRect(area, kFrostRadius);
        canvas.fillRect(area, gfx::Color::white(0.97, translucent_ ? 0.92 : 1.0));
    }
    canvas.hairline({0, 0}, {bounds().width(), 0}, gfx::Color::white(0, 0.3));
}

}  // namespace kit
