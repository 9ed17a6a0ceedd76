/*
 * Shows a small form for one shared traveller record in a table of its own. reloadData takes the
 * record and rebuilds the rows; two rows open action sheets that write the choice to that record,
 * and text is stored when a field stops being edited. A field's tag, its row plus one, links it to
 * the member that takes its text. Objects are made with initWithFrame, since the constructor alone
 * leaves the table without data source and delegate.
 */
#include "orders/RVHeaderAddToursView.h"

#include "foundation/ColorHelpers.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/TableView.h"
#include "kit/TextField.h"
#include "model/RVTouristList5_3.h"
#include "orders/RVAddToursCell.h"
#include "orders/RVEditTourCell.h"
#include "parts/RVPhotoActionSheet.h"
#include "sys/NotificationCenter.h"

namespace ravo {

namespace {

// Follows directly on the five labels of dataArr, indexes 0 to 4; this row has no label and is
// handled before dataArr is indexed.
constexpr int kAddRow = 5;

}  // namespace

std::shared_ptr<RVHeaderAddToursView> RVHeaderAddToursView::initWithFrame(const kit::Rect& frame) {
    auto view = std::make_shared<RVHeaderAddToursView>(frame);
    // Set here and not in the constructor, where no shared_ptr owns the view yet and no weak one
    // can be made from it.
    view->tableView->setDataSource(std::weak_ptr<kit::TableViewDataSource>(view));
    view->tableView->setDelegate(std::weak_ptr<kit::TableViewDelegate>(view));
    return view;
}

RVHeaderAddToursView::RVHeaderAddToursView(const kit::Rect& frame)
    : kit::View(frame), dataArr{"姓名", "手机", "类型", "证件类型", "证件号码"} {
    tableView = std::make_shared<kit::TableView>(kit::Rect(0, 0, frame.width(), frame.height()));
    tableView->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    addSubview(tableView);
}

void RVHeaderAddToursView::reloadData(const std::shared_ptr<kit::ViewController>& controller,
                                      const std::shared_ptr<RVTouristList5_3>& record) {
    viewController = controller;
    // Stored before the reload because cellForRowAtIndexPath reads it; the record is shared, not
    // copied, so its other holders see the edits.
    tours = record;
    tableView->setFrame(kit::Rect(0, 0, bounds().width(), bounds().height()));
    tableView->reloadData();
}

std::shared_ptr<kit::TableViewCell> RVHeaderAddToursView::cellForRowAtIndexPath(
    kit::TableView& table, const kit::IndexPath& indexPath) {
    const int row = indexPath.row;
    if (row == kAddRow) {
        auto cell = std::dynamic_pointer_cast<RVAddToursCell>(
            table.dequeueReusableCellWithIdentifier(RVAddToursCell::kNibName));
        if (!cell) cell = RVAddToursCell::create(kit::sharedOf(this));
        cell->setBackgroundColor(ColorRGBWithString("#f5f5f5"));
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        cell->AddToursBlock = [] { sys::NotificationCenter::defaultCenter().post("AddTours5.3"); };
        return cell;
    }
    auto cell =
        std::dynamic_pointer_cast<RVEditTourCell>(table.dequeueReusableCellWithIdentifier("CellIdentity"));
    if (!cell) cell = RVEditTourCell::create(kit::sharedOf(this));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    if (auto label = cell->userNameLabel.lock()) label->setText(dataArr[static_cast<std::size_t>(row)]);
    const bool sheetRow = row == 2 || row == 3;
    if (auto icon = cell->iconImageView.lock()) icon->setHidden(!sheetRow);
    if (auto field = cell->textFiledText.lock()) {
        if (sheetRow) field->setUserInteractionEnabled(false);
        if (row == 1) field->setPlaceholder("");
        field->setDelegate(std::weak_ptr<kit::TextFieldDelegate>(kit::sharedOf(this)));
        // Row 4 gets tag 5, which textFieldDidEndEditing turns into UserPaperID; the two must
        // change together.
        field->setTag(row + 1);
        if (row == 1 || row == 4) field->setKeyboardType(kit::KeyboardType::NumberPad);
    }
    if (tours) cell->setDataSource(*tours, indexPath);
    return cell;
}

void RVHeaderAddToursView::didSelectRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
    if (auto field = textFiledView.lock()) field->resignFirstResponder();
    // The sheet's block keeps this copy of the pointer, so a choice made after reloadData has
    // switched records still goes to the one that was tapped.
    auto record = tours;
    if (!record) return;
    if (indexPath.row == 2) {
        // The block tests the index against the order of the list given to showWithDataList: 0 is
        // 成人, any other index gives 儿童.
        RVPhotoActionSheet::initIndexBlock([record](long index) {
            record->PersonType = index == 0 ? "成人" : "儿童";
        })->showWithDataList({"成人", "儿童"});
    } else if (indexPath.row == 3) {
        RVPhotoActionSheet::initIndexBlock([record](long index) {
            record->Type = index == 0 ? "护照" : "身份证";
        })->showWithDataList({"护照", "身份证"});
    }
}

void RVHeaderAddToursView::textFieldDidBeginEditing(kit::TextField& field) {
    textFiledView = kit::weakOf(&field);
}

void RVHeaderAddToursView::textFieldDidEndEditing(kit::TextField& field) {
    // Text typed while no record is set is dropped.
    if (!tours) return;
    switch (field.tag()) {
        case 1:
            tours->UserName = field.text();
            break;
        case 2:
            tours->UserPhone = field.text();
            break;
        case 5:
            tours->UserPaperID = field.text();
            break;
        default:
            break;
    }
}

}  // namespace ravo
