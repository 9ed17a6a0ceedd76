#pragma once

#include <memory>

#include "gfx/Color.h"
#include "gfx/Font.h"
#include "kit/Geometry.h"
#include "kit/Nib.h"
#include "kit/TableView.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"

namespace kit {
class Label;
}

// Pieces of the area's interface files.
namespace ravo {

// A view of the screen's size under the navigation bar, holding one plain table that fills it.
struct TableScreen {
    std::shared_ptr<kit::View> root;
    std::shared_ptr<kit::TableView> table;
};
TableScreen makeTableScreen(const gfx::Color& background);

// The interface file of a screen that is one table: the table becomes the owner's `tableView`
// outlet and has the owner as data source and delegate.
template <class Screen>
kit::Nib::Objects tableScreenNib(const std::shared_ptr<kit::Object>& owner, const gfx::Color& background) {
    TableScreen built = makeTableScreen(background);
    if (auto screen = std::dynamic_pointer_cast<Screen>(owner)) {
        screen->tableView = built.table;
        built.table->setDataSource(std::weak_ptr<kit::TableViewDataSource>(screen));
        built.table->setDelegate(std::weak_ptr<kit::TableViewDelegate>(screen));
    }
    return kit::Nib::Objects{built.root};
}

// A clear label in `font` and `colour`, added to the cell's content.
std::shared_ptr<kit::Label> addCellLabel(kit::TableViewCell& cell, const kit::Rect& frame,
                                         const gfx::Font& font, const gfx::Color& colour);

}  // namespace ravo
