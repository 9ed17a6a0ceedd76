#pragma once

#include <memory>
#include <optional>

#include "model/Travels.h"
#include "sale/PageViewVC.h"

namespace kit {
class Button;
}

namespace ravo {

class CalendarListView;
class RVProductDetailService;

// "日期选择": the special-sale product's departures on the month price calendar. It opens on the
// month of the first departure, which counts as chosen; a tapped day chooses another. Book leads
// through the login gate to the order form; the choice lives on the shared service.
class RVSSDetailDateVC : public PageViewVC {
public:
    explicit RVSSDetailDateVC(std::shared_ptr<RVProductDetailService> service);
    static std::shared_ptr<RVSSDetailDateVC> initWithService(std::shared_ptr<RVProductDetailService> service);
    static void registerNib();

    std::shared_ptr<CalendarListView> calendarListView;
    std::shared_ptr<RVProductDetailService> productService;
    std::weak_ptr<kit::Button> btnPhone;
    std::weak_ptr<kit::Button> btnBook;
    std::optional<Travels> travels;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void loadData() override;
    void ClickPhoneButton();
    void ClickYudingButton();

private:
    void stepMonth(int step);
    void dayTapped(const std::optional<Travels>& day);
    // Book is on only for a departure with shares left; "剩余份数不足，请电询" says why when not.
    void showChosenDeparture();
    void openOrderForm();
    std::optional<std::vector<Travels>> departures() const;
};

}  // namespace ravo
