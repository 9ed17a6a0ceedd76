/*
 * Builds, fills and measures the table row of one hotel. prototype() makes the subviews at fixed
 * places; setDataWithHotelModel writes the texts, rebuilds the photo strip and restacks the views
 * from measured heights; heightForHotel repeats the same measurements to give the row height, so
 * the two must change together. Whether the synopsis is open is kept in the model, not in the
 * cell: a tap flips it and tells the delegate, and the new layout appears when the cell is next
 * filled. The subviews are held weakly, so each use locks the pointer and checks it.
 */
#include "detail/RVSTProductHotelCell.h"

#include <algorithm>
#include <cmath>

#include "detail/CardDrawing.h"
#include "detail/RVButtonTopLine.h"
#include "foundation/ColorHelpers.h"
#include "foundation/Conversion.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/PhotoBrowser.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/TextView.h"
#include "net/PercentEncoding.h"
#include "net/URL.h"
#include "parts/NibLabel.h"
#include "parts/RVBaseImageView.h"
#include "sys/Text.h"

namespace ravo {

namespace {

// Used twice, once to move the views up and once to shrink the row, so that a single hotel leaves
// no gap at the bottom.
constexpr double kSingleHotelShift = 28;
constexpr double kStripHeight = 120;
// A fitted name lower than this counts as one line. It is also the least height a two-line name is
// given.
constexpr double kOneLineName = 33.5;

double appWidth() {
    return kit::Screen::applicationFrame().width();
}

// A value with no text form becomes an empty string, which also clears whatever the label showed
// for an earlier hotel.
std::string text(const JsonValue& value) {
    return toString(value.get()).value_or("");
}

// Gives one escaped address per photo, in model order and with none left out. The strip uses
// positions in this list as tags, and touchDRImage builds the list again to find the same photo.
std::vector<std::string> photoAddresses(const RVHotelModel& model) {
    std::vector<std::string> addresses;
    for (const auto& photo : model.HotelImages) addresses.push_back(net::addingPercentEscapes(text(photo)));
    return addresses;
}

void setY(kit::View& view, double y) {
    const kit::Rect frame = view.frame();
    view.setFrame(kit::Rect(frame.x(), y, frame.width(), frame.height()));
}

void setHeight(kit::View& view, double height) {
    const kit::Rect frame = view.frame();
    view.setFrame(kit::Rect(frame.x(), frame.y(), frame.width(), height));
}

}  // namespace

// Lays the row out closed, 310 points high. The synopsis and the button overlap here until the
// first fill hides the one or moves the other. The cell's members are weak pointers, so the view
// tree is what keeps the subviews alive after this function returns.
std::shared_ptr<RVSTProductHotelCell> RVSTProductHotelCell::prototype() {
    const double width = appWidth();
    auto cell = std::make_shared<RVSTProductHotelCell>(kit::Rect(0, 0, width, 310), kReuseIdentifier);
    cell->setClipsToBounds(true);
    auto& content = *cell->contentView();
    cell->lblHoelNum = nibLabel(content, kit::Rect(25, 4, 120, 20), 14, "#3ba5cc");
    auto name = nibLabel(content, kit::Rect(25, 38, width - 46, 20), 15, "#333333");
    name->setNumberOfLines(2);
    cell->lblHname = name;
    auto box = std::make_shared<kit::View>(kit::Rect(25, 60, width - 50, 80));
    content.addSubview(box);
    cell->viewHotelInfo = box;
    const char* captions[] = {"星级", "房型", "早餐", "地址"};
    // Captions and values share a 20-point grid, so caption i belongs to the value label at y = i
    // * 20. The address comes last because it is the one value that may need more than one line.
    for (int i = 0; i < 4; ++i) nibLabel(*box, kit::Rect(0, i * 20, 40, 16), 12, "#999999", captions[i]);
    cell->lblStar = nibLabel(*box, kit::Rect(45, 0, width - 116, 16), 12, "#666666");
    cell->lblType = nibLabel(*box, kit::Rect(45, 20, width - 116, 16), 12, "#666666");
    cell->lblBreakfast = nibLabel(*box, kit::Rect(45, 40, width - 116, 16), 12, "#666666");
    auto address = nibLabel(*box, kit::Rect(45, 60, width - 116, 16), 12, "#666666");
    address->setNumberOfLines(0);
    cell->lblAddress = address;
    auto strip = std::make_shared<kit::ScrollView>(kit::Rect(20, 150, width - 40, kStripHeight));
    strip->setShowsHorizontalScrollIndicator(false);
    content.addSubview(strip);
    cell->myScrollView = strip;
    cell->lblJieShao = nibLabel(content, kit::Rect(25, 277, 120, 17), 13, "#333333", "酒店介绍");
    auto synopsis = std::make_shared<kit::TextView>(kit::Rect(20, 294, width - 40, 60));
    synopsis->setEditable(false);
    // With scrolling off, the whole text has to show at its fitted height, and the row grows to
    // hold it.
    synopsis->setScrollEnabled(false);
    synopsis->setFont(gfx::Font::systemFont(13));
    synopsis->setBackgroundColor(gfx::Color::clear());
    content.addSubview(synopsis);
    cell->txtContent = synopsis;
    auto open = std::make_shared<RVButtonTopLine>(kit::Rect(10, 276, width - 20, 30));
    open->titleLabel()->setFont(gfx::Font::systemFont(14));
    open->setTitleColor(ColorRGBWithString("#666666"), kit::ControlState::Normal);
    // The cell's view tree owns the button and the button owns this action, so a strong capture
    // would form a cycle and the cell would never be freed.
    open->addTarget(kit::ControlEvent::TouchUpInside, [weak = std::weak_ptr(cell)] {
        if (auto self = weak.lock()) self->onclickOpen();
    });
    content.addSubview(open);
    cell->btnOpen = open;
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->awakeFromNib();
    return cell;
}

// The choice is made on the value read as an integer, while the caption is built from the value's
// own text: 5 gives "5星级", 12 gives an empty string.
std::string RVSTProductHotelCell::starText(const JsonValue& star) {
    const std::int64_t value = integerValue(star.get());
    if (value <= 0 || value > 9) return "";
    if (value == 8) return "度假型酒店式公寓";
    if (value == 9) return "特色度假酒店";
    return text(star) + "星级";
}

// The move is relative to the current y, so it is right only for a view that has just been placed;
// a second call would move it another 28 points.
void RVSTProductHotelCell::updateFrame(kit::View& view) {
    setY(view, view.frame().y() - kSingleHotelShift);
}

// Measures in the real label, so the address text changes as a side effect. The width is set again
// before fitting because sizeToFit may have narrowed the label for an earlier, shorter address.
// Returns 0 if the label is gone.
double RVSTProductHotelCell::fitAddress(const RVHotelModel& model) {
    auto address = lblAddress.lock();
    if (!address) return 0;
    address->setText(text(model.Address));
    const kit::Rect frame = address->frame();
    address->setFrame(kit::Rect(frame.x(), frame.y(), appWidth() - 116, frame.height()));
    address->sizeToFit();
    return address->frame().height();
}

double RVSTProductHotelCell::fitSynopsis(const RVHotelModel& model) {
    auto synopsis = txtContent.lock();
    if (!synopsis) return 0;
    const kit::Rect frame = synopsis->frame();
    synopsis->setFrame(kit::Rect(20, frame.y(), appWidth() - 40, frame.height()));
    synopsis->setText(text(model.Hsynopsis));
    synopsis->sizeToFit();
    return synopsis->frame().height();
}

// The order of steps matters: the name places the info box, the address height places the strip,
// the strip's bottom edge places the heading, synopsis and button, and the shift for a single
// hotel comes last. A null model leaves the cell as it was.
void RVSTProductHotelCell::setDataWithHotelModel(const std::shared_ptr<RVHotelModel>& model, std::uint64_t row,
                                                 std::uint64_t count, const kit::IndexPath& indexPath) {
    if (!model) return;
    hotelModel = model;
    hotelCount = count;
    _indexPath = indexPath;
    const double width = appWidth();
    auto strip = myScrollView.lock();
    auto box = viewHotelInfo.lock();
    if (strip) {
        addSubview(strip);
        // Walks a copy of the list, because removing a photo changes the strip's own list during
        // the loop.
        for (const auto& old : std::vector(strip->subviews())) old->removeFromSuperview();
    }
    if (auto name = lblHname.lock()) {
        name->setText(text(model->Hname));
        // Starts from the full width again, so the fitted width of an earlier name does not decide
        // where this one wraps.
        name->setFrame(kit::Rect(name->frame().x(), 32, width - 46, kOneLineName));
        name->sizeToFit();
        const kit::Size fitted = name->frame().size;
        const bool oneLine = fitted.height < kOneLineName;
        // Two lines get the height they need (more than 33.5 points in our font), and the box
        // below moves down by the difference, so the second line is not cut to "…".
        const double twoLines = std::max(kOneLineName, fitted.height);
        // One line puts the name at 38 and the box at 60. Two lines fitted to 36 points put the
        // name at 32 and the box at 67 + 36 - 33.5 = 69.5.
        name->setFrame(kit::Rect(name->frame().x(), oneLine ? 38 : 32, fitted.width, oneLine ? 20 : twoLines));
        if (box) setY(*box, oneLine ? 60 : 67 + twoLines - kOneLineName);
    }
    if (auto heading = lblHoelNum.lock()) {
        // "A" for the first hotel and on through the characters after "Z".
        heading->setText("酒店" + sys::fromCodePoints(std::u32string(1, static_cast<char32_t>(65 + row))));
    }
    if (auto star = lblStar.lock()) star->setText(starText(model->Star));
    if (auto type = lblType.lock()) type->setText(text(model->Rname));
    if (auto breakfast = lblBreakfast.lock()) breakfast->setText(text(model->Breakfast));
    const double address = fitAddress(*model);
    if (strip) {
        // heightForHotel makes the same test. An address 32 points high puts the strip at 166
        // instead of 150, and those 16 points are the address - 16 that is added to the row there.
        const bool oneLine = std::ceil(address) < 29;
        if (oneLine) {
            if (auto label = lblAddress.lock()) setHeight(*label, 16);
        }
        if (box) setHeight(*box, oneLine ? 80 : 93);
        strip->setFrame(kit::Rect(strip->frame().x(), oneLine ? 150 : address + 134, width - 40, strip->frame().height()));
        const auto addresses = photoAddresses(*model);
        for (std::size_t i = 0; i < addresses.size(); ++i) {
            auto photo = std::make_shared<RVBaseImageView>(
                kit::Rect(240.0 * static_cast<double>(i), 0, 230, strip->frame().height()));
            photo->setImageWithUrlStr(addresses[i]);
            // Aspect fill lets a picture spill over its frame to cover it, so the clipping is
            // needed both to hold it within 230 points and to round its corners.
            photo->layer().setCornerRadius(5);
            photo->layer().setMasksToBounds(true);
            photo->setContentMode(kit::ContentMode::ScaleAspectFill);
            photo->setClipsToBounds(true);
            photo->setBackgroundColor(gfx::Color::redColor());
            // touchDRImage reads the tag as the index of the photo to open, so it must follow the
            // order of photoAddresses.
            photo->setTag(static_cast<long>(i));
            photo->setUserInteractionEnabled(true);
            photo->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>(
                [weak = kit::weakOf(this)](kit::GestureRecognizer& recognizer) {
                    if (auto self = weak.lock())
                        self->touchDRImage(static_cast<const kit::TapGestureRecognizer&>(recognizer));
                }));
            strip->addSubview(photo);
        }
        // Photos are 230 wide on a 240-point pitch, so three give a content width of 720, the last
        // gap included. A hotel without photos gives 0.
        strip->setContentSize({240.0 * static_cast<double>(addresses.size()), strip->frame().height()});
    }
    auto synopsis = txtContent.lock();
    auto heading = lblJieShao.lock();
    auto open = btnOpen.lock();
    if (synopsis) {
        const kit::Rect frame = synopsis->frame();
        synopsis->setFrame(kit::Rect(20, frame.y(), width - 40, frame.height()));
        synopsis->setText(text(model->Hsynopsis));
    }
    const double stripBottom = strip ? strip->frame().maxY() : 0;
    // Each view starts where the one above ends. With a one-line address the strip ends at 270,
    // the heading runs from 277 to 294, and a synopsis of 100 points puts the button at 394 to
    // 424, which is the 324 + 100 that heightForHotel returns.
    if (model->isOpen) {
        const double fitted = fitSynopsis(*model);
        if (synopsis) synopsis->setHidden(false);
        if (heading) {
            heading->setHidden(false);
            setY(*heading, stripBottom + 7);
        }
        if (synopsis) {
            // Fitting may have changed the width, so only the measured height is kept and the full
            // width is restored.
            synopsis->setFrame(kit::Rect(synopsis->frame().x(), heading ? heading->frame().maxY() : stripBottom,
                                         width - 40, fitted));
        }
        if (open) {
            open->setFrame(kit::Rect(10, synopsis ? synopsis->frame().maxY() : stripBottom, width - 20, 30));
            open->setTitle("收起更多", kit::ControlState::Normal);
        }
    } else {
        if (heading) heading->setHidden(true);
        if (synopsis) synopsis->setHidden(true);
        if (open) {
            // With a one-line address this is 270 + 6 = 276, so the button ends at 306, inside the
            // closed row of 310.
            open->setFrame(kit::Rect(10, stripBottom + 6, width - 20, 30));
            open->setTitle("查看更多", kit::ControlState::Normal);
        }
    }
    if (synopsis) synopsis->setTextColor(ColorRGBWithString("#666666"));
    // Runs after all placing because updateFrame is relative. While closed, the hidden heading and
    // synopsis are shifted again by every fill, which does not show: the open branch gives them a
    // new y.
    if (count == 1) {
        if (auto number = lblHoelNum.lock()) number->setHidden(true);
        for (const auto& view : {std::static_pointer_cast<kit::View>(lblHname.lock()), box,
                                 std::static_pointer_cast<kit::View>(strip),
                                 std::static_pointer_cast<kit::View>(heading),
                                 std::static_pointer_cast<kit::View>(synopsis),
                                 std::static_pointer_cast<kit::View>(open)}) {
            if (view) updateFrame(*view);
        }
    } else if (auto number = lblHoelNum.lock()) {
        // An earlier fill for a single hotel may have hidden the number in this cell.
        number->setHidden(false);
    }
    // drawRect depends on hotelCount, so a new count needs a new drawing.
    setNeedsDisplay();
}

// A closed single hotel with an address of 32 points gives 310 + 16 - 28 = 298. Measuring
// overwrites this cell's address, and its synopsis when open, so a cell on display must be filled
// again afterwards.
double RVSTProductHotelCell::heightForHotel(const RVHotelModel& model, std::uint64_t count) {
    const double address = fitAddress(model);
    double extra = std::ceil(address) >= 29 ? address - 16 : 0;
    if (count == 1) extra -= kSingleHotelShift;
    if (!model.isOpen) return 310 + extra;
    return 324 + fitSynopsis(model) + extra;
}

// Moves no view itself. The flag flips before the delegate is told, so a delegate that measures
// the row at once gets the new height. The index path is the one from the last fill.
void RVSTProductHotelCell::onclickOpen() {
    if (!hotelModel) return;
    hotelModel->isOpen = !hotelModel->isOpen;
    if (auto listener = delegate.lock()) listener->RVSTProductHotelOnClickOpen(_indexPath);
}

void RVSTProductHotelCell::touchDRImage(const kit::TapGestureRecognizer& recognizer) {
    if (!hotelModel) return;
    std::vector<std::optional<net::URL>> photos;
    // Every address keeps its place in the list, even one that yields no URL; leaving it out would
    // shift the later photos away from their tags.
    for (const auto& address : photoAddresses(*hotelModel)) photos.push_back(net::URL::fromString(address));
    auto browser = std::make_shared<kit::PhotoBrowser>();
    browser->setPhotos(photos);
    const auto view = recognizer.view();
    browser->setCurrentPhotoIndex(view ? static_cast<int>(view->tag()) : 0);
    browser->show();
}

void RVSTProductHotelCell::drawRect(const kit::Rect& rect) {
    RVSTProductBaseCell::drawRect(rect);
    // The line sits under the hotel number and goes away with it. Starting at 25 and w - 35 wide,
    // it ends 10 points before the right edge.
    if (hotelCount != 1) fillRects({kit::Rect(25, 28, rect.width() - 35, devicePixel())}, hairlineColour());
}

}  // namespace ravo
