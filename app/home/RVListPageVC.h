#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "model/RVCity.h"
#include "model/RVProductDetailList.h"
#include "parts/RVBaseVC.h"

namespace kit {
class Button;
class ImageView;
class Label;
class RefreshView;
class ScrollView;
class SegmentedControl;
class TableView;
class View;
}  // namespace kit

namespace ravo {

class RVDestinationPicker;
class RVHomeService;
class RVListPagePicker;
class RVListPageSortPicker;

// The product list: the products of the service's query in three tabs ("全部", "跟团游", "自由行"),
// one table each on a horizontal pager, with pull-down reload and pull-up paging. The bottom bar
// opens the destination, filter and sort sheets, which edit the query; the bar button "比价"
// compares prices across departure cities (outbound lists). A tapped row opens the detail
// screen its travel class selects.
//
// Each request ends the pull view that started it, so overlapping pulls all end. A search's
// loading overlay goes with the group-tour first page, or with the reply of the request that
// showed it when no such page is under way (a pull of the all tab). The sheets leave the window,
// and stop listening, when the page goes.
class RVListPageVC : public RVBaseVC, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit RVListPageVC(std::shared_ptr<RVHomeService> service);
    ~RVListPageVC() override;

    // The page's interface file "RVListPageVC": pager, bottom bar with its buttons, arrows and
    // separators.
    static void registerNib();

    std::shared_ptr<RVHomeService> service;

    // Outlets of the interface file.
    std::weak_ptr<kit::ScrollView> myScrollView;
    std::weak_ptr<kit::View> viewWIthFooter;
    std::weak_ptr<kit::Button> btnAll;
    std::weak_ptr<kit::Button> btnSearch;
    std::weak_ptr<kit::Button> btnPrice;
    std::weak_ptr<kit::ImageView> imageAll;
    std::weak_ptr<kit::ImageView> imageSearch;
    std::weak_ptr<kit::ImageView> imagePrice;
    std::weak_ptr<kit::View> line1;
    std::weak_ptr<kit::View> line2;

    std::shared_ptr<kit::TableView> tableViewAll;
    std::shared_ptr<kit::TableView> tableViewGroupTourist;
    std::shared_ptr<kit::TableView> tableViewBicycleTourism;
    std::vector<RVProductDetailList> arrayWithAll;
    std::vector<RVProductDetailList> arrayWithGroupTourist;
    std::vector<RVProductDetailList> arrayWithBicycleTourism;
    // StartIndex of each tab's next page.
    std::int32_t pageAll = 0;
    std::int32_t pageGroupTourist = 0;
    std::int32_t pageBicycleTourism = 0;
    std::shared_ptr<kit::SegmentedControl> segmentType;
    std::shared_ptr<kit::Label> lblTitle;
    std::optional<RVCity> startCity;
    bool isNationwide = false;
    bool isReset = false;
    // The pull view that started the request being sent; the request ends it.
    std::weak_ptr<kit::RefreshView> refreshView;
    std::shared_ptr<kit::RefreshView> header;
    std::shared_ptr<kit::RefreshView> footer;
    std::shared_ptr<RVDestinationPicker> destinationPicker;
    std::shared_ptr<RVListPagePicker> listPagePicker;
    std::shared_ptr<RVListPageSortPicker> listSortPicker;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // The product request of the table's tab: the first page, or the next one.
    void loadDataIsLoadMore(bool isLoadMore, kit::TableView& tableView);
    // First pages of the all, free-tour and group-tour tabs.
    void refresh();
    void requestCityList();
    void searchExtension();
    // SearchContent of the product request.
    std::string getDestination() const;
    // The destination shown in the title: the group for "全部", else the destination.
    std::string getDetinationStr() const;
    void isShowTopBarWithIsAllShow(bool isAllShow);
    void segmentedControlChangedValue();
    void addHeader(const std::shared_ptr<kit::TableView>& tableView);
    void addFooter(const std::shared_ptr<kit::TableView>& tableView);

    // Title, bottom bar and price comparison.
    void setTitleTextView();
    void setDetination();
    void creatRightBtn();
    // The page's own bar button: a 35-point button in a container of its size.
    void setRightButtonWithTitle(const std::string& title, const ImagePtr& image,
                                 const ImagePtr& highlightedImage, const ImagePtr& bgImg,
                                 const ImagePtr& highlightedBgImage, Action action);
    void tapRight();
    void showVuRev();
    void onclickFootBar(const kit::Button& button);

    // Tables and pager.
    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(kit::TableView& tableView,
                                                  const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;

    static constexpr double kRowHeight = 96;
    static constexpr double kTopInset = 64;
    static constexpr double kSegmentHeight = 44;

private:
    enum class Tab { All = 0, GroupTour = 1, FreeTour = 2 };
    struct TabState {
        std::shared_ptr<kit::TableView>& table;
        std::vector<RVProductDetailList>& rows;
        std::int32_t& page;
    };
    Tab tabOf(const kit::TableView& tableView) const;
    TabState tab(Tab which);
    std::shared_ptr<kit::TableView> makeTable(double x);
    void layoutPager(double top, double widthInPages);
    void firstPageArrived(Tab which, const std::vector<RVProductDetailList>& rows);
    void nextPageArrived(Tab which, const std::vector<RVProductDetailList>& rows);
    void buildSheets();
    void buildTabControl();
    void layoutBottomBar();
    void setFootButton(const std::weak_ptr<kit::Button>& button, const std::weak_ptr<kit::ImageView>& arrow,
                       const char* arrowName, bool open);
    void destinationChosen(const std::optional<std::string>& text);
    void filterClosed(const std::optional<std::string>& message);
    void sortClosed(std::optional<long> row);
    void openDetail(const RVProductDetailList& product);
    // The retry view's action: the first pages of all three tabs, and the search extension
    // when it failed.
    void retryFirstLoad();
    // The no-data label, unless the retry view stands for a failed first page.
    void showNoData();

    int groupFirstPagesInFlight_ = 0;
    // The all tab's first page failed and its retry view shows: the other tabs' replies leave
    // the all table and the no-data label hidden under it.
    bool allFailed_ = false;
    // The last search-extension request failed: the filter sheet has no classes to show.
    bool extensionOwed_ = false;
};

}  // namespace ravo
