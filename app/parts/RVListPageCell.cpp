/*
 * Builds the product row in code and registers it under a nib name, so that create() receives it
 * through the nib loader. While a cell is built, its content view takes ownership of the subviews
 * and the cell keeps weak outlets to them, so code that uses an outlet locks it first and skips it
 * when it is empty. The static tag styles work on a label passed in and need no cell. Drawing puts
 * some colours and the picture's corners back to fixed values, whatever was set before.
 */
#include "parts/RVListPageCell.h"

#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "kit/GraphicsContext.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "parts/RVBaseImageView.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVListPageCell";
// Height of the built cell's frame. The lowest label, the price, ends at 68 + 22 = 90, which
// leaves 6 points below it.
constexpr double kRowHeight = 96;

// The content view keeps the label alive. The returned pointer lets the caller finish the set-up
// and store a weak outlet.
std::shared_ptr<kit::Label> addLabel(kit::TableViewCell& cell, const kit::Rect& frame, double fontSize,
                                     const char* colour) {
    auto label = std::make_shared<kit::Label>(frame);
    label->setFont(gfx::Font::systemFont(fontSize));
    label->setTextColor(ColorRGBWithString(colour));
    label->setBackgroundColor(gfx::Color::clear());
    cell.contentView()->addSubview(label);
    return label;
}

// Sets each property in which the tag styles differ, so restyling a label of a reused row leaves
// nothing of its former style. The font passed in also replaces the 11 points buildCell gave the
// tags.
void styleTag(kit::Label& label, const gfx::Color& text, const gfx::Color& background,
              const gfx::Color& border, const gfx::Font& font) {
    label.layer().setCornerRadius(4);
    label.layer().setMasksToBounds(true);
    label.layer().setBorderWidth(1);
    label.layer().setBorderColor(border);
    label.setTextColor(text);
    label.setBackgroundColor(background);
    label.setFont(font);
}

// The interface file: picture on the left, name and tags beside it, price and travellers on
// the right, class tag with the start city or the departure dates along the bottom.
std::shared_ptr<RVListPageCell> buildCell() {
    // The width is read once, and the right-hand frames are computed from it. On a 320-point
    // screen the name is 190 wide and ends at 310, the same right edge as the price and the
    // travellers, which run from 210 to 310.
    const double width = kit::Screen::applicationFrame().width();
    auto cell = std::make_shared<RVListPageCell>(kit::Rect(0, 0, width, kRowHeight),
                                                 RVListPageCell::kReuseIdentifier);
    cell->setBackgroundColor(gfx::Color::whiteColor());

    auto picture = std::make_shared<RVBaseImageView>(kit::Rect(10, 10, 100, 76));
    cell->contentView()->addSubview(picture);
    cell->imageProduct = picture;
    // Added after the picture and at the same origin, so it lies over the picture's top left
    // corner. It stays hidden until isOrvexProduct(true).
    auto badge = std::make_shared<kit::ImageView>(kit::Rect(10, 10, 30, 30));
    badge->setImage(gfx::Image::named("icon_list_orvex"));
    badge->setHidden(true);
    cell->contentView()->addSubview(badge);
    cell->isOrvexProductImageView = badge;

    auto name = addLabel(*cell, kit::Rect(120, 6, width - 130, 38), 14, "#333333");
    name->setNumberOfLines(2);
    cell->lblName = name;
    cell->lblSavePrice = addLabel(*cell, kit::Rect(120, 48, 60, 21), 11, "#ff6600");
    cell->lblMobileCheap = addLabel(*cell, kit::Rect(190, 48, 80, 21), 11, "#3188eb");
    // Both locks succeed here because the content view already holds the labels.
    for (const auto& tag : {cell->lblSavePrice.lock(), cell->lblMobileCheap.lock()}) {
        tag->setTextAlignment(gfx::TextAlignment::Center);
    }

    auto travelClass = addLabel(*cell, kit::Rect(120, 72, 44, 17), 11, "#ffffff");
    travelClass->setTextAlignment(gfx::TextAlignment::Center);
    travelClass->setBackgroundColor(ColorRGBWithString("#3ba5cc"));
    cell->lblTravelClassID = travelClass;
    cell->lblStartCity = addLabel(*cell, kit::Rect(170, 72, 80, 17), 11, "#999999");
    // Shares its origin with the start city, so texts in both would be drawn over each other. Its
    // right edge is 170 + (width - 280) = width - 110, exactly where the travellers and price
    // column begins.
    cell->lblGoDate = addLabel(*cell, kit::Rect(170, 72, width - 280, 17), 11, "#999999");

    auto travellers = addLabel(*cell, kit::Rect(width - 110, 50, 100, 17), 11, "#999999");
    travellers->setTextAlignment(gfx::TextAlignment::Right);
    cell->lblGoTravelNum = travellers;
    auto price = addLabel(*cell, kit::Rect(width - 110, 68, 100, 22), 18, "#ff6600");
    price->setTextAlignment(gfx::TextAlignment::Right);
    cell->lblPrice = price;
    return cell;
}

}  // namespace

void RVListPageCell::registerNib() {
    kit::Nib::registerNib(kNibName,
                          [](const std::shared_ptr<kit::Object>&) { return kit::Nib::Objects{buildCell()}; });
}

std::shared_ptr<RVListPageCell> RVListPageCell::create() {
    // The fallback cell has the same reuse identifier but no product subviews, and its outlets are
    // empty. Fillers must therefore test each outlet after locking it.
    if (auto cell = kit::Nib::loadFirst<RVListPageCell>(kNibName)) return cell;
    return std::make_shared<RVListPageCell>(kit::TableViewCellStyle::Default, kReuseIdentifier);
}

void RVListPageCell::isOrvexProduct(bool isOrvex) {
    // Sets the state both ways, so a reused row does not keep the badge of the product it showed
    // before.
    if (auto badge = isOrvexProductImageView.lock()) badge->setHidden(!isOrvex);
}

void RVListPageCell::setRedStlyeWithLabel(kit::Label& label) {
    const gfx::Color orange = ColorRGBWithString("#ff6600");
    styleTag(label, orange, gfx::Color::clear(), orange, gfx::Font::systemFont(14));
}

void RVListPageCell::setBlueStyleWithLabel(kit::Label& label) {
    const gfx::Color blue = ColorRGBWithString("#3188eb");
    styleTag(label, blue, gfx::Color::clear(), blue, gfx::Font::systemFont(14));
}

void RVListPageCell::setNewStyleWithLabel(kit::Label& label) {
    const gfx::Color magenta = ColorRGBWithString("#e7016e");
    // Unlike the two outlined styles this one fills the label, and the border takes the fill's
    // colour so that it merges with it.
    styleTag(label, gfx::Color::whiteColor(), magenta, magenta,
             gfx::Font::named("Baskerville-BoldItalic", 14));
}

// The rectangle is not used, so a partial redraw does the same work as a full one. A price colour
// set by a filler lasts only until the next drawing.
void RVListPageCell::drawRect(const kit::Rect& rect) {
    if (auto price = lblPrice.lock()) price->setTextColor(ColorRGBWithString("#ff6600"));
    if (auto picture = imageProduct.lock()) {
        picture->layer().setCornerRadius(4);
        picture->layer().setMasksToBounds(true);
    }
    // Without a current context only the line is skipped; the colours and corners are still set.
    if (auto* context = kit::GraphicsContext::current()) {
        context->setStrokeColor(gfx::Color::whiteColor());
        context->setLineWidth(1);
        context->strokeLine({0, 50}, {kit::Screen::applicationFrame().width(), 50});
    }
    if (auto travelClass = lblTravelClassID.lock())
        travelClass->setBackgroundColor(ColorRGBWithString("#3ba5cc"));
}

}  // namespace ravo
