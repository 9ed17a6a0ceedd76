#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/View.h"

namespace kit {
class Label;
class SwipeGestureRecognizer;
class TableView;
class TapGestureRecognizer;
class ViewController;
}  // namespace kit

namespace ravo {

class RVProductService;

// The discount panel: over a dimmed backdrop, a list slides in from the right with the title
// "    优惠信息" and one row per discount rule of the product. The rules are requested the first
// time the panel opens for a service and kept on it; while a request runs for a service no
// other is sent, and its reply fills the panel shown then. A tap on the backdrop or a swipe to
// the right on the list closes it. Made for one showing; the window holds it while it shows.
class RVYouHuiView : public kit::View, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit RVYouHuiView(const kit::Rect& frame);
    static std::shared_ptr<RVYouHuiView> initWithFrame(const kit::Rect& frame);

    void showInView(const std::shared_ptr<kit::View>& view, const std::shared_ptr<RVProductService>& service,
                    const std::shared_ptr<kit::ViewController>& viewController, const std::string& RavoClassId);
    void handleTapGestures();
    void handleSwipeGestures();
    void loadData();

    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int numberOfRowsInSection(kit::TableView& tableView, int section) override { return 1; }
    std::optional<double> heightForRowAtIndexPath(kit::TableView& tableView,
                                                  const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(kit::TableView& tableView, int section) override { return 0; }
    std::optional<double> heightForFooterInSection(kit::TableView& tableView, int section) override { return 0; }

    std::shared_ptr<kit::View> bgView;
    std::shared_ptr<kit::TapGestureRecognizer> tapGestureRecognizer;
    std::shared_ptr<kit::TableView> tableView;
    std::shared_ptr<kit::SwipeGestureRecognizer> swipeGestureRecognizer;
    std::shared_ptr<kit::Label> titleLabel;
    std::shared_ptr<RVProductService> service;
    std::shared_ptr<kit::ViewController> viewController;
    std::string ravoClassId;

private:
    void build();
    void rulesArrived();
};

}  // namespace ravo
