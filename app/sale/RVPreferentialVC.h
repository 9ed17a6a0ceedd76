#pragma once

#include <memory>

#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/View.h"

namespace kit {
class TableView;
}

namespace ravo {

class RVProductDetailService;

// The discount list inside a detail screen's discount panel (a view, despite its name): one
// `PreferentailCell` per rule the service holds, in reply order. It sends no request.
class RVPreferentialVC : public kit::View, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    RVPreferentialVC(const kit::Rect& frame, std::shared_ptr<RVProductDetailService> service);
    static std::shared_ptr<RVPreferentialVC> initWithFrame(const kit::Rect& frame,
                                                           std::shared_ptr<RVProductDetailService> service);

    std::shared_ptr<kit::TableView> preferTableView;
    std::shared_ptr<RVProductDetailService> productService;

    void loadData() {}

    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(kit::TableView& tableView,
                                                  const kit::IndexPath& indexPath) override;
};

}  // namespace ravo
