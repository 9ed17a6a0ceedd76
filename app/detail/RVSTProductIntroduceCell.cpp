/*
 * Builds and fills the row of one flight group: a name above two fixed blocks of ports, carrier
 * and times. setDataWithArray writes the first leg into the upper block and later legs into the
 * lower one, hides the lower block when there is no second leg, and for a product with one group
 * moves the labels up into the name's place. That move is remembered in isUpadate, because the
 * positions are never reset afterwards. The stored flightCount decides which lines drawRect draws.
 */
#include "detail/RVSTProductIntroduceCell.h"

#include <algorithm>
#include <cmath>

#include "detail/CardDrawing.h"
#include "foundation/ColorHelpers.h"
#include "foundation/Conversion.h"
#include "gfx/Image.h"
#include "kit/AttributedLabel.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "parts/NibLabel.h"

namespace ravo {

namespace {

// The hairline positions in drawRect depend on this value too: the line between the legs goes from
// 85 to 85 - 33 = 52.
constexpr double kShift = 33;
constexpr double kTimeWidth = 110;

std::shared_ptr<kit::AttributedLabel> portLabel(kit::View& parent, const kit::Rect& frame) {
    auto label = std::make_shared<kit::AttributedLabel>(frame);
    parent.addSubview(label);
    return label;
}

std::string text(const JsonValue& value) {
    return toString(value.get()).value_or("");
}

}  // namespace

std::shared_ptr<RVSTProductIntroduceCell> RVSTProductIntroduceCell::prototype() {
    const double width = kit::Screen::applicationFrame().width();
    auto cell = std::make_shared<RVSTProductIntroduceCell>(kit::Rect(0, 0, width, 135), kReuseIdentifier);
    cell->setClipsToBounds(true);
    auto& content = *cell->contentView();
    cell->lblFlightName = nibLabel(content, kit::Rect(25, 7, width - 50, 20), 14, "#3ba5cc");
    // The ports end at width - 135 and the times begin at width - 130, which leaves 5 points
    // between them.
    cell->lblPort = portLabel(content, kit::Rect(25, 40, width - 160, 20));
    cell->lblCompanyName = nibLabel(content, kit::Rect(25, 62, width - 160, 16), 12, "#999999");
    auto date = nibLabel(content, kit::Rect(width - 20 - kTimeWidth, 40, kTimeWidth, 20), 13, "#666666");
    date->setTextAlignment(gfx::TextAlignment::Right);
    cell->lblDate = date;
    // The second block repeats the first one 52 points lower: 40 becomes 92 and 62 becomes 114.
    cell->lblPortTwo = portLabel(content, kit::Rect(25, 92, width - 160, 20));
    cell->lblCompanyNameTwo = nibLabel(content, kit::Rect(25, 114, width - 160, 16), 12, "#999999");
    auto dateTwo = nibLabel(content, kit::Rect(width - 20 - kTimeWidth, 92, kTimeWidth, 20), 13, "#666666");
    dateTwo->setTextAlignment(gfx::TextAlignment::Right);
    cell->lblDateTwo = dateTwo;
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->awakeFromNib();
    return cell;
}

// Works from the current y, so each call moves the view further; the isUpadate test in
// setDataWithArray prevents a second move.
void RVSTProductIntroduceCell::updateFrame(kit::View& view) {
    const kit::Rect frame = view.frame();
    view.setFrame(kit::Rect(frame.x(), frame.y() - kShift, frame.width(), frame.height()));
}

void RVSTProductIntroduceCell::setDataWithArray(const std::vector<RVFlight>& group, std::uint64_t count) {
    flightCount = count;
    // Index 0 goes to the upper block and any other index to the lower, so with three legs the
    // third overwrites the second. The name is written for each leg too, and the last one stays.
    // An empty group leaves the texts alone.
    for (std::size_t i = 0; i < group.size(); ++i) {
        const RVFlight& leg = group[i];
        if (auto name = lblFlightName.lock()) name->setText(leg.Name);
        auto port = (i == 0 ? lblPort : lblPortTwo).lock();
        auto carrier = (i == 0 ? lblCompanyName : lblCompanyNameTwo).lock();
        auto time = (i == 0 ? lblDate : lblDateTwo).lock();
        if (port) {
            // The port line is built by appending, so the earlier group's text and plane must be
            // cleared first.
            port->setText("");
            port->appendText(text(leg.StartPort));
            port->appendImage(gfx::Image::named("icon_plane"), {17, 17}, {0, 10, 0, 10});
            port->appendText(text(leg.EndPort));
            // Returns to full size, since an earlier fill may have shrunk the font.
            port->setFont(gfx::Font::systemFont(14));
            port->setTextColor(ColorRGBWithString("#333333"));
            // Two long port names share one line: smaller rather than a name cut at its end (the
            // plane keeps its size, so the text shrinks by steps).
            double size = 14;
            // Scales the size by the room there is and rounds down to half points: 250 points
            // needed in 200 gives 14 * 200 / 250 = 11.2, so 11. The width is measured again after
            // each step because the plane does not shrink with the text. Each pass lowers the
            // size, and the loop ends at 10 even if the line is still too wide.
            for (double needed = port->sizeThatFits({0, 0}).width; needed > port->bounds().width() && size > 10;
                 needed = port->sizeThatFits({0, 0}).width) {
                size = std::max(10.0, std::floor(size * port->bounds().width() / needed * 2) / 2);
                port->setFont(gfx::Font::systemFont(size));
            }
        }
        if (carrier) carrier->setText(shown(leg.CompanyName.get()));
        if (time) time->setText(shown(leg.StartTime.get()) + " - " + shown(leg.EndTime.get()));
    }
    // A group of one leg leaves the second block unwritten: it must not show an earlier group's.
    const bool secondLeg = group.size() > 1;
    for (const auto& view : {std::static_pointer_cast<kit::View>(lblPortTwo.lock()),
                             std::static_pointer_cast<kit::View>(lblCompanyNameTwo.lock()),
                             std::static_pointer_cast<kit::View>(lblDateTwo.lock())}) {
        if (view) view->setHidden(!secondLeg);
    }
    const double width = kit::Screen::applicationFrame().width();
    for (const auto& time : {lblDate.lock(), lblDateTwo.lock()}) {
        if (!time) continue;
        const kit::Rect frame = time->frame();
        // Keeps the right edge 20 points from the side at the present screen width, which may
        // differ from the one the cell was built for.
        time->setFrame(kit::Rect(width - 20 - frame.width(), frame.y(), frame.width(), frame.height()));
    }
    // Moves the first port line from 40 to 7, where the hidden name was.
    if (count == 1 && !isUpadate) {
        if (auto name = lblFlightName.lock()) name->setHidden(true);
        for (const auto& view : {std::static_pointer_cast<kit::View>(lblCompanyName.lock()),
                                 std::static_pointer_cast<kit::View>(lblCompanyNameTwo.lock()),
                                 std::static_pointer_cast<kit::View>(lblDate.lock()),
                                 std::static_pointer_cast<kit::View>(lblDateTwo.lock()),
                                 std::static_pointer_cast<kit::View>(lblFlightName.lock()),
                                 std::static_pointer_cast<kit::View>(lblPort.lock()),
                                 std::static_pointer_cast<kit::View>(lblPortTwo.lock())}) {
            if (view) updateFrame(*view);
        }
        isUpadate = true;
    }
    setNeedsDisplay();
}

void RVSTProductIntroduceCell::drawRect(const kit::Rect& rect) {
    RVSTProductBaseCell::drawRect(rect);
    const double p = devicePixel();
    const double w = rect.width();
    // With several groups one line lies under the name and one between the legs. A single group
    // has no name to underline, so only the line between the legs remains, at its shifted place.
    if (flightCount == 1) {
        fillRects({kit::Rect(25, 52, w - 35, p)}, hairlineColour());
    } else {
        fillRects({kit::Rect(25, 33, w - 35, p), kit::Rect(25, 85, w - 35, p)}, hairlineColour());
    }
}

}  // namespace ravo
