#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "sale/PageViewVC.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"

namespace kit {
class RefreshView;
class TableView;
}  // namespace kit

namespace ravo {

class RVProductDetailService;
struct UserReviewM;

// The reviews of one product, 20 to a page: pulling down reloads the first page, pulling up
// appends the next. The list lives on the service. One page request at a time: a pull while
// one is out ends at once and moves no page. A retry after a failed page above 2 asks that
// page again; page 2's retry asks page 1.
class RVUserReviewVC : public PageViewVC, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit RVUserReviewVC(std::shared_ptr<RVProductDetailService> service);
    static std::shared_ptr<RVUserReviewVC> initWithServiceForReview(std::shared_ptr<RVProductDetailService> service);
    static void registerNib();

    std::weak_ptr<kit::TableView> userReviewTabView;
    std::shared_ptr<RVProductDetailService> productService;
    std::int64_t nCurrentPage = 1;
    std::shared_ptr<kit::RefreshView> header;
    std::shared_ptr<kit::RefreshView> footer;
    std::shared_ptr<kit::RefreshView> refreshView;

    void viewDidLoad() override;

    // Asks for page `nCurrentPage`.
    void loadData() override;
    void addHeader(const std::shared_ptr<kit::TableView>& table);
    void addFooter(const std::shared_ptr<kit::TableView>& table);
    void initWithUI();
    // The hidden "暂无任何评论" label (tag 99).
    void messageNull();

    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(kit::TableView& tableView,
                                                  const kit::IndexPath& indexPath) override;

private:
    // A pull while a page is out ends at once: false. Otherwise it becomes the pull under way.
    bool takePull(kit::RefreshView& pulled);
    // Sends the page request; false when offline (nothing sent).
    bool sendPage();
    void pageArrived(const std::vector<UserReviewM>& reviews);
    void pageFailed();
    void endPull();

    bool loading_ = false;
};

}  // namespace ravo
