// The traveller rows: the form's row cell set-ups and the inline traveller entry.
#include <string>
#include <vector>

#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/TableView.h"
#include "kit/TextField.h"
#include "kit/ViewController.h"
#include "kit/Window.h"
#include "model/RVTouristList5_3.h"
#include "orders/OrderScenes.h"
#include "orders/RVAddToursCell.h"
#include "orders/RVEditTourCell.h"
#include "orders/RVHeaderAddToursView.h"
#include "parts/RVPhotoActionSheet.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"
#include "sys/NotificationCenter.h"

namespace ravo::test {
namespace {

struct Look {
    std::string text;
    std::string placeholder;
    bool numberPad;
    bool typing;
    bool button;
    bool icon;
    bool operator==(const Look&) const = default;
};

RVTouristList5_3 record() {
    RVTouristList5_3 tours;
    tours.UserName = "name";
    tours.PersonType = "成人";
    tours.UserSex = "男";
    tours.UserNational = "中国";
    tours.Type = "护照";
    tours.UserPaperID = "E1";
    tours.UserPaperUseTime = "2030-01-01";
    tours.UserPhone = "13800138000";
    tours.UserBirthTime = "1990-01-01";
    return tours;
}

Look lookOf(RVEditTourCell& cell) {
    auto field = cell.textFiledText.lock();
    return {field->text(),
            field->placeholder(),
            field->keyboardType() == kit::KeyboardType::NumberPad,
            field->isUserInteractionEnabled(),
            !cell.nameInfoButton.lock()->isHidden(),
            !cell.iconImageView.lock()->isHidden()};
}

class TravellerRowsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        registerOrderScenes();
    }
};

TEST_F(TravellerRowsTest, EachListSetsItsRowsUp) {
    // Cells as newly loaded: no placeholder, the default keyboard, the icon shown.
    const std::vector<Look> outbound = {
        {"name", "输入姓名", false, true, true, false}, {"成人", "", false, false, false, true},
        {"男", "", false, false, false, true},          {"中国", "", false, true, false, false},
        {"护照", "", false, false, false, true},        {"E1", "可稍候再填写", false, true, false, false},
        {"2030-01-01", "", false, false, false, true},  {"13800138000", "必填", true, true, false, false},
        {"1990-01-01", "请输入生日", false, false, false, true},
    };
    const std::vector<Look> domestic = {
        {"name", "输入姓名", false, true, true, false},
        {"成人", "", false, false, false, true},
        {"男", "", false, false, false, true},
        {"护照", "", false, false, false, true},
        {"E1", "必填", false, true, false, false},
        {"13800138000", "联系电话", true, true, false, false},
        {"1990-01-01", "请输入生日", false, false, false, true},
    };
    const RVTouristList5_3 tours = record();
    for (int row = 0; row < static_cast<int>(outbound.size()); ++row) {
        auto cell = RVEditTourCell::create();
        cell->setDataSource(tours, {0, row});
        EXPECT_EQ(lookOf(*cell), outbound[static_cast<std::size_t>(row)]) << "outbound row " << row;
    }
    for (int row = 0; row < static_cast<int>(domestic.size()); ++row) {
        auto cell = RVEditTourCell::create();
        cell->setDataSourceTwo(tours, {0, row});
        EXPECT_EQ(lookOf(*cell), domestic[static_cast<std::size_t>(row)]) << "domestic row " << row;
    }
}

TEST_F(TravellerRowsTest, ASetUpLeavesWhatItsLineDoesNotName) {
    auto cell = RVEditTourCell::create();
    auto field = cell->textFiledText.lock();
    field->setPlaceholder("earlier");
    field->setKeyboardType(kit::KeyboardType::NumberPad);
    cell->setDataSource(record(), {0, 1});
    EXPECT_EQ(field->placeholder(), "earlier");
    EXPECT_EQ(field->keyboardType(), kit::KeyboardType::NumberPad);
    // The form gives a reused cell its loaded look back first.
    cell->restoreLoadedLook();
    EXPECT_EQ(field->placeholder(), "");
    EXPECT_EQ(field->keyboardType(), kit::KeyboardType::Default);
    // Without a block the name-rules button does nothing.
    cell->ClickDetailInfoButtonAction();
    int opened = 0;
    cell->ClickDetailInfoButton = [&] { ++opened; };
    cell->ClickDetailInfoButtonAction();
    EXPECT_EQ(opened, 1);
}

TEST_F(TravellerRowsTest, TheEntryViewWritesIntoItsRecord) {
    show(std::make_shared<kit::ViewController>());
    auto entry = RVHeaderAddToursView::initWithFrame(kit::Rect(0, 0, 375, 300));
    window()->addSubview(entry);
    auto tours = std::make_shared<RVTouristList5_3>();
    entry->reloadData(nullptr, tours);
    settle();
    ASSERT_EQ(entry->tableView->numberOfRowsInSection(0), 6);
    auto fieldAt = [&](int row) {
        auto cell =
            std::dynamic_pointer_cast<RVEditTourCell>(entry->tableView->cellForRowAtIndexPath({0, row}));
        return cell ? cell->textFiledText.lock() : nullptr;
    };
    struct Case {
        int row;
        const char* typed;
    };
    for (const Case c : {Case{0, "王五"}, Case{1, "13900000000"}, Case{3, "中国"}, Case{4, "E9"}}) {
        auto field = fieldAt(c.row);
        ASSERT_TRUE(field);
        field->setText(c.typed);
        entry->textFieldDidEndEditing(*field);
    }
    EXPECT_EQ(tours->UserName, "王五");
    EXPECT_EQ(tours->UserPhone, "13900000000");
    EXPECT_FALSE(tours->UserNational);  // the row tagged 4 writes nothing
    EXPECT_EQ(tours->UserPaperID, "E9");
    EXPECT_EQ(fieldAt(1)->keyboardType(), kit::KeyboardType::NumberPad);

    // The sheets set texts, not codes, and nothing is shown again until a reload.
    entry->didSelectRowAtIndexPath(*entry->tableView, {0, 2});
    advance(0.5);
    settle();
    ASSERT_TRUE(ui::tapText("儿童"));
    advance(0.5);
    EXPECT_EQ(tours->PersonType, "儿童");
    entry->didSelectRowAtIndexPath(*entry->tableView, {0, 3});
    advance(0.5);
    settle();
    ASSERT_TRUE(ui::tapText("身份证"));
    advance(0.5);
    EXPECT_EQ(tours->Type, "身份证");
    EXPECT_FALSE(tours->UserPaper);

    int posted = 0;
    auto token = sys::NotificationCenter::defaultCenter().addObserver(
        nullptr, "AddTours5.3", [&](const sys::Notification&) { ++posted; });
    auto add = std::dynamic_pointer_cast<RVAddToursCell>(entry->tableView->cellForRowAtIndexPath({0, 5}));
    ASSERT_TRUE(add);
    add->ClickAddToursButton();
    EXPECT_EQ(posted, 1);
}

}  // namespace
}  // namespace ravo::test
