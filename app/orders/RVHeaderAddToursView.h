#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/TextFieldDelegate.h"
#include "kit/View.h"

namespace kit {
class TableView;
class TextField;
class ViewController;
}  // namespace kit

namespace ravo {

struct RVTouristList5_3;

// An inline entry of one traveller record inside a table: five entry rows (name, phone, person
// type, document type, document number) and an add row that posts "AddTours5.3". What is typed
// and picked goes straight into the record. No screen places it.
class RVHeaderAddToursView : public kit::View,
                             public kit::TableViewDataSource,
                             public kit::TableViewDelegate,
                             public kit::TextFieldDelegate {
public:
    static std::shared_ptr<RVHeaderAddToursView> initWithFrame(const kit::Rect& frame);
    explicit RVHeaderAddToursView(const kit::Rect& frame);

    std::shared_ptr<kit::TableView> tableView;
    std::vector<std::string> dataArr;
    std::shared_ptr<kit::ViewController> viewController;
    std::shared_ptr<RVTouristList5_3> tours;
    std::weak_ptr<kit::TextField> textFiledView;

    void reloadData(const std::shared_ptr<kit::ViewController>& controller,
                    const std::shared_ptr<RVTouristList5_3>& record);

    int numberOfRowsInSection(kit::TableView& tableView, int section) override { return 6; }
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    void textFieldDidBeginEditing(kit::TextField& field) override;
    void textFieldDidEndEditing(kit::TextField& field) override;
};

}  // namespace ravo
