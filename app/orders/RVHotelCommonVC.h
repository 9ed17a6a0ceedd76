#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "model/RVTouristList5_3.h"
#include "orders/OrderScreen.h"
#include "sys/NotificationCenter.h"

namespace kit {
class Button;
class TableView;
class View;
}  // namespace kit

namespace ravo {

class RVMyHomeService;

// The signed-in user's frequent travellers, split into a domestic and an outbound list held on
// the service. Opened at the root of a stack's second screen (the "My" page) it manages them:
// tabs, add, edit, swipe to delete. Deeper in a stack (the special-sale order form) it chooses:
// only the list `isGuoNei` names, marks up to the service's `toursOfNum`, and "确定" hands the
// very marked records over by "AddTours".
class RVHotelCommonVC : public OrderScreen, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit RVHotelCommonVC(std::shared_ptr<RVMyHomeService> service);

    static void registerNib();

    std::shared_ptr<RVMyHomeService> service;
    bool isGuoNei = false;
    // The list shown: 0 domestic, 1 outbound.
    std::uint64_t pageIndex = 0;
    // Screens on the stack when the view loaded: more than two chooses.
    long count = 0;
    std::shared_ptr<kit::TableView> tableView;
    std::weak_ptr<kit::View> headerView;
    std::weak_ptr<kit::Button> leftButton;
    std::weak_ptr<kit::Button> rightButton;
    std::weak_ptr<kit::View> bottomView;

    void setIsGuoNei(bool domestic) { isGuoNei = domestic; }
    bool isSelectMode() const { return count > 2; }
    // Lists the user's travellers (offline: the alert, nothing sent).
    void loadData();
    void ChoiceTours();
    void deleteTours(const kit::IndexPath& indexPath);
    // Whether no further traveller may be marked.
    bool checkChooiceNums() const;
    // Whether the record is complete enough to be chosen.
    bool checkInputNull(const RVTouristList5_3& tours) const;
    void ClickInContunyTravelButton();
    void ClickOutContunyTravelButton();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(kit::TableView& tableView,
                                                  const kit::IndexPath& indexPath) override;
    bool canEditRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    void commitEditingStyle(kit::TableView& tableView, kit::TableViewCellEditingStyle style,
                            const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

private:
    // The list the rows show, the one the tabs name and the one being chosen from.
    RVTouristRecords& shownList();
    RVTouristRecords& pageList();
    RVTouristRecords& chosenList();
    // The record of a traveller row of `list`, none past its end.
    static std::shared_ptr<RVTouristList5_3> recordAt(RVTouristRecords& list, int row);
    void listArrived(const std::vector<RVTouristList5_3>& travellers);
    void selectTab(std::uint64_t index);
    void openForm(bool domestic, const std::shared_ptr<RVTouristList5_3>& record);
    void addTraveller();
    void editTraveller(int row);
    void chooseTraveller(int row);
    std::shared_ptr<kit::TableViewCell> addRow(kit::TableView& tableView);

    sys::ObserverToken reloadObserver_;
};

}  // namespace ravo
