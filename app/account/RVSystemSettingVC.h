#pragma once

#include <array>
#include <memory>
#include <string>

#include "kit/AlertViewDelegate.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "parts/RVBaseVC.h"

namespace kit {
class Button;
class TableView;
}  // namespace kit

namespace ravo {

class RVMyHomeService;

// The settings: rating and the about page for anybody; the account name, the password change and
// sign-out for a signed-in user ("signed in": a user id of at least one character).
class RVSystemSettingVC : public RVBaseVC,
                          public kit::TableViewDataSource,
                          public kit::TableViewDelegate,
                          public kit::AlertViewDelegate {
public:
    explicit RVSystemSettingVC(std::shared_ptr<RVMyHomeService> service);

    // The interface file "RVSystemSettingVC": the settings list.
    static void registerNib();

    std::shared_ptr<RVMyHomeService> service;
    std::weak_ptr<kit::TableView> tableViewSystem;
    const std::array<std::string, 2> arrayWithData = {"给Ravo评分", "关于Ravo"};
    std::shared_ptr<kit::Button> buttonExit;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void pushToAppStore();
    void pushToAboutRavo();
    void pushToChangePasswd();
    // Asks "确定退出登录么" before signing out.
    void onclickExit();
    void clickedButtonAtIndex(kit::AlertView& alertView, int buttonIndex) override;

    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int numberOfRowsInSection(kit::TableView& tableView, int section) override { return 2; }
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

private:
    static bool signedIn();
    void signOut();
};

}  // namespace ravo
