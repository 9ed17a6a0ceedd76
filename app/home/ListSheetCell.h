#pragma once

#include <memory>
#include <string>

#include "kit/TableViewCell.h"

namespace kit {
class ImageView;
class TableView;
class TableViewDataSource;
class TableViewDelegate;
}  // namespace kit

namespace ravo {

// The plain row of the list page's sheets, set up once: centred 14-point text in #333333, an
// empty background view, a #def3e6 pressed background as wide as the application frame and 44
// points high, and the tick "icon_duigou" (13 x 10, aspect fit) at `tickOrigin`; the filter
// sheet's rows also carry the 8 x 8 marker "icon_checked_flag" at (100, 8).
class ListSheetCell : public kit::TableViewCell {
public:
    static std::shared_ptr<ListSheetCell> create(const std::string& identifier, kit::Point tickOrigin,
                                                 bool withMarker);
    // A reused row of the table under `identifier`, or a new one made as `create` makes it.
    static std::shared_ptr<ListSheetCell> dequeue(kit::TableView& table, const std::string& identifier,
                                                  kit::Point tickOrigin, bool withMarker);
    explicit ListSheetCell(const std::string& identifier);

    std::shared_ptr<kit::ImageView> tick;
    // None on rows without a marker.
    std::shared_ptr<kit::ImageView> marker;

    // The row and its background view in one colour.
    void setRowColor(const gfx::Color& color);

    // A sheet's list: fed by the sheet, rows without separator inset or layout margins.
    static void prepareTable(kit::TableView& table, const std::weak_ptr<kit::TableViewDataSource>& dataSource,
                             const std::weak_ptr<kit::TableViewDelegate>& delegate);
};

}  // namespace ravo
