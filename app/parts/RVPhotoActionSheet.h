#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/View.h"

namespace kit {
class Button;
class TableView;
}  // namespace kit

namespace ravo {

// The app's action sheet: a list of titles, 50 points a row, slides up from the bottom edge
// with a "取消" bar under it, over a dimmed backdrop on the app's window. Choosing a title
// reports its position (from 0) through the block, then the sheet slides away; the cancel
// button and a tap on the dimmed area above the list only hide it. The list is at most half
// the screen high (it scrolls beyond). Made for one show; the window holds it while it shows.
class RVPhotoActionSheet : public kit::View, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    using IndexBlock = std::function<void(long index)>;

    // A new sheet, in no window yet; the block may be empty.
    static std::shared_ptr<RVPhotoActionSheet> initIndexBlock(IndexBlock block);
    explicit RVPhotoActionSheet(IndexBlock block);

    void showWithDataList(const std::vector<std::string>& titles);
    // Hides without a callback.
    void hideInView();
    void tapView() { hideInView(); }
    void ClickCancelButton() { hideInView(); }

    // One title per section, each of one row.
    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int numberOfRowsInSection(kit::TableView& tableView, int section) override { return 1; }
    std::optional<double> heightForRowAtIndexPath(kit::TableView& tableView,
                                                  const kit::IndexPath& indexPath) override {
        return kRowHeight;
    }
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

    IndexBlock buttonIndexBlock;
    std::shared_ptr<kit::TableView> tableView;
    std::shared_ptr<kit::View> bgView;
    // The clear layer under the list and the bar; it takes the taps outside them.
    std::shared_ptr<kit::View> bottomView;
    std::vector<std::string> dataList;
    std::shared_ptr<kit::View> bottomBgView;
    std::shared_ptr<kit::Button> cancelButton;

    static constexpr double kRowHeight = 50;
    static constexpr double kBarHeight = 60;

private:
    void wire();
};

}  // namespace ravo
