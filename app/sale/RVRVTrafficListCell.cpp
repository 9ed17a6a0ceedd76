/*
 * Builds and fills the table row for one traffic leg. registerNib ties the builder to the nib
 * name, create loads a cell through that name, and setDataSource then writes a leg into the
 * labels, taking both dates from getDate. The builder hands the subviews to the content view while
 * the cell keeps only weak pointers, so every write locks its label first and passes over one that
 * is gone.
 */
#include "sale/RVRVTrafficListCell.h"

#include <chrono>
#include <vector>

#include "foundation/ColorHelpers.h"
#include "foundation/PriceText.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "model/RVTraffic5_3.h"
#include "sale/CellNib.h"
#include "sys/Format.h"
#include "sys/NumberScan.h"
#include "sys/Text.h"

namespace ravo {

namespace {

std::shared_ptr<kit::Label> addLabel(kit::View& parent, const kit::Rect& frame, const gfx::Font& font,
                                     gfx::TextAlignment alignment) {
    auto label = std::make_shared<kit::Label>(frame);
    label->setFont(font);
    label->setTextAlignment(alignment);
    parent.addSubview(label);
    return label;
}

// Four lines share the 108 points: carrier at 8, times at 34, cities at 62 and dates at 84. The
// labels on the right are placed from the screen width: at 320 points the end time starts at 190
// and stops at 310, ten short of the edge.
std::shared_ptr<RVRVTrafficListCell> buildCell() {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<RVRVTrafficListCell>(kit::Rect(0, 0, width, RVRVTrafficListCell::kRowHeight),
                                                      RVRVTrafficListCell::kReuseIdentifier);
    auto& content = *cell->contentView();
    auto strip = std::make_shared<kit::View>(kit::Rect(20, 0, 1, 8));
    strip->setBackgroundColor(ColorRGBWithString("#3ba5cc"));
    content.addSubview(strip);
    cell->headerView = strip;
    const auto left = gfx::TextAlignment::Left;
    const auto right = gfx::TextAlignment::Right;
    cell->portDetailLabel = addLabel(content, kit::Rect(10, 8, width - 20, 24), gfx::Font::systemFont(13), left);
    cell->startPriceLabel = addLabel(content, kit::Rect(10, 34, 120, 26), gfx::Font::boldSystemFont(20), left);
    cell->endPriceLabel = addLabel(content, kit::Rect(width - 130, 34, 120, 26), gfx::Font::boldSystemFont(20), right);
    cell->startPriceDetailLable = addLabel(content, kit::Rect(10, 62, width / 2 - 10, 20), gfx::Font::systemFont(12), left);
    cell->endPriceDetailLabel =
        addLabel(content, kit::Rect(width / 2, 62, width / 2 - 10, 20), gfx::Font::systemFont(12), right);
    cell->startTimeLabel = addLabel(content, kit::Rect(10, 84, 120, 18), gfx::Font::systemFont(12), left);
    cell->endTimeLabel = addLabel(content, kit::Rect(width - 130, 84, 120, 18), gfx::Font::systemFont(12), right);
    cell->setBackgroundColor(gfx::Color::whiteColor());
    return cell;
}

// The dash is joined to the city whether or not the city is there, so a leg without one still
// passes "-".
gfx::AttributedString cityAndPort(const std::optional<std::string>& city, const std::optional<std::string>& port) {
    return changeStrAttbutedTextColorWithStr(port.value_or(""), city.value_or("") + "-", gfx::Color::orange());
}

}  // namespace

void RVRVTrafficListCell::registerNib() {
    registerCellNib<RVRVTrafficListCell>("RVRVTrafficListCell", buildCell);
}

std::shared_ptr<RVRVTrafficListCell> RVRVTrafficListCell::create() {
    return loadCell<RVRVTrafficListCell>("RVRVTrafficListCell");
}

std::string RVRVTrafficListCell::getDate(const RVTraffic5_3& leg, bool isStart) {
    // A missing date is split as an empty string, which gives fewer than three parts and so an
    // empty result.
    const auto parts = sys::componentsSeparatedBy(leg.SDate.value_or(""), "-");
    if (parts.size() < 3) return {};
    // These cases reuse the digits as they came, with no calendar check: "2016-03-05" gives
    // "03-05".
    if (isStart || sys::integerValue(leg.Days.value_or("")) == 1) return parts[1] + "-" + parts[2];
    using namespace std::chrono;
    const year_month_day departure{year(sys::intValue(parts[0])), month(unsigned(sys::intValue(parts[1]))),
                                   day(unsigned(sys::intValue(parts[2])))};
    // Stops a day the calendar lacks, such as February 30, before it is converted to a day count.
    if (!departure.ok()) return {};
    // Adding to a day count carries over month and year ends: 2016-02-28 with Days 3 becomes
    // 2016-03-01.
    const year_month_day arrival{sys_days(departure) + days(sys::integerValue(leg.Days.value_or("")) - 1)};
    return sys::format("%02u-%02u", unsigned(arrival.month()), unsigned(arrival.day()));
}

void RVRVTrafficListCell::setDataSource(const RVTraffic5_3& leg) {
    const std::string name = leg.TrafficName.value_or("");
    // Keeps what stands before the first '<'. Without one, find returns npos and substr keeps the
    // whole name.
    const std::string flight = name.substr(0, name.find('<'));
    if (auto label = portDetailLabel.lock())
        label->setText(leg.CompanyName.value_or("") + "   " + flight + leg.Space.value_or(""));
    // Absent values are written as empty text, not skipped, so a reused cell does not keep the
    // times of its former leg.
    if (auto label = startPriceLabel.lock()) label->setText(leg.StartTime.value_or(""));
    if (auto label = startPriceDetailLable.lock()) label->setAttributedText(cityAndPort(leg.StartCity, leg.StartPort));
    if (auto label = startTimeLabel.lock()) {
        label->setText(getDate(leg, true));
        label->setTextColor(ColorRGBWithString("#3ba5cc"));
    }
    if (auto label = endPriceLabel.lock()) label->setText(leg.EndTime.value_or(""));
    if (auto label = endPriceDetailLabel.lock()) label->setAttributedText(cityAndPort(leg.EndCity, leg.EndPort));
    if (auto label = endTimeLabel.lock()) {
        label->setText(getDate(leg, false));
        label->setTextColor(ColorRGBWithString("#3ba5cc"));
    }
}

}  // namespace ravo
