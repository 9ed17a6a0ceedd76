#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "model/ProductDetail.h"
#include "model/UserReviewM.h"
#include "parts/RVBaseScrollImage.h"
#include "sale/PageViewVC.h"

namespace kit {
class Button;
class ScrollView;
class TableView;
}  // namespace kit

namespace ravo {

class RVPreferentialVC;
class RVProductDetailService;

// What the generic product detail and the older free-tour detail share: a photo carousel over
// a page that scrolls as a whole, a table of sections (summary with the follow button, special
// price, next departure, reason with its "more" row, itinerary, one row per product tip, the
// first review, and for free tours the hotels and the traffic row), a bottom bar with call and
// book, a share button and a sliding discount panel. Every page opened from here gets the same
// `RVProductDetailService`. A load replaces the photos; closing the panel takes it and its
// backdrop off the window.
class OlderDetailScreen : public PageViewVC, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    // The sections before the tips, in each screen's order.
    enum class Section { Summary, Active, StartTime, Hotel, Reason, Traffic, Itinerary, Tip, Review };

    explicit OlderDetailScreen(std::shared_ptr<RVProductDetailService> service);
    ~OlderDetailScreen() override;

    // Registers a screen's interface file (`name`): page scroller with the table, bottom bar
    // with its two buttons, and the discount panel.
    static void registerScreenNib(const std::string& name);

    std::weak_ptr<kit::View> BottomView;
    std::weak_ptr<kit::ScrollView> scrollView;
    std::weak_ptr<kit::TableView> tableViewProduct;
    std::optional<UserReviewM> userTalk;
    std::shared_ptr<RVProductDetailService> pdservice;
    std::weak_ptr<kit::Button> yudingBtn;
    std::string shareSource;
    std::shared_ptr<kit::View> subView;
    std::shared_ptr<kit::View> PreferentialViewShow;
    std::shared_ptr<RVPreferentialVC> rvPreFerVC;
    std::shared_ptr<RVBaseScrollImage> scrollImage;
    RVBaseScrollImage::Addresses imageList = std::make_shared<std::vector<std::string>>();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Table as tall as its content, page as tall as table and carousel (4-inch screens exactly).
    void reloadDataTableView();
    void ClickshareButton();
    void ClickYudingButton();
    void ClickCallPhoneButton();
    void preMessageShow();
    void tapView();
    // Adds or removes the favourite, through the login gate when nobody is signed in.
    void guanzhuState();
    // Opens the page of one product tip by its "Key": 2 cost, 3 visa, 4 booking notes.
    void pushVC(const nlohmann::json& tip);

    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::View> viewForHeaderInSection(kit::TableView& tableView, int section) override;
    std::optional<double> heightForHeaderInSection(kit::TableView& tableView, int section) override;
    std::optional<double> heightForRowAtIndexPath(kit::TableView& tableView,
                                                  const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

    // Whether the reason is taller than eight lines of 16 points within 300 points.
    static bool needsMoreRow(const ProductDetail& product);

protected:
    // The screen's own sections before the tips.
    virtual const std::vector<Section>& leadingSections() const = 0;
    // Where the closed discount panel waits, off the screen's right edge.
    virtual double panelParkX() = 0;
    // The breadcrumb of a web page the screen opens.
    virtual std::string webBreadcrumb(const std::string& page) const = 0;
    // Events of the variants: a tapped tip row, an opened tip page, the itinerary.
    virtual void tipRowTapped(const nlohmann::json& tip) = 0;
    virtual void tipPageOpened(long key) {}
    virtual void itineraryOpened() {}

    // The detail request of `productId` with the photo widths and the session's user.
    void requestDetail(const std::optional<std::string>& travelClass, std::function<void()> arrived);
    // Offline: the alert, and false.
    bool networkReachable() const;
    void detailFailed();
    void requestDiscounts();
    void showPage();
    void push(const std::shared_ptr<kit::ViewController>& screen);
    void openWebPage(const std::string& address, const std::string& title);

private:
    struct Place {
        Section section = Section::Summary;
        std::size_t tip = 0;
    };
    Place placeOf(int section) const;
    std::vector<const nlohmann::json*> tips() const;
    bool hasReviews() const;
    std::shared_ptr<kit::TableViewCell> moreCell(kit::TableView& tableView);
    void toggleMore(kit::TableView& tableView, const kit::IndexPath& indexPath);
    void openItinerary();
    void closePanel();
};

}  // namespace ravo
