#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "home/ListSheetContainer.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/View.h"

namespace kit {
class TableView;
}

namespace ravo {

class RVHomeService;

// The sort sheet of the product list: five sort orders over a dimmed backdrop. A tap on an
// order writes its code into the query's `orderBy`, closes the sheet and hands the row to the
// callback; a tap on the backdrop closes it and hands over nothing.
class RVListPageSortPicker : public kit::View,
                             public kit::TableViewDataSource,
                             public kit::TableViewDelegate {
public:
    using OnClick = std::function<void(std::optional<long> row)>;

    // The sheet of the interface file "RVListPageSortPicker", not yet shown, its container on
    // the application window.
    static std::shared_ptr<RVListPageSortPicker> initWithService(
        const std::shared_ptr<RVHomeService>& service);
    static void registerNib();
    explicit RVListPageSortPicker(const kit::Rect& frame) : kit::View(frame) {}

    std::shared_ptr<RVHomeService> service;
    OnClick onclik;
    bool showState = false;
    std::weak_ptr<kit::TableView> myTableView;
    const std::vector<std::string> arrWithData = {"按推荐热门排序", "价格从低到高", "价格从高到低",
                                                  "销量从高到低", "销量从低到高"};

    // Keeps the callback (replacing an earlier one) and slides the sheet up.
    void showWithOnClick(OnClick onClick);
    // Slides the sheet away, then calls the callback with the message.
    void hideWithMessage(std::optional<long> message);
    void tap();
    // The sort code of a row: 1, 2, 5, 3, 6; 0 for any other row.
    static int formatWithNum(long row);
    // Takes the sheet and its container off the window; the owner calls it when it lets go.
    void discard();

    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(kit::TableView& tableView,
                                                  const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

    const ListSheetContainer& container() const { return *subView_; }

private:
    std::unique_ptr<ListSheetContainer> subView_;
};

}  // namespace ravo
