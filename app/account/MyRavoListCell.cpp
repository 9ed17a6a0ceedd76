/*
 * Builds the My page's menu row and fills it in two separate steps: setDataSource() writes title
 * and icon, setStateNumberLblState() shows or hides the badge. Neither touches the other's views,
 * so a reused row needs both calls to lose its former content. create() loads the cell through the
 * builder that registerNib() stored, so registration comes first.
 */
#include "account/MyRavoListCell.h"

#include <cstdint>

#include "gfx/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "sys/Format.h"
#include "sys/NumberScan.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "MyRavoListCell";
constexpr double kRowHeight = 47;

// The interface file: the icon at the left, the title beside it, the badge at the right.
kit::Nib::Objects buildCell(const std::shared_ptr<kit::Object>&) {
    const double width = kit::Screen::applicationFrame().width();
    auto cell = std::make_shared<MyRavoListCell>(kit::Rect(0, 0, width, kRowHeight));
    cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    auto icon = std::make_shared<kit::ImageView>(kit::Rect(15, 12, 23, 23));
    icon->setContentMode(kit::ContentMode::ScaleAspectFit);
    cell->contentView()->addSubview(icon);
    auto title = std::make_shared<kit::Label>(kit::Rect(50, 13, 110, 21));
    title->setTextColor(gfx::Color::white(0.2));
    cell->contentView()->addSubview(title);
    // Right-aligned text ends 40 before the edge, which leaves room for the disclosure arrow: at a
    // width of 320 the badge spans 210 to 280.
    auto badge = std::make_shared<kit::Label>(kit::Rect(width - 110, 13, 70, 21));
    badge->setTextAlignment(gfx::TextAlignment::Right);
    badge->setFont(gfx::Font::systemFont(13));
    // Hidden from the start, so a row that is never given a count shows no empty badge.
    badge->setHidden(true);
    cell->contentView()->addSubview(badge);
    cell->iconImageV = icon;
    cell->textLable = title;
    cell->stateNumberLabel = badge;
    return {cell};
}

}  // namespace

std::shared_ptr<MyRavoListCell> MyRavoListCell::create() {
    // Unlike the cells made through loadCell(), there is no fallback here, so a caller must be
    // ready for null when the nib is not registered.
    return kit::Nib::loadFirst<MyRavoListCell>(kNibName);
}

void MyRavoListCell::registerNib() {
    // The builder already has the signature a nib needs, so it is registered directly and not
    // through registerCellNib().
    kit::Nib::registerNib(kNibName, buildCell);
}

void MyRavoListCell::setDataSource(const MyHomeMenuRow& row) {
    if (auto title = textLable.lock()) {
        title->setText(row.title);
        title->setFont(gfx::Font::systemFont(16));
    }
    if (auto icon = iconImageV.lock()) icon->setImage(gfx::Image::named(row.img));
}

void MyRavoListCell::setStateNumberLblState(const std::optional<std::string>& text) {
    auto badge = stateNumberLabel.lock();
    if (!badge) return;
    // An absent text is read like an empty one. "120" gives 120 and the badge "¥ 120"; "0" or a
    // negative number hides it.
    const std::int64_t count = sys::integerValue(text.value_or(""));
    if (count > 0) {
        // The cast makes the argument match %ld, as std::int64_t is not long on every platform.
        badge->setText(sys::format("¥ %ld", static_cast<long>(count)));
        badge->setTextColor(gfx::Color::orange());
        badge->setHidden(false);
    } else {
        badge->setHidden(true);
    }
}

}  // namespace ravo
