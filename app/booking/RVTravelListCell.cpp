/*
 * Builds the traveller row, fills it from the departure calendar and applies taps to the
 * calendar's counts. registerNib registers the builder that create later loads; setDataSource must
 * then run so the row knows its section and shares the host's TravelLine. A tap climbs from the
 * button to its row, changes the count in that shared object and calls the host's block. The
 * handlers never touch the labels, so a new count shows only after setDataSource runs again.
 */
#include "booking/RVTravelListCell.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "foundation/ColorHelpers.h"
#include "foundation/Conversion.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "sys/NumberScan.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVTravelListCell";
constexpr double kButtonSize = 32;
constexpr double kCountWidth = 56;

// The cell keeps its labels as weak pointers, so it is the content view that keeps a label alive
// once buildCell returns.
std::shared_ptr<kit::Label> rowLabel(kit::TableViewCell& cell, const kit::Rect& frame, double size,
                                     const char* colour) {
    auto label = std::make_shared<kit::Label>(frame);
    label->setFont(gfx::Font::systemFont(size));
    label->setTextColor(ColorRGBWithString(colour));
    label->setBackgroundColor(gfx::Color::clear());
    cell.contentView()->addSubview(label);
    return label;
}

// The button is centred in the row's height, (55 - 32) / 2 = 11.5 from the top, and the corner
// radius of half its side makes it a circle. Its x of 0 is a placeholder until placeControls runs.
std::shared_ptr<kit::Button> countButton(kit::TableViewCell& cell, const char* title) {
    auto button = std::make_shared<kit::Button>(
        kit::Rect(0, (RVTravelListCell::kRowHeight - kButtonSize) / 2, kButtonSize, kButtonSize));
    button->setTitle(title, kit::ControlState::Normal);
    button->setTitleColor(ColorRGBWithString("#3ba5cc"), kit::ControlState::Normal);
    button->titleLabel()->setFont(gfx::Font::boldSystemFont(20));
    button->layer().setBorderWidth(1);
    button->layer().setBorderColor(ColorRGBWithString("#3ba5cc"));
    button->layer().setCornerRadius(kButtonSize / 2);
    cell.contentView()->addSubview(button);
    return button;
}

// The row whose control `sender` is.
std::shared_ptr<RVTravelListCell> rowOf(const kit::View& sender) {
    // The search starts at the parent and climbs, since the button may sit several views below the
    // row. A button outside a row gives null, and the handlers then ignore the tap.
    for (auto view = sender.superview(); view; view = view->superview()) {
        if (auto row = std::dynamic_pointer_cast<RVTravelListCell>(view)) return row;
    }
    return nullptr;
}

std::shared_ptr<RVTravelListCell> buildCell() {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<RVTravelListCell>(kit::Rect(0, 0, width, RVTravelListCell::kRowHeight),
                                                   RVTravelListCell::kReuseIdentifier);
    cell->setBackgroundColor(gfx::Color::whiteColor());
    cell->titleLabel = rowLabel(*cell, kit::Rect(15, 8, 80, 20), 15, "#333333");
    cell->priceLabel = rowLabel(*cell, kit::Rect(15, 30, 120, 18), 12, "#ff6600");
    auto count = rowLabel(*cell, kit::Rect(0, 17, kCountWidth, 21), 14, "#333333");
    count->setTextAlignment(gfx::TextAlignment::Center);
    cell->personNumberLabel = count;
    cell->leftButton = countButton(*cell, "-");
    cell->rightButton = countButton(*cell, "+");
    // The handlers capture nothing and look the row up from the sender. Capturing the shared cell
    // here would make it own itself through its own button.
    cell->leftButton->addTarget(kit::ControlEvent::TouchUpInside, [](kit::Control& sender) {
        if (auto row = rowOf(sender)) row->ClickDeleteButton();
    });
    cell->rightButton->addTarget(kit::ControlEvent::TouchUpInside, [](kit::Control& sender) {
        if (auto row = rowOf(sender)) row->ClickAddButton();
    });
    return cell;
}

// Places the count and its buttons from the right edge of the screen.
void placeControls(RVTravelListCell& cell) {
    // The positions use the screen's width, not the cell's, and are set once when the cell is
    // built. On a 320 wide screen the right button lands at 320 - 32 - 7 = 281, the count at 215
    // and the left button at 173, which leaves gaps of 10 on both sides of the count.
    const double width = kit::Screen::bounds().width();
    auto count = cell.personNumberLabel.lock();
    if (!count || !cell.leftButton || !cell.rightButton) return;
    kit::Rect right = cell.rightButton->frame();
    right.origin.x = width - right.width() - 7;
    cell.rightButton->setFrame(right);
    kit::Rect label = count->frame();
    label.origin.x = width - right.width() - 7 - 10 - label.width();
    count->setFrame(label);
    kit::Rect left = cell.leftButton->frame();
    left.origin.x = width - right.width() - 7 - 20 - label.width() - left.width();
    cell.leftButton->setFrame(left);
}

std::int64_t countOf(const JsonValue& value) {
    return integerValue(value.get());
}

// The count one up or down, held at the ends of the range (a reply may start it anywhere).
std::string stepped(std::int64_t value, int delta) {
    // The limit is tested before the addition because signed overflow is undefined. The test only
    // covers steps of one: 2 and 1 give "3", while the largest value and 1 give the largest value
    // again.
    const bool atEnd = delta > 0 ? value == std::numeric_limits<std::int64_t>::max()
                                 : value == std::numeric_limits<std::int64_t>::min();
    return std::to_string(atEnd ? value : value + delta);
}

}  // namespace

std::string travellerCountText(const std::string& count, std::int64_t value) {
    // Each extra digit takes away two blanks, so the unit stays roughly in place: 5 gets seven, 12
    // gets five, 120 gets three. Only `value` picks the blanks and `count` is printed as it is, so
    // both must describe the same number.
    const char* blanks = value < 10 ? "       " : value < 100 ? "     " : "   ";
    return count + blanks + "人";
}

void RVTravelListCell::registerNib() {
    kit::Nib::registerNib(kNibName, [](const std::shared_ptr<kit::Object>&) {
        auto cell = buildCell();
        placeControls(*cell);
        return kit::Nib::Objects{cell};
    });
}

std::shared_ptr<RVTravelListCell> RVTravelListCell::create() {
    // The builder is found only after registerNib has run. The fallback is a bare cell without
    // labels or buttons, which is why setDataSource locks each label before using it.
    if (auto cell = kit::Nib::loadFirst<RVTravelListCell>(kNibName)) return cell;
    return std::make_shared<RVTravelListCell>(kit::TableViewCellStyle::Default, kReuseIdentifier);
}

void RVTravelListCell::setDataSource(const std::optional<Travels>& travels, Block add, Block remove,
                                     const kit::IndexPath& path, std::shared_ptr<TravelLine> line) {
    // The path is stored first because isAdults reads its section, and that decides which count,
    // price and title are used below.
    indexPath = path;
    ClickAddPersonBlock = std::move(add);
    ClickDeletePersonBlock = std::move(remove);
    travelLine = std::move(line);
    // Without a calendar the texts stay as they were, but the new blocks and path are already in
    // place, so a tap still reaches the host.
    if (!travelLine) return;
    std::string count;
    std::int64_t value = 0;
    // The price stays unset when there is no current departure. The label is then set to an empty
    // text, so a reused row does not keep an earlier price.
    std::optional<std::string> price;
    if (isAdults()) {
        count = shown(travelLine->persons.get());
        value = countOf(travelLine->persons);
        if (travels) price = travels->PersonPrice;
    } else {
        count = travelLine->childs;
        value = sys::integerValue(travelLine->childs);
        if (travels) price = travels->ChildPrice;
    }
    if (auto label = titleLabel.lock()) label->setText(isAdults() ? "成人" : "儿童");
    if (auto label = priceLabel.lock()) label->setText(price ? *price + "元/人" : std::string());
    if (auto label = personNumberLabel.lock()) label->setText(travellerCountText(count, value));
}

void RVTravelListCell::ClickAddButton() {
    if (travelLine) {
        if (isAdults()) {
            // The JSON value is const and cannot be edited, so a new one replaces it. It holds a
            // string such as "3", whatever type the count had before.
            travelLine->persons = std::make_shared<const nlohmann::json>(stepped(countOf(travelLine->persons), 1));
        } else {
            travelLine->childs = stepped(sys::integerValue(travelLine->childs), 1);
        }
    }
    // The block runs after the change, so a reload started by it reads the new count. It also runs
    // when there is no calendar.
    if (ClickAddPersonBlock) ClickAddPersonBlock();
}

void RVTravelListCell::ClickDeleteButton() {
    if (travelLine) {
        if (isAdults()) {
            const std::int64_t adults = countOf(travelLine->persons);
            // Adults stop at the calendar's minimum: with MinPerson 2, a count of 3 goes to 2 and
            // then stays there. The separate zero test holds the count at 0 even if the minimum is
            // negative.
            if (adults != 0 && adults > countOf(travelLine->MinPerson))
                travelLine->persons = std::make_shared<const nlohmann::json>(stepped(adults, -1));
        } else {
            const std::int64_t children = sys::integerValue(travelLine->childs);
            // Children have no minimum in the calendar, so their count simply stops at zero.
            if (children != 0) travelLine->childs = stepped(children, -1);
        }
    }
    if (ClickDeletePersonBlock) ClickDeletePersonBlock();
}

}  // namespace ravo
