/*
 * Makes and recycles the plain rows of the sheets' lists. dequeue asks the table for a free row
 * and falls back to create, which does the styling once. A reused row therefore keeps the font,
 * images and tick position it was made with, and callers set only what changes from row to row.
 */
#include "home/ListSheetCell.h"

#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "kit/TableView.h"

namespace ravo {

namespace {

std::shared_ptr<kit::ImageView> addImage(ListSheetCell& cell, const char* name, const kit::Rect& frame) {
    auto image = std::make_shared<kit::ImageView>(frame);
    image->setImage(gfx::Image::named(name));
    image->setContentMode(kit::ContentMode::ScaleAspectFit);
    cell.contentView()->addSubview(image);
    return image;
}

}  // namespace

ListSheetCell::ListSheetCell(const std::string& identifier)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, identifier) {}

std::shared_ptr<ListSheetCell> ListSheetCell::create(const std::string& identifier, kit::Point tickOrigin,
                                                     bool withMarker) {
    auto cell = std::make_shared<ListSheetCell>(identifier);
    auto label = cell->textLabel();
    label->setTextColor(ColorRGBWithString("#333333"));
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setFont(gfx::Font::systemFont(14));
    label->setBackgroundColor(gfx::Color::clear());
    // setRowColor skips a missing background view, so one has to be there for the colour to reach
    // it.
    cell->setBackgroundView(std::make_shared<kit::View>());
    auto pressed = std::make_shared<kit::View>(kit::Rect(0, 0, kit::Screen::applicationFrame().width(), 44));
    pressed->setBackgroundColor(ColorRGBWithString("#def3e6"));
    cell->setSelectedBackgroundView(pressed);
    if (withMarker) cell->marker = addImage(*cell, "icon_checked_flag", kit::Rect(100, 8, 8, 8));
    cell->tick = addImage(*cell, "icon_duigou", kit::Rect(tickOrigin.x, tickOrigin.y, 13, 10));
    return cell;
}

std::shared_ptr<ListSheetCell> ListSheetCell::dequeue(kit::TableView& table, const std::string& identifier,
                                                      kit::Point tickOrigin, bool withMarker) {
    // The cast gives null both when the table has no row to reuse and when the row is of another
    // class; either way a new one is made. The tick position and marker count only for a new row,
    // so rows under one identifier in a table should share them.
    auto cell = std::dynamic_pointer_cast<ListSheetCell>(table.dequeueReusableCellWithIdentifier(identifier));
    return cell ? cell : create(identifier, tickOrigin, withMarker);
}

void ListSheetCell::setRowColor(const gfx::Color& color) {
    setBackgroundColor(color);
    if (const auto& background = backgroundView()) background->setBackgroundColor(color);
}

// The sheet comes in as weak pointers, so preparing its table adds no ownership of the sheet here.
void ListSheetCell::prepareTable(kit::TableView& table,
                                 const std::weak_ptr<kit::TableViewDataSource>& dataSource,
                                 const std::weak_ptr<kit::TableViewDelegate>& delegate) {
    table.setDataSource(dataSource);
    table.setDelegate(delegate);
    table.setSeparatorInset(kit::EdgeInsets());
    table.setLayoutMargins(kit::EdgeInsets());
}

}  // namespace ravo
