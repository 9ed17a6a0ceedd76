/*
 * Shows rows of text, detail, picture and check mark in a table, with the list object acting as
 * the table's data source and delegate. The rows live in one vector: setRows replaces it and
 * reloads, the table then asks for the count and the cells, and a tap comes back as an index into
 * the same vector. Changing the vector without a reload would leave the table and those indices
 * out of step.
 */
#include "kit/detail/ChoiceList.h"

#include "gfx/Image.h"
#include "gfx/ImageOps.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "kit/TableViewCell.h"

namespace kit::detail {

namespace {
constexpr const char* kCellIdentifier = "ChoiceListCell";
constexpr double kFooterHeight = 44;
}  // namespace

// Built in two steps, because the table is given a shared pointer to the list, which does not
// exist yet inside the constructor.
std::shared_ptr<ChoiceList> ChoiceList::create(std::function<void(std::size_t)> onSelect, double rowHeight) {
    std::shared_ptr<ChoiceList> list(new ChoiceList(std::move(onSelect)));
    list->table_ = std::make_shared<TableView>(Screen::bounds());
    list->table_->setRowHeight(rowHeight);
    list->table_->setDataSource(list);
    list->table_->setDelegate(list);
    return list;
}

std::shared_ptr<const gfx::Image> ChoiceList::thumbnail(const gfx::Image& picture, double side) {
    // Every row shows the same square, so the titles line up whatever shape the photos have.
    const auto square = gfx::ImageOps::centredSquare(picture);
    // A picture that yields no square gives a row without a thumbnail.
    if (!square) return nullptr;
    return gfx::ImageOps::scaled(*square, {side, side}, Screen::scale());
}

void ChoiceList::setRows(std::vector<Row> rows) {
    rows_ = std::move(rows);
    table_->reloadData();
}

// An empty text takes the footer away.
void ChoiceList::setFooterText(const std::string& text) {
    auto footer = std::make_shared<Label>(Rect(0, 0, table_->bounds().width(), kFooterHeight));
    footer->setText(text);
    footer->setTextAlignment(gfx::TextAlignment::Center);
    footer->setTextColor(gfx::Color::gray());
    table_->setTableFooterView(text.empty() ? nullptr : footer);
}

int ChoiceList::numberOfRowsInSection(TableView&, int) {
    return static_cast<int>(rows_.size());
}

std::shared_ptr<TableViewCell> ChoiceList::cellForRowAtIndexPath(TableView& tableView,
                                                                 const IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Value1, kCellIdentifier);
    // The `at` throws for an index past the end instead of reading outside the vector.
    const Row& row = rows_.at(static_cast<std::size_t>(indexPath.row));
    cell->textLabel()->setText(row.text);
    cell->detailTextLabel()->setText(row.detail);
    cell->imageView()->setImage(row.image);
    cell->imageView()->setContentMode(ContentMode::ScaleAspectFill);
    cell->imageView()->setClipsToBounds(true);
    std::shared_ptr<Label> check;
    if (row.checked) {
        check = std::make_shared<Label>(Rect(0, 0, 24, 24));
        check->setText("✓");
        check->setTextColor(cell->tintColor());
    }
    // Set for unchecked rows too, with null: a reused cell would otherwise keep the check mark of
    // the row it showed before.
    cell->setAccessoryView(check);
    return cell;
}

void ChoiceList::didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    // The row is deselected before the callback runs, so its highlight is already gone whatever
    // the callback does.
    tableView.deselectRowAtIndexPath(indexPath, false);
    if (onSelect_) onSelect_(static_cast<std::size_t>(indexPath.row));
}

}  // namespace kit::detail
