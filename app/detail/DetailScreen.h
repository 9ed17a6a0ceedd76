#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "model/RVNoticeModel.h"
#include "model/UserReviewM.h"
#include "parts/RVBaseVC.h"

namespace kit {
class Button;
class Label;
class RefreshView;
class ScrollView;
class TableView;
}  // namespace kit

namespace ravo {

class RVFTCommentCell;
class RVFTXZContentCell;
class RVProductService;
class RVSTHeaderView;
class RVSTmenuView;

// What the group-tour and the free-tour detail screens share: the scene (the table with the
// photo header in its top inset and the menu in its first row, the bottom bar with the call and
// booking buttons), the sticky menu, the review paging, the favourite, share, call and booking
// actions, and the introduction, notice and review tabs of the table. Each screen adds its
// loading chain and its second tab.
//
// At most one review request is under way: a footer pull meanwhile sends nothing and its pull
// view ends at once.
class DetailScreen : public RVBaseVC, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    void setService(const std::shared_ptr<RVProductService>& productService) { service = productService; }
    void setGAStr(const std::string& text) { GAStr = text; }

    // Pushes a product's detail on `from`'s stack: the group tour's screen or the cruise's, on a
    // new product service; the breadcrumb names the way the user came.
    static void open(const std::shared_ptr<kit::ViewController>& from, const std::string& productId, bool groupTour,
                     const std::optional<std::string>& breadcrumb, bool hidesBottomBar = false);

    void loadView() override;
    void viewWillAppear(bool animated) override;

    // The four tabs: 1 introduction, 2 itinerary or package, 3 notices, 4 reviews.
    enum Tab : std::uint64_t { kIntroduction = 1, kSecondTab = 2, kNotices = 3, kReviews = 4 };

    // Loading chain and layout.
    virtual void loadData() = 0;
    void loadTalks();
    virtual void reloadViewHeight() = 0;
    void reloadHeaderView();
    void addFooter(const std::shared_ptr<kit::TableView>& table);
    // Sticky menu, header stretch and relayout for a scroll of the table.
    void reloadMenuView(kit::ScrollView& scrollView);
    double contentOffsetBottom(const kit::ScrollView& scrollView) const;

    // Actions.
    void saveDatas();
    void ClickLeftButton();
    void ClickRightButton();
    void ClickshareButton();

    // Table.
    int numberOfSectionsInTableView(kit::TableView& table) override;
    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;

    std::shared_ptr<RVProductService> service;
    std::shared_ptr<kit::TableView> tableView;
    std::shared_ptr<kit::View> bottomView;
    std::shared_ptr<kit::Button> leftButton;
    std::shared_ptr<kit::Button> rightButton;
    std::shared_ptr<RVSTHeaderView> headerView;
    std::shared_ptr<RVSTmenuView> menuView;
    std::shared_ptr<RVSTmenuView> menuView1;
    std::shared_ptr<kit::Label> lblNoMessage;
    std::uint64_t menuIndex = kIntroduction;
    std::vector<RVNoticeModel> arrWithNotice;
    std::vector<std::string> selectCell;
    std::vector<UserReviewM> arrayTalks;
    std::int32_t currentIndex = 1;
    std::shared_ptr<kit::RefreshView> footer;
    std::weak_ptr<kit::RefreshView> refreshView;

    static constexpr double kBarHeight = 45;
    static constexpr const char* kMenuCellIdentifier = "UITableViewCell222";

protected:
    // "跟团游" or "自由行": sent with the requests and handed to the booking and the panel.
    virtual std::string travelClass() const = 0;
    virtual std::string shareLink() const = 0;
    // The title of the menus' second tab.
    virtual std::string secondTabTitle() const = 0;

    // Shared steps of building the screen: buttons, title, table, menus, lists.
    void buildScreen();
    // Creates the header once and installs the menus' callbacks.
    void reloadViewDatas();
    // What selecting a tab does besides recording it and mirroring the other menu.
    virtual void tabSelected(std::uint64_t tab) = 0;
    // The footer and "暂无点评" for the selected tab.
    void showReviewAids(std::uint64_t tab);
    // Reloads the table for another tab, keeping the offset as far as the new content allows.
    void reloadForTab();
    // The table's frame and the header at its resting height.
    void layoutTableAndHeader();
    void createNoMessageLabel();
    // The detail's photo addresses, in order.
    std::vector<std::string> photoAddresses() const;
    void addShareButton();
    // Called with every review reply, after the page has been handled.
    virtual void reviewReplyHandled(bool succeeded, bool nonEmpty) {}
    // The departure-date screen for `classText`.
    void pushDepartureScreen(const std::string& classText);
    virtual void departureRowSelected() = 0;
    virtual void noticeToggled() {}
    // The header's place when the screen shows again.
    virtual void resetHeader() = 0;

    // The second tab's part of the table.
    virtual int secondTabSections() = 0;
    virtual int secondTabRows(int section) = 0;
    virtual std::shared_ptr<kit::TableViewCell> secondTabCell(kit::TableView& table, const kit::IndexPath& indexPath) = 0;
    virtual double secondTabHeight(const kit::IndexPath& indexPath) = 0;

    std::shared_ptr<kit::TableViewCell> menuCell(kit::TableView& table);
    void recommendationToggled();

    bool talksLoading_ = false;

private:
    std::shared_ptr<kit::TableViewCell> introductionCell(kit::TableView& table, const kit::IndexPath& indexPath);
    double introductionHeight(const kit::IndexPath& indexPath);
    void introductionSelected(const kit::IndexPath& indexPath);
    std::shared_ptr<kit::TableViewCell> noticeCell(kit::TableView& table, const kit::IndexPath& indexPath);
    double noticeBodyHeight(std::size_t notice);
    void noticeSelected(kit::TableView& table, const kit::IndexPath& indexPath);
    std::shared_ptr<kit::TableViewCell> reviewCell(kit::TableView& table, const kit::IndexPath& indexPath);
    bool isNoticeOpen(std::size_t notice) const;
    void favouriteTapped();
    void layoutBottomButtons();

    std::shared_ptr<RVFTXZContentCell> measuringNotice_;
    std::shared_ptr<RVFTCommentCell> measuringReview_;
};

}  // namespace ravo
