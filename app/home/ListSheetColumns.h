#pragma once

#include <memory>

namespace kit {
class TableView;
class View;
}  // namespace kit

namespace ravo {

// The two lists of a two-column sheet of the product list, side by side from `top` to the
// sheet's bottom: the left one 110 points wide on #eeeeee, the right one as wide as the rest.
struct ListSheetColumns {
    std::shared_ptr<kit::TableView> left;
    std::shared_ptr<kit::TableView> right;
};

ListSheetColumns addListSheetColumns(kit::View& sheet, double top);

}  // namespace ravo
