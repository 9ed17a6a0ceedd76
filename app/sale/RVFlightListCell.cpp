/*
 * Builds and fills one day's row of an itinerary. The fixed views are laid out once by buildCell,
 * and the cell keeps weak pointers to them because their superview holds them. Each fill then sets
 * the texts and lays the route out afresh from left to right, one view for each element of the
 * day's title. Those route views are the one part whose number changes with the data, so they are
 * recorded in routeItems_ for the next fill to take away.
 */
#include "sale/RVFlightListCell.h"

#include "foundation/ColorHelpers.h"
#include "foundation/Conversion.h"
#include "foundation/JsonRead.h"
#include "gfx/Image.h"
#include "gfx/TextLayout.h"
#include "kit/ImageView.h"
#include "kit/IndexPath.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "model/DayFlight.h"
#include "parts/ItineraryText.h"
#include "parts/RVBottomCellView.h"
#include "sale/CellNib.h"
#include "sale/OlderPageMetrics.h"
#include "sys/Device.h"
#include "sys/NumberScan.h"

namespace ravo {

namespace {

constexpr double kRowHeight = 80;
constexpr double kRouteX = 70;

std::shared_ptr<RVFlightListCell> buildCell() {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<RVFlightListCell>(kit::Rect(0, 0, width, kRowHeight),
                                                   RVFlightListCell::kReuseIdentifier);
    auto& content = *cell->contentView();
    auto top = std::make_shared<kit::View>(kit::Rect(34, 0, 1, 20));
    top->setBackgroundColor(ColorRGBWithString("#3ba5cc"));
    content.addSubview(top);
    cell->topView = top;
    auto day = std::make_shared<kit::Label>(kit::Rect(5, 20, 60, 20));
    day->setFont(gfx::Font::boldSystemFont(13));
    day->setTextAlignment(gfx::TextAlignment::Center);
    content.addSubview(day);
    cell->dayLabel = day;
    auto route = std::make_shared<kit::View>(kit::Rect(kRouteX, 5, width - kRouteX, 30));
    // Route items are placed side by side with no wrapping, so a route longer than this view is
    // cut at its edge instead of drawing outside it.
    route->setClipsToBounds(true);
    content.addSubview(route);
    cell->lineView = route;
    auto sights = std::make_shared<kit::Label>(kit::Rect(kRouteX + 2, 38, width - kRouteX - 50, 36));
    sights->setFont(gfx::Font::systemFont(12));
    sights->setTextColor(gfx::Color::fromRGB255(0x99, 0x99, 0x99));
    sights->setNumberOfLines(2);
    content.addSubview(sights);
    cell->LineLabel = sights;
    auto rule = std::make_shared<RVBottomCellView>(kit::Rect(kRouteX, kRowHeight - 1, width - kRouteX, 1));
    cell->addSubview(rule);
    cell->bottomCellView = rule;
    return cell;
}

// Turns one route element into a view placed 2 points right of x. Text that reads as a non-zero
// integer is taken as a transport code, so "2" becomes the train icon, while a place name must
// read as 0 to become a label.
std::shared_ptr<kit::View> routeItem(const std::string& item, double x) {
    const std::int64_t code = sys::integerValue(item);
    if (code != 0) {
        auto icon = gfx::Image::named(RVFlightListCell::getImage(static_cast<std::uint64_t>(code)));
        // A name with no image gives a zero size, so the item takes up no width in the route.
        gfx::Size size = icon ? icon->size() : gfx::Size{};
        // Before system version 8 the image's size is halved: an icon reported as 40 x 30 is shown
        // at 20 x 15.
        if (sys::Device::majorVersion() < 8) size = {size.width / 2, size.height / 2};
        auto view = std::make_shared<kit::ImageView>(icon);
        view->setFrame(kit::Rect(x + 2, 5, size.width, size.height));
        return view;
    }
    const gfx::Font font = gfx::Font::systemFont(13);
    gfx::TextStyle style;
    style.font = font;
    const gfx::Size size = gfx::TextLayout::measure(item, style, {});
    auto label = std::make_shared<kit::Label>(kit::Rect(x + 2, 5, size.width, size.height));
    label->setFont(font);
    label->setTextColor(gfx::Color::black());
    label->setText(item);
    return label;
}

}  // namespace

void RVFlightListCell::registerNib() {
    registerCellNib<RVFlightListCell>("RVFlightListCell", buildCell);
}

std::shared_ptr<RVFlightListCell> RVFlightListCell::create() {
    return loadCell<RVFlightListCell>("RVFlightListCell");
}

std::string RVFlightListCell::getImage(std::uint64_t code) {
    return trafficIconName(static_cast<std::int64_t>(code));
}

void RVFlightListCell::setDataSourceWithDayList(const DayFlight& day, const kit::IndexPath& indexPath) {
    const kit::Rect bounds = this->bounds();
    // The rule was placed for a height of 80, so it is put back on the last point of the height
    // the cell has now.
    if (auto rule = bottomCellView.lock())
        rule->setFrame(kit::Rect(kRouteX, bounds.height() - 1, bounds.width() - kRouteX, 1));
    // The short bar at the top leads up to the row above, which the first row of a page does not
    // have.
    if (auto top = topView.lock()) top->setHidden(indexPath.row == 0);
    if (auto label = LineLabel.lock()) {
        label->setText(isBlankReplyText(day.SpotTitle) ? std::string() : "景点:" + day.SpotTitle);
    }
    if (auto label = dayLabel.lock()) {
        label->setText(day.Day);
        label->setTextColor(ColorRGBWithString("#3ba5cc"));
    }
    // The holder view keeps its subviews alive too, so each old item must leave it before the list
    // is cleared; otherwise the old route would stay drawn under the new one.
    for (const auto& item : routeItems_) item->removeFromSuperview();
    routeItems_.clear();
    auto holder = lineView.lock();
    if (!holder) return;
    double x = 0;
    for (const nlohmann::json* element : jsonElements(day.DayTitle.get())) {
        auto item = routeItem(toString(element).value_or(""), x);
        // The 2-point inset is not added to x, yet items do not overlap: with widths 26 and 14 the
        // first spans 2 to 28 and the second starts at 26 + 2 = 28.
        x += item->frame().width();
        holder->addSubview(item);
        routeItems_.push_back(item);
    }
}

}  // namespace ravo
