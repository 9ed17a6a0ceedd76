#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "orders/OrderScreen.h"

namespace kit {
class TableView;
}

namespace ravo {

class RVMyHomeService;

// The comment of the service's `order` as the server stored it: the product name, the text in
// quotation marks, the coin-reward line, one row per photo with its description and the scores
// as rows of stars. Read-only; a failed load stays silent.
class RVOrderCommentDetailVC : public OrderScreen,
                               public kit::TableViewDataSource,
                               public kit::TableViewDelegate {
public:
    struct SatisRow {
        std::string Subject;
        long SatisValue = 0;
    };

    explicit RVOrderCommentDetailVC(std::shared_ptr<RVMyHomeService> service);
    ~RVOrderCommentDetailVC() override;

    std::shared_ptr<RVMyHomeService> service;
    std::shared_ptr<kit::TableView> commentTableView;
    // The comment as received (an object), null before.
    std::unique_ptr<nlohmann::json> infoDic;
    std::vector<SatisRow> satisArray;
    double mProductNameHeight = 0;
    double mCommitInfoHeight = 0;
    double mCommitInfoWidth = 0;

    void share();
    void setData();
    // The page's own small bar button: 35 points square, 12 points into its container.
    void setRightButtonWithTitle(const std::string& title, const ImagePtr& image,
                                 const ImagePtr& highlightedImage, const ImagePtr& bgImg,
                                 const ImagePtr& highlightedBgImage, Action action);
    // Back to the order detail below the comment form.
    void bsBackBarClicked() override;
    // The reward line for `photos` photos and its highlighted parts.
    static std::pair<std::string, std::vector<std::string>> rewardLine(std::size_t photos);

    void viewDidLoad() override;

    int numberOfSectionsInTableView(kit::TableView& tableView) override { return 3; }
    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::optional<double> heightForRowAtIndexPath(kit::TableView& tableView,
                                                  const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;

private:
    const nlohmann::json* images() const;
    std::shared_ptr<kit::TableViewCell> commentCell(kit::TableView& table);
    std::shared_ptr<kit::TableViewCell> photoCell(kit::TableView& table, int row);
    std::shared_ptr<kit::TableViewCell> satisCell(kit::TableView& table, int row);
};

}  // namespace ravo
