#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "account/RVAnalyticsPageVC.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "model/RVMyMessage.h"

namespace kit {
class RefreshView;
class TableView;
}  // namespace kit

namespace ravo {

class RVMyHomeService;

// The system messages ("我的消息"), laid out by the interface file "RVSystemMessageVC": the
// user's member messages, 20 a page, with pull-to-refresh paging. Every first page that
// arrives marks the messages read on the server. A message of jump type 3 whose content links
// to "/AppDetail/<id>/<type>" opens that product's group-tour (type 3 or less, or none) or
// free-tour detail screen.
class RVSystemMessageVC : public RVAnalyticsPageVC, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit RVSystemMessageVC(std::shared_ptr<RVMyHomeService> service);
    static void registerNib();

    std::vector<RVMyMessage> arrayWithData;
    // The page to ask for next.
    std::int32_t page = 1;
    std::weak_ptr<kit::TableView> tableViewWithSystemMessage;
    std::shared_ptr<RVMyHomeService> service;
    std::shared_ptr<kit::RefreshView> header;
    std::shared_ptr<kit::RefreshView> footer;
    std::weak_ptr<kit::RefreshView> refreshView;

    // NO loads the first page and replaces the list; YES appends page `page`.
    void loadDataIsLoadMore(bool isLoadMore);

    void viewDidLoad() override;

    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(kit::TableView& tableView,
                                                  const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

    static constexpr double kRowHeight = 56;

private:
    void openLink(const RVMyMessage& message);
};

}  // namespace ravo
