#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/MyRavoListCell.h"
#include "kit/NavigationControllerDelegate.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/ViewController.h"
#include "sys/NotificationCenter.h"

namespace kit {
class Label;
class TableView;
class View;
}  // namespace kit

namespace ravo {

class RVBaseImageView;
class RVBaseVC;
class RVMyHomeService;

// The "My" page, root of the fifth tab (not a base screen; its navigation bar stays hidden).
// Its header shows a login button while nobody is signed in, else the user's photo, name,
// level and coins with the counts of unpaid and uncommented orders; below it a fixed menu of
// eight rows opens the account screens, through the login gate where they need a user and
// after a network test where they need the server. It refreshes the user's record each time it
// is shown and hands its own account service to most screens it opens.
class RVMyHomeVC : public kit::ViewController,
                   public kit::TableViewDataSource,
                   public kit::TableViewDelegate,
                   public kit::NavigationControllerDelegate {
public:
    RVMyHomeVC();

    // The interface file "RVMyHomeVC": a scroll view holding the header and the menu.
    static void registerNib();

    std::vector<std::vector<MyHomeMenuRow>> dataArr;
    // Full-screen backdrop put into the window under the tab bar while the page shows.
    std::shared_ptr<kit::View> bgView;
    std::weak_ptr<kit::Label> lblLevel;
    std::weak_ptr<RVBaseImageView> imageWithPhoto;
    std::weak_ptr<kit::Label> lblNickName;
    std::weak_ptr<kit::Label> lblCoin;
    std::weak_ptr<kit::TableView> tableviewWithRavo;
    std::weak_ptr<kit::View> loginView;
    std::weak_ptr<kit::View> userInfoView;
    std::weak_ptr<kit::Label> lblNoPayNum;
    std::weak_ptr<kit::Label> lblNoEvaluate;
    std::weak_ptr<kit::View> viewLine1;
    std::weak_ptr<kit::View> viewLine2;
    std::weak_ptr<kit::View> viewContainer1;
    std::weak_ptr<kit::View> viewContainer2;
    std::shared_ptr<RVMyHomeService> service;
    std::string GAStr;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Header actions.
    void onclickLogin();
    void onclickPendingPayment();
    void onclickPendingEvaluation();
    void onclickPromise();
    void tapUserInfo();
    // Shows the signed-out header ("otherLogin", which nothing posts).
    void otherLogin();
    // The signed-in header from the session as it is now.
    void setUserInfos();
    void loadArrData();

    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(kit::TableView& tableView,
                                                  const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::View> viewForHeaderInSection(kit::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

    static constexpr const char* kCellIdentifier = "DisplayCellID";

private:
    void layoutHeader();
    void showSignedOutHeader();
    void openMenuRow(int section, int row);
    void openOrders(std::uint64_t orderState, const std::string& crumb);
    // Pushes `screen` without the tab bar, giving it the breadcrumb when there is one.
    void push(const std::shared_ptr<RVBaseVC>& screen, const std::optional<std::string>& crumb);

    sys::ObserverToken otherLoginObserver_;
    sys::ObserverToken logoffObserver_;
};

}  // namespace ravo
