#pragma once

#include <memory>
#include <string>

#include "gfx/Color.h"
#include "kit/Nib.h"
#include "kit/TableView.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"

// Interface files of screens built around one table.
namespace ravo {

// A screen's root of the screen's size and a table filling it above a bottom strip `barHeight`
// high (none for 0); the table follows the root's size and draws no separators.
struct TableRoot {
    std::shared_ptr<kit::View> root;
    std::shared_ptr<kit::TableView> table;
};
TableRoot makeTableRoot(double barHeight, const gfx::Color& background);

// Makes `screen` the table's data source and delegate.
template <class Screen>
void wireTable(kit::TableView& table, const std::shared_ptr<Screen>& screen) {
    table.setDataSource(std::weak_ptr<kit::TableViewDataSource>(screen));
    table.setDelegate(std::weak_ptr<kit::TableViewDelegate>(screen));
}

// A screen whose interface file is one table filling a white view, wired to `outlet`.
template <class Screen>
void registerTableScreenNib(const std::string& name, std::weak_ptr<kit::TableView> Screen::*outlet) {
    kit::Nib::registerNib(name, [outlet](const std::shared_ptr<kit::Object>& owner) {
        auto [root, table] = makeTableRoot(0, gfx::Color::whiteColor());
        if (auto screen = std::dynamic_pointer_cast<Screen>(owner)) {
            (*screen).*outlet = table;
            wireTable(*table, screen);
        }
        return kit::Nib::Objects{root};
    });
}

}  // namespace ravo
