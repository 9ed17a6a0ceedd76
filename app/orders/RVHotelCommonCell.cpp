/*
 * Lays out a traveller row with a mark, three text lines and an edit button, and leaves filling
 * them in to its user. The edit button passes its own tag to UpdateTours, so whoever fills the row
 * has to set both. placeLines moves the text from stored frames, which buildCell records before it
 * makes the labels.
 */
#include "orders/RVHotelCommonCell.h"

#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "orders/OrderNibs.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVHotelCommonCell";

std::shared_ptr<kit::Label> addLine(RVHotelCommonCell& cell, const kit::Rect& frame, const gfx::Font& font,
                                    const char* colour) {
    return addCellLabel(cell, frame, font, ColorRGBWithString(colour));
}

// The interface file: the mark on the left, three lines, the edit button on the right and a
// separator along the bottom.
kit::Nib::Objects buildCell(const std::shared_ptr<kit::Object>&) {
    const double width = kit::Screen::applicationFrame().width();
    auto cell = std::make_shared<RVHotelCommonCell>(kit::Rect(0, 0, width, RVHotelCommonCell::kRowHeight),
                                                    RVHotelCommonCell::kReuseIdentifier);
    cell->setBackgroundColor(gfx::Color::whiteColor());
    auto mark = std::make_shared<kit::Button>(kit::Rect(10, 34, 22, 22), kit::ButtonType::Custom);
    // The mark just shows a state; with its touches off, a tap on it is left to the row.
    mark->setUserInteractionEnabled(false);
    cell->contentView()->addSubview(mark);
    cell->selectStateButton = mark;
    // The lines end at width - 60, 8 points before the edit button; the order of the frames is the
    // order placeLines uses.
    cell->labelLayoutFrames = {kit::Rect(40, 10, width - 100, 24), kit::Rect(40, 36, width - 100, 20),
                               kit::Rect(40, 58, width - 100, 20)};
    cell->tourNameLabel =
        addLine(*cell, cell->labelLayoutFrames[0], gfx::Font::boldSystemFont(16), "#333333");
    cell->tourHuZhaoLabel = addLine(*cell, cell->labelLayoutFrames[1], gfx::Font::systemFont(13), "#666666");
    cell->tourShenFenZhengLabel =
        addLine(*cell, cell->labelLayoutFrames[2], gfx::Font::systemFont(13), "#666666");
    auto edit = std::make_shared<kit::Button>(kit::Rect(width - 52, 25, 40, 40), kit::ButtonType::Custom);
    edit->setImage(gfx::Image::named("icon_tour_edit"), kit::ControlState::Normal);
    edit->addTarget(kit::ControlEvent::TouchUpInside, [weak = std::weak_ptr(cell)] {
        if (auto self = weak.lock()) self->ClickUpdateTOURS();
    });
    cell->contentView()->addSubview(edit);
    cell->updateTours1 = edit;
    auto line = std::make_shared<kit::View>(kit::Rect(0, RVHotelCommonCell::kRowHeight - 1, width, 1));
    line->setBackgroundColor(ColorRGBWithString("#dddddd"));
    cell->contentView()->addSubview(line);
    return kit::Nib::Objects{cell};
}

}  // namespace

void RVHotelCommonCell::registerNib() {
    kit::Nib::registerNib(kNibName, buildCell);
}

std::shared_ptr<RVHotelCommonCell> RVHotelCommonCell::create() {
    // The fallback has no subviews from buildCell, so its weak members are empty and placeLines
    // and ClickUpdateTOURS skip them; it keeps the reuse identifier.
    if (auto cell = kit::Nib::loadFirst<RVHotelCommonCell>(kNibName)) return cell;
    return std::make_shared<RVHotelCommonCell>(kit::TableViewCellStyle::Default, kReuseIdentifier);
}

void RVHotelCommonCell::ClickUpdateTOURS() {
    auto button = updateTours1.lock();
    if (UpdateTours && button) UpdateTours(button->tag());
}

// Starts from the stored frames, not the current ones, so repeated calls do not add up and a shift
// of 0 puts the lines back. With a width of 320 and a shift of 30, x goes from 40 to 10 and the
// line's width from 220 to 250; the right edge stays at 260.
void RVHotelCommonCell::placeLines(double shift) {
    const std::weak_ptr<kit::Label> lines[] = {tourNameLabel, tourHuZhaoLabel, tourShenFenZhengLabel};
    for (std::size_t i = 0; i < 3; ++i) {
        auto label = lines[i].lock();
        if (!label) continue;
        kit::Rect frame = labelLayoutFrames[i];
        frame.origin.x -= shift;
        frame.size.width += shift;
        label->setFrame(frame);
    }
}

}  // namespace ravo
