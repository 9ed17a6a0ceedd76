#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "home/ListSheetContainer.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/View.h"
#include "sys/NotificationCenter.h"

namespace kit {
class TableView;
}

namespace ravo {

class RVHomeService;

// The filter sheet of the product list: criteria on the left (trip length, price range,
// departure date, then the destination groups the search suggested), their choices on the
// right. Every choice goes into the query at once; the confirm button closes the sheet with
// "dd" for the callback, the backdrop closes it with nothing (the choices stay in the query).
class RVListPagePicker : public kit::View, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    using OnClick = std::function<void(const std::optional<std::string>& message)>;

    // The sheet of the interface file "RVListPagePicker", not yet shown, its container on the
    // application window, listening for "listPagePickertLoadSuccess".
    static std::shared_ptr<RVListPagePicker> initWithService(const std::shared_ptr<RVHomeService>& service);
    static void registerNib();
    explicit RVListPagePicker(const kit::Rect& frame) : kit::View(frame) {}

    std::shared_ptr<RVHomeService> service;
    OnClick onclik;
    bool showState = false;
    std::weak_ptr<kit::TableView> tableViewLeft;
    std::weak_ptr<kit::TableView> tableViewRight;
    std::size_t selectIndex = 0;
    std::vector<std::string> arrayLeft;
    // The texts of each left row's choices, at the left row's position.
    std::vector<std::vector<std::string>> arrRight;

    // Keeps the callback, rebuilds the lists from the query and slides the sheet up.
    void showWithOnClick(OnClick onClick);
    // Slides the sheet away, then calls the callback with the message.
    void hiden(const std::optional<std::string>& message);
    void tap();
    // The confirm button.
    void onclick();
    // The reset button: no trip length, price range, date or keyword.
    void onclickReset();
    void reload();
    void loadData();
    void tableViewReload();
    // Takes the sheet and its container off the window and stops listening.
    void discard();

    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(kit::TableView& tableView,
                                                  const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

    const ListSheetContainer& container() const { return *subView_; }

    static constexpr std::size_t kDateRow = 2;
    static constexpr std::size_t kFirstGroupRow = 3;

private:
    bool isLeft(const kit::TableView& tableView) const { return tableViewLeft.lock().get() == &tableView; }
    std::shared_ptr<kit::TableViewCell> leftCell(kit::TableView& tableView, std::size_t row);
    std::shared_ptr<kit::TableViewCell> rightCell(kit::TableView& tableView, std::size_t row);
    std::shared_ptr<kit::TableViewCell> dateCell(kit::TableView& tableView);
    bool markerShown(std::size_t row) const;
    bool tickShown(std::size_t row) const;

    std::unique_ptr<ListSheetContainer> subView_;
    sys::ObserverToken reloadObserver_;
};

}  // namespace ravo
