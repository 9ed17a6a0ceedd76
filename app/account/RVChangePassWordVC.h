#pragma once

#include <array>
#include <memory>

#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "parts/RVBaseVC.h"

namespace kit {
class TableView;
}

namespace ravo {

class RVChangePasswrodCel;
class RVMyHomeService;

// The password change of a signed-in user: the old password, the new one and the new one again.
// A change that succeeds signs the user out in memory, stores the new password with the automatic
// login switched on, and asks for a new login; that login's success returns to the settings.
class RVChangePassWordVC : public RVBaseVC, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit RVChangePassWordVC(std::shared_ptr<RVMyHomeService> service);

    // The interface file "RVChangePassWordVC": the table of the three rows.
    static void registerNib();

    std::shared_ptr<RVMyHomeService> service;
    std::weak_ptr<kit::TableView> myTableView;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Checks the three texts in order (the first failure is shown, nothing is sent), then sends.
    void onclickSubmit();

    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

private:
    void changed(const std::string& newPassword);

    // The rows are made once, so the typed texts stay with their fields.
    std::array<std::shared_ptr<RVChangePasswrodCel>, 3> rows_;
};

}  // namespace ravo
