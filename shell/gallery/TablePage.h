#pragma once

#include <memory>

#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/ViewController.h"

namespace kit {
class RefreshHeaderView;
class TableView;
}  // namespace kit

namespace ravo::shell {

// A long grouped list (three sections of ports, two hundred rows: only the rows in view have
// cells) with a pull-down refresh that ends a second later on the clock; a tap on a row shows
// its name in a toast.
class TablePage : public kit::ViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    TablePage();

    void viewDidLoad() override;

    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::optional<std::string> titleForHeaderInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

    static constexpr double kRefreshSeconds = 1;

private:
    std::string rowTitle(const kit::IndexPath& indexPath) const;

    std::shared_ptr<kit::TableView> table_;
    std::shared_ptr<kit::RefreshHeaderView> refresh_;
    int refreshes_ = 0;
};

}  // namespace ravo::shell
