#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/TextStyle.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/TextFieldDelegate.h"
#include "orders/OrderScreen.h"

namespace kit {
class TableView;
class TextField;
}  // namespace kit

namespace ravo {

class RVDataPickerView;
class RVMyHomeService;
struct RVTouristList5_3;

// Adds a frequent traveller, or changes the one in the service's `tours` (the very record of
// the list), on the domestic or the outbound list: one labelled row per field, wheels for the
// person type, sex, document and dates, the document checks, then TouristUpdate; after a save
// "ReloadToursList" and back to the list. One save at a time.
class RVAddNewHotelVC : public OrderScreen,
                        public kit::TableViewDataSource,
                        public kit::TableViewDelegate,
                        public kit::TextFieldDelegate {
public:
    explicit RVAddNewHotelVC(std::shared_ptr<RVMyHomeService> service);

    static void registerNib();

    bool IsGuoNei = false;
    bool IsUpdate = false;
    std::shared_ptr<RVMyHomeService> service;
    std::shared_ptr<RVTouristList5_3> tours;
    // The row labels, in row order.
    std::vector<std::string> dataArr;
    std::shared_ptr<RVDataPickerView> pickerView;
    std::weak_ptr<kit::TextField> textFiledView;
    std::weak_ptr<kit::TableView> tableView;
    // A save is on its way.
    bool isSaving = false;

    void SaveTours();
    // Whether the traveller may be saved; otherwise its alert is up.
    bool checkInput();
    void initLoadTour();
    void initDataList();
    // The document code of a document wheel row.
    std::string getUserPaper(std::uint64_t row) const;
    // The wheel row of the record's document (YES) or person type (NO).
    std::uint64_t pickerViewSelectIndex(bool paper) const;
    void loactionChange(long tag);
    void tap();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

    void textFieldDidBeginEditing(kit::TextField& field) override;
    bool shouldChangeCharactersInRange(kit::TextField& field, gfx::Range range,
                                       const std::string& replacement) override;
    void textFieldDidEndEditing(kit::TextField& field) override;
    bool textFieldShouldReturn(kit::TextField& field) override;

private:
    void showWheel(const std::vector<std::string>& list, std::uint64_t selected,
                   std::function<void(const std::string&, std::uint64_t)> chosen);
    void showDateWheel(bool latestToday, std::function<void(const std::string&)> chosen);
    void reloadTable();
    bool showsBirthday() const;
    void saved();
    void checkSaved();
    bool isThisTraveller(const RVTouristList5_3& traveller) const;
    // Once no field of the form holds the keyboard, the table goes back to where it stood.
    void restoreOffsetIfDone();

    // Where the table stood before a field scrolled it; none while nothing is scrolled.
    std::optional<kit::Point> offsetBeforeEditing_;

    // A save had no readable answer and the list read after it none either: the next tap reads
    // the list again before it saves.
    bool saveUnresolved_ = false;
};

}  // namespace ravo
