#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "home/ListSheetContainer.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/View.h"
#include "model/RVPreDestination.h"
#include "sys/NotificationCenter.h"

namespace kit {
class TableView;
}

namespace ravo {

class RVHomeService;

// The destination sheet of the product list: destination groups on the left, the selected
// group's entries on the right. Picking an entry writes the group and the entry into the query
// and hands the entry's keyword (the group's name for "不限") to the callback; the backdrop
// closes the sheet with the empty text. It shows the groups the page stored in the service and
// reloads them on "listPageCityListLoadSuccess".
class RVDestinationPicker : public kit::View, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    using OnClick = std::function<void(const std::optional<std::string>& text)>;

    // The sheet of the interface file "RVDestinationPicker", not yet shown, its container on the
    // application window; it shows the stored groups and asks for the class's groups itself.
    static std::shared_ptr<RVDestinationPicker> initWithService(
        const std::shared_ptr<RVHomeService>& service);
    static void registerNib();
    explicit RVDestinationPicker(const kit::Rect& frame) : kit::View(frame) {}

    std::shared_ptr<RVHomeService> service;
    std::vector<RVPreDestination> arrayWithData;
    std::size_t selectIndex = 0;
    std::size_t rightSelectIndex = 0;
    std::weak_ptr<kit::TableView> tableViewLeft;
    std::weak_ptr<kit::TableView> tableViewRight;
    OnClick onclik;
    bool showState = false;

    void showWithOnClick(OnClick onClick);
    // Slides the sheet away, then calls the callback with the text.
    void hideWithStr(const std::optional<std::string>& text);
    void tap();
    // The stored groups again, with the query's group and entry selected.
    void reload();
    // GetDestinationClass for the query's class; its groups replace the shown ones.
    void request();
    // Selects the query's group and entry and copies the entry's keyword into `searchStr`.
    void getHistorySelect();
    // Takes the sheet and its container off the window and stops listening.
    void discard();

    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

    const ListSheetContainer& container() const { return *subView_; }

private:
    bool isLeft(const kit::TableView& tableView) const { return tableViewLeft.lock().get() == &tableView; }
    const RVPreDestination* selectedGroup() const;
    void reloadTables();

    std::unique_ptr<ListSheetContainer> subView_;
    sys::ObserverToken reloadObserver_;
};

}  // namespace ravo
