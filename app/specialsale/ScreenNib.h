/*
 * Registers, under a name, a builder that makes a white root view with one table and connects it
 * to the screen that loads it. The builder runs at load time, so the screen size is read then and
 * not at registration.
 */
#pragma once

#include <memory>
#include <string>

#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"

// Screens whose interface file is one table filling a white view, the screen as its data source
// and delegate.
namespace ravo {

// `Screen` has to derive from kit::Object and from both table protocols, or the cast and the weak
// pointers below do not compile. `outlet` names the member that receives the table.
template <class Screen>
void registerTableScreenNib(const std::string& name, std::weak_ptr<kit::TableView> Screen::*outlet,
                            kit::TableViewStyle style = kit::TableViewStyle::Plain) {
    kit::Nib::registerNib(name, [outlet, style](const std::shared_ptr<kit::Object>& owner) {
        const kit::Rect bounds = kit::Screen::bounds();
        auto root = std::make_shared<kit::View>(bounds);
        root->setBackgroundColor(gfx::Color::whiteColor());
        auto table = std::make_shared<kit::TableView>(bounds, style);
        table->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth | kit::AutoresizingMask::FlexibleHeight);
        root->addSubview(table);
        // An owner of another type still gets the views, but with no outlet set and no data source
        // or delegate.
        if (auto screen = std::dynamic_pointer_cast<Screen>(owner)) {
            (*screen).*outlet = table;
            table->setDataSource(std::weak_ptr<kit::TableViewDataSource>(screen));
            table->setDelegate(std::weak_ptr<kit::TableViewDelegate>(screen));
        }
        // The root alone is returned and carries the table as its subview; the screen's outlet is
        // weak and would not keep the table alive.
        return kit::Nib::Objects{root};
    });
}

}  // namespace ravo
