#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "model/Travels.h"
#include "parts/RVBaseVC.h"

namespace kit {
class Button;
class TableView;
class View;
}  // namespace kit

namespace ravo {

class CalendarListView;
class RVProductDetailService;

// The step between a product's detail screen and the agency's booking pages: the product's
// departures in a month price calendar, the numbers of adults and children, a call button, and
// the reserve button that checks the choice and the sign-in, builds the web order address and
// pushes the web product host.
class RVStartFlightVC : public RVBaseVC, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit RVStartFlightVC(std::shared_ptr<RVProductDetailService> service);

    // The layout resource "RVStartFlightVC": the table over a bottom bar holding the reserve and
    // call buttons.
    static void registerNib();

    std::shared_ptr<RVProductDetailService> productService;
    std::shared_ptr<CalendarListView> calendarListView;
    // The current departure: its prices show in the traveller rows.
    std::optional<Travels> travels;
    std::weak_ptr<kit::TableView> tableView;
    std::weak_ptr<kit::View> ButtomView;
    std::weak_ptr<kit::Button> yudingBtn;
    std::shared_ptr<kit::Button> phoneButton;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void ClickReserveButton();
    void ClickCallButton();
    void ClicBackButton();
    // Loads the departure calendar; also the retry of the failure overlay.
    void loadData();
    // Scrolls the table one table height down, bringing the traveller rows up.
    void scrollTableView();

    int numberOfSectionsInTableView(kit::TableView& table) override { return 3; }
    int numberOfRowsInSection(kit::TableView& table, int section) override { return 1; }
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(kit::TableView& table, const kit::IndexPath& indexPath) override;

    // The web order address of the current choice: the group tour's cookie hand-off page holding
    // its "touch_one" form, or the free tour's order page.
    std::string orderAddress() const;

    static constexpr double kCalendarHeight = 370;

private:
    void layOutButtons();
    void stepMonth(int delta);
    void dayTapped(const std::optional<Travels>& departure);
    void loaded(const struct TravelLine& line);
    void openOrderPage();
    void reloadTable();
    bool isGroupTour() const;
};

}  // namespace ravo
