/*
 * Declares a table screen that acts as its own data source and delegate and draws its rows from a
 * list of page entries.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/ViewController.h"
#include "shell/ServerAddresses.h"

namespace kit {
class TableView;
}

namespace ravo::shell {

// The gallery's index: one row per page of kit views; a tap pushes the page.
class GalleryMenuController : public kit::ViewController,
                              public kit::TableViewDataSource,
                              public kit::TableViewDelegate {
public:
    explicit GalleryMenuController(ServerAddresses addresses);

    void viewDidLoad() override;

    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

private:
    // What one row shows, and how to create the page behind it.
    struct Entry {
        std::string title;
        std::string detail;
        // Runs on each tap, so every visit starts with a new page and an unopened page costs
        // nothing.
        std::function<std::shared_ptr<kit::ViewController>()> make;
    };

    ServerAddresses addresses_;
    // Filled in the constructor. Rows index it directly, so a later change to its length must be
    // followed by a reload of the table.
    std::vector<Entry> entries_;
    std::shared_ptr<kit::TableView> table_;
};

}  // namespace ravo::shell
