// The frequent-traveller form: its rows, wheels, typing, checks and the save.
#include <algorithm>
#include <string>
#include <vector>

#include "TravellersTest.h"
#include "api/RVMyHomeService.h"
#include "foundation/DateTexts.h"
#include "kit/AlertView.h"
#include "kit/Button.h"
#include "kit/KeyboardManager.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/PickerView.h"
#include "kit/TableView.h"
#include "kit/TextField.h"
#include "kit/Toast.h"
#include "orders/RVAddNewHotelVC.h"
#include "orders/RVEditTourCell.h"
#include "orders/RVHotelCommonVC.h"
#include "orders/RVToursNameInfoVC.h"
#include "parts/RVDataPickerView.h"
#include "support/UiDriver.h"
#include "sys/Clock.h"
#include "sys/DateFormatter.h"

namespace ravo::test {
namespace {

using nlohmann::json;

// Runs the traveller form as a person would and checks the record it fills, the requests it sends
// and the screen left on top. openNew reaches the form through row 0 of a managed list, typeInto
// and pick change rows, and save presses the form's save and returns the alert text. What the form
// holds lives in `tours`, a record that can be shared with the list behind it, so edits are
// visible there without a save. Row numbers depend on the tab: the document number is row 4 on a
// domestic form and row 5 on an outbound one. The fixture server keeps saved travellers between
// the rounds of one test, so looping tests need distinct data.
class TravellerFormTest : public TravellersTest {
protected:
    // A new traveller's form on the domestic or outbound tab of a managed list.
    std::shared_ptr<RVAddNewHotelVC> openNew(bool domestic) {
        // The managed list opens on the domestic tab, so only an outbound form needs the switch.
        // It must come before the tap, because the form takes its kind from the tab in view.
        auto list = openManage();
        if (!domestic) list->ClickOutContunyTravelButton();
        tapRow(*list, 0);
        return form();
    }
    // Gives null when the row has no cell or one of another type, so callers assert before using
    // it.
    std::shared_ptr<RVEditTourCell> row(RVAddNewHotelVC& screen, int index) {
        return std::dynamic_pointer_cast<RVEditTourCell>(cellAt(*screen.tableView.lock(), 0, index));
    }
    std::shared_ptr<kit::TextField> field(RVAddNewHotelVC& screen, int index) {
        auto cell = row(screen, index);
        return cell ? cell->textFiledText.lock() : nullptr;
    }
    // Types into a row's field and ends the edit, as a person does.
    void typeInto(RVAddNewHotelVC& screen, int index, const std::string& text) {
        // The ASSERTs leave only this helper, not the calling test; after a failure here the test
        // runs on with the old value.
        auto target = field(screen, index);
        ASSERT_TRUE(target);
        // The field is emptied before the edit starts, so a default or earlier text does not mix
        // with what is typed. The tap on the screen then ends the edit, and that is when the text
        // reaches `tours`.
        target->setText("");
        ASSERT_TRUE(target->becomeFirstResponder());
        ui::type(text);
        screen.tap();
        settle();
    }
    // Picks `choice` on the list wheel of a row.
    void pick(RVAddNewHotelVC& screen, int index, int choice) {
        // Asks the table's delegate method directly, which opens the wheel and sets pickerView;
        // without a wheel on that row the next check fails.
        screen.didSelectRowAtIndexPath(*screen.tableView.lock(), {0, index});
        settle();
        ASSERT_TRUE(screen.pickerView);
        // The wheel turned to the row, as a finger would.
        screen.pickerView->pickerView->selectRow(choice, 0, false);
        // The turn is reported to the picker by hand before OK is pressed, so the chosen row is
        // known when the wheel closes.
        screen.pickerView->didSelectRow(*screen.pickerView->pickerView, choice, 0);
        screen.pickerView->ClickOkButton();
        advance(0.5);
        settle();
    }
    // 86400 seconds are one day. It is the nearest validity date the tests expect to pass, since
    // today's date is refused.
    std::string tomorrow() { return sys::DateFormatter::format(sys::now() + 86400, "yyyy-MM-dd"); }
    // An empty return means that no alert came up, so the input passed the checks; toasts are not
    // included. Requests are cleared first, so touristRequests() afterwards begins with the save
    // itself. The alert is tapped away here, or a later ui::alerts() would find it again.
    std::string save(RVAddNewHotelVC& screen) {
        server().clearRequests();
        screen.SaveTours();
        settleRequests();
        settle();
        const auto alerts = ui::alerts();
        if (alerts.empty()) return {};
        const std::string message = alerts.back()->message();
        ui::tapAlertButton(alerts.back(), "确定");
        return message;
    }
};

// Two things shape the rows: the tab gives six or nine, and on the domestic form the document adds
// or removes the birthday row at the end.
TEST_F(TravellerFormTest, TheRowsFollowTheListAndTheDocument) {
    auto domestic = openNew(true);
    ASSERT_TRUE(domestic);
    EXPECT_EQ(domestic->dataArr,
              (std::vector<std::string>{"姓名", "游客类型", "性别", "证件类型", "证件号码", "手机号"}));
    // A new traveller: the session's mobile, an adult man with an identity card.
    EXPECT_EQ(field(*domestic, 5)->text(), "13800138000");
    EXPECT_EQ(field(*domestic, 1)->text(), "成人");
    EXPECT_EQ(field(*domestic, 3)->text(), "身份证");
    pick(*domestic, 3, 1);
    // The record keeps both the label and the code, and the code is not the wheel's row: row 1 of
    // the domestic wheel gives code "2".
    EXPECT_EQ(domestic->tours->Type, "军官证");
    EXPECT_EQ(domestic->tours->UserPaper, "2");
    ASSERT_EQ(domestic->dataArr.size(), 7u);
    EXPECT_EQ(domestic->dataArr[6], "生日");
    // Going back to the identity card takes the birthday row out again, from seven rows to six.
    pick(*domestic, 3, 0);
    EXPECT_EQ(domestic->dataArr.size(), 6u);
    navigation->popToRootViewController(false);
    settle();

    auto outbound = openNew(false);
    ASSERT_TRUE(outbound);
    EXPECT_EQ(outbound->dataArr.size(), 9u);
    // The nationality takes row 3 on the outbound form and pushes the document down to row 4, so
    // indexes from the domestic form do not carry over.
    EXPECT_EQ(field(*outbound, 3)->text(), "中国");
    EXPECT_EQ(field(*outbound, 4)->text(), "护照");
}

TEST_F(TravellerFormTest, WheelsOpenOnTheRecordsValues) {
    auto list = openManage();
    list->ClickOutContunyTravelButton();
    const auto record = list->service->OutContunyList->at(1);  // 508, a woman with a permit
    // An edit hands its record over through the service, before the form is made on that service.
    // The form then works on the list's own object, not on a copy.
    list->service->tours = record;
    auto edit = std::make_shared<RVAddNewHotelVC>(list->service);
    edit->IsUpdate = true;
    navigation->pushViewController(edit, false);
    finish();
    EXPECT_EQ(record->UserSex, "女");
    EXPECT_EQ(record->Type, "港澳通行证");
    // True asks for the document wheel. The index is a row of the wheel, and the permit is the
    // second row of the outbound one.
    EXPECT_EQ(edit->pickerViewSelectIndex(true), 1u);
    EXPECT_EQ(edit->pickerViewSelectIndex(false), 0u);
    // Done without turning the sex wheel keeps "女".
    edit->didSelectRowAtIndexPath(*edit->tableView.lock(), {0, 2});
    settle();
    // The wheel has to open on the stored value, because OK takes the row it stands on even if
    // nobody turned it.
    EXPECT_EQ(edit->pickerView->pickerView->selectedRowInComponent(0), 1);
    edit->pickerView->ClickOkButton();
    settle();
    EXPECT_EQ(record->UserSex, "女");
    // An unknown code opens the document wheel on its first row.
    record->UserPaper = "9";
    EXPECT_EQ(edit->pickerViewSelectIndex(true), 0u);
}

// Each case sets the whole record and names the message it must raise; an empty message means that
// the input passes. The number is judged by its document: identity cards of 17 and 19 characters
// fail and one of 18 passes, also with X at the end. The domestic cases pass without a validity
// date, while an outbound document needs one later than today.
TEST_F(TravellerFormTest, TheChecksRunInOrder) {
    struct Case {
        bool domestic;
        const char* code;
        std::optional<std::string> name, number, validity;
        const char* message;
        // Cases that leave the mobile out get this valid one; the last case passes nullopt on
        // purpose, since a missing mobile must not stop the save.
        std::optional<std::string> mobile = "13800138000";
    };
    const std::string today = dateToNOW();
    const std::vector<Case> cases = {
        {true, "0", std::nullopt, "110101199001011234", {}, "姓名不能为空"},
        {true, "0", "张三", std::nullopt, {}, "证件号码不能为空"},
        {true, "0", "张三", "11010119900101123", {}, "输入正确的身份证"},
        {true, "0", "张三", "1101011990010112345", {}, "输入正确的身份证"},
        {true, "0", "张三", "11010119900101123X", {}, ""},
        {true, "2", "张三", "军字1号", {}, ""},
        {false, "0", "ZHANG/SAN", "E1234", tomorrow(), "输入正确的护照"},
        {false, "1", "ZHANG/SAN", "C1", tomorrow(), "输入正确的港澳通行证"},
        {false, "0", "ZHANG/SAN", "E12345678", std::nullopt, "请选择证件有效期"},
        {false, "0", "ZHANG/SAN", "E12345678", today, "证件有效期不能小于当前的日期"},
        {false, "2", "ZHANG/SAN", "anything", tomorrow(), ""},
        // Any mobile number passes: a Hong Kong one has eight digits.
        {true, "0", "张三", "11010119900101123X", {}, "", "91234567"},
        {false, "2", "ZHANG/SAN", "anything", tomorrow(), "", "+852 9123 4567"},
        {true, "0", "张三", "11010119900101123X", {}, "", std::nullopt},
    };
    // The service is new and holds no traveller, so the form has to bring its own record, which
    // the cases below fill.
    auto screen = std::make_shared<RVAddNewHotelVC>(std::make_shared<RVMyHomeService>());
    navigation->pushViewController(screen, false);
    finish();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message + std::string(" ") + c.number.value_or("(none)"));
        // One screen serves all cases, so each round overwrites everything the case table varies.
        // The values go straight into the record, which is what checkInput judges, and not into
        // the fields.
        screen->IsGuoNei = c.domestic;
        screen->tours->UserPaper = c.code;
        screen->tours->UserName = c.name;
        screen->tours->UserPaperID = c.number;
        screen->tours->UserPaperUseTime = c.validity;
        screen->tours->UserPhone = c.mobile;
        EXPECT_EQ(screen->checkInput(), std::string(c.message).empty());
        const auto alerts = ui::alerts();
        EXPECT_EQ(alerts.empty() ? std::string() : alerts.back()->message(), c.message);
        // Alerts left open would be read by the next round, and a case that passes would seem to
        // have failed.
        for (const auto& alert : alerts) ui::tapAlertButton(alert, "确定");
    }
}

TEST_F(TravellerFormTest, TheNameTakesAtMost26Bytes) {
    auto screen = openNew(true);
    ASSERT_TRUE(screen);
    const std::string eightChinese = "张三李四王五赵六";  // 24 bytes
    typeInto(*screen, 0, eightChinese + "钱a");           // the ninth character would make 27
    // Eight characters of three bytes make 24. The ninth would make 27 and is refused, but the "a"
    // after it makes 25 and still goes in: a refused character does not end the typing.
    EXPECT_EQ(screen->tours->UserName, eightChinese + "a");
    // A stored name longer than that is cut at whole characters when the field ends editing.
    screen->tours->UserName = std::nullopt;
    auto name = field(*screen, 0);
    // Ten characters are 30 bytes, set without typing, so the limit on typing does not see them.
    // Byte 26 falls inside the ninth character, so the cut goes back to 24 bytes, which is eight
    // characters.
    name->setText("一二三四五六七八九十");
    name->becomeFirstResponder();
    screen->tap();
    EXPECT_EQ(screen->tours->UserName, "一二三四五六七八");
    // The record has the cut name as soon as the edit ends; the field's own text is looked at
    // after a short wait.
    advance(0.3);
    EXPECT_EQ(name->text(), "一二三四五六七八");
    // Clearing a field keeps the value it had.
    name->setText("");
    name->becomeFirstResponder();
    screen->tap();
    EXPECT_EQ(screen->tours->UserName, "一二三四五六七八");
}

// Return skips the rows that are set by a wheel. On a domestic form it goes from 0 to 4 to 5 and
// stays there, as the mobile is the last row; with a birthday row below, it goes from 5 back to 0.
// An outbound form goes round 0, 3, 5, 7 and back to 0.
TEST_F(TravellerFormTest, TheReturnKeyMovesToTheNextTypedRow) {
    struct Case {
        bool domestic;
        bool birthday;
        int from;
        int to;  // -1: stays
    };
    for (const Case c : {Case{true, false, 0, 4}, Case{true, false, 4, 5}, Case{true, false, 5, -1},
                         Case{true, true, 5, 0}, Case{false, false, 0, 3}, Case{false, false, 3, 5},
                         Case{false, false, 5, 7}, Case{false, false, 7, 0}}) {
        SCOPED_TRACE(std::to_string(c.domestic) + " " + std::to_string(c.from));
        auto screen = openNew(c.domestic);
        ASSERT_TRUE(screen);
        // Choice 1 on row 3 is the officer's card, which adds the birthday row.
        if (c.birthday) pick(*screen, 3, 1);
        auto from = field(*screen, c.from);
        ASSERT_TRUE(from->becomeFirstResponder());
        EXPECT_TRUE(screen->textFieldShouldReturn(*from));
        // The next field is checked only after the time the form may take to scroll to it.
        advance(0.5);
        settle();
        if (c.to < 0) {
            EXPECT_TRUE(from->isFirstResponder());
        } else {
            EXPECT_TRUE(field(*screen, c.to)->isFirstResponder());
        }
        screen->tap();
        navigation->popToRootViewController(false);
        settle();
    }
}

// A field scrolls its row to the top while it is typed in; when the keyboard goes, by a tap
// beside the fields or by the save's alert, the form is back where it stood.
TEST_F(TravellerFormTest, TheFormScrollsBackWhenTheKeyboardGoes) {
    for (const bool bySave : {false, true}) {
        SCOPED_TRACE(bySave ? "save" : "tap");
        auto screen = openNew(true);
        ASSERT_TRUE(screen);
        auto table = screen->tableView.lock();
        const kit::Point before = table->contentOffset();
        // Row 5 is the mobile, the last row of this form, so bringing it to the top has to move
        // the table.
        ASSERT_TRUE(field(*screen, 5)->becomeFirstResponder());
        advance(0.5);
        settle();
        // Without this check the last comparison would also pass on a form that had not scrolled
        // at all.
        ASSERT_NE(table->contentOffset(), before);
        if (bySave) {
            // The field is still being edited when the save starts. The name is missing, so the
            // save stops at its alert, and the keyboard has to go because of that alert.
            field(*screen, 5)->setText("123");
            EXPECT_EQ(save(*screen), "姓名不能为空");
        } else {
            screen->tap();
        }
        advance(0.5);
        settle();
        EXPECT_EQ(table->contentOffset(), before);
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(TravellerFormTest, SavingANewOutboundTravellerSendsItsDefaultsAndBirthday) {
    auto screen = openNew(false);
    ASSERT_TRUE(screen);
    // The shared keyboard manager is off while this form is shown and has to be on again once the
    // form has gone; both halves are checked because the setting is global.
    EXPECT_FALSE(kit::KeyboardManager::shared().isEnabled());
    typeInto(*screen, 0, "LI/SI");
    typeInto(*screen, 5, "E87654321");
    // Both dates are put into the record directly, which leaves their wheels out of this test.
    screen->tours->UserPaperUseTime = tomorrow();
    screen->tours->UserBirthTime = "1990-05-01";
    EXPECT_EQ(save(*screen), "");
    const auto sent = touristRequests();
    ASSERT_EQ(sent.size(), 2u);  // the save, then the list's reload
    // Type 1 is the save and iD "0" marks a new traveller. Labels held in the record go out as
    // codes, so the adult shown as "成人" is sent as PersonType "0", while the nationality stays
    // text.
    const json expected = {{"Type", 1},
                           {"IsChina", "0"},
                           {"iD", "0"},
                           {"PersonType", "0"},
                           {"UserSex", "1"},
                           {"UserPaper", "0"},
                           {"UserNational", "中国"},
                           {"UserName", "LI/SI"},
                           {"UserPaperID", "E87654321"},
                           {"UserPaperUseTime", tomorrow()},
                           {"UserPhone", "13800138000"},
                           {"UserBirthTime", "1990-05-01"}};
    // Only the expected keys are compared, so the request may hold more; the token is checked for
    // presence alone, next.
    for (const auto& [key, value] : expected.items()) EXPECT_EQ(sent[0][key], value) << key;
    EXPECT_TRUE(sent[0].contains("RavoToken"));
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"添加成功"});
    finish();
    auto list = std::dynamic_pointer_cast<RVHotelCommonVC>(top());
    ASSERT_TRUE(list);
    // A managed list keeps the order of the reply, so the new traveller is its last record.
    const auto& added = list->service->OutContunyList->back();
    EXPECT_EQ(added->UserName, "LI/SI");
    EXPECT_EQ(added->UserBirthTime, "1990-05-01");
    EXPECT_TRUE(kit::KeyboardManager::shared().isEnabled());
}

TEST_F(TravellerFormTest, AnIdentityCardTravellerSendsNoBirthday) {
    auto screen = openNew(true);
    ASSERT_TRUE(screen);
    typeInto(*screen, 0, "王五");
    typeInto(*screen, 4, "110101199001011234");
    EXPECT_EQ(save(*screen), "");
    const auto sent = touristRequests();
    ASSERT_FALSE(sent.empty());
    // The key must be absent altogether; an empty birthday in the request would fail here.
    EXPECT_FALSE(sent[0].contains("UserBirthTime"));
    EXPECT_EQ(sent[0]["IsChina"], "1");
}

// A new traveller is not born today: no birthday until one is chosen on the wheel, none sent.
TEST_F(TravellerFormTest, ABirthdayNeverChosenIsNeverSent) {
    auto screen = openNew(false);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->tours->UserBirthTime);
    typeInto(*screen, 0, "ZHANG/SAN");
    typeInto(*screen, 5, "E12345678");
    screen->tours->UserPaperUseTime = tomorrow();
    EXPECT_EQ(save(*screen), "");
    const auto sent = touristRequests();
    ASSERT_FALSE(sent.empty());
    // The same form does send a birthday when the record has one, so here it is the missing value
    // that keeps the key out.
    EXPECT_FALSE(sent[0].contains("UserBirthTime"));
}

TEST_F(TravellerFormTest, OneSaveAtATimeAndAFailureKeepsTheForm) {
    auto screen = openNew(true);
    ASSERT_TRUE(screen);
    typeInto(*screen, 0, "王五");
    typeInto(*screen, 4, "110101199001011234");
    server().clearRequests();
    server().inject(kTouristAction,
                    devserver::Fault::replaceBody(json{{"MC", "1001"}, {"MS", "证件号码已存在"}}.dump()));
    // The second call comes before the first request has been run, so it must be dropped: one
    // request is counted below.
    screen->SaveTours();
    screen->SaveTours();
    settleRequests();
    settle();
    EXPECT_EQ(touristRequests().size(), 1u);
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"证件号码已存在"});
    // A readable refusal settles the matter: its text is shown as it came, the list is not read,
    // and the form stays open with what was typed.
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(screen->tours->UserName, "王五");
}

// A save without a readable answer, or answered with a server error, may have kept the traveller:
// the list read again tells, and a tap never saves again while that is unknown.
TEST_F(TravellerFormTest, ASaveWithoutAReadableAnswerIsCheckedOnTheList) {
    // `times` is how many requests in a row meet the fault. With 1 only the save does, and the
    // list read after it tells the outcome; with 2 that read fails too and the outcome stays
    // unknown. `kept` is how many travellers the server has from the save.
    const struct {
        const char* name;
        devserver::Fault fault;
        int times;  // the save's reply, then the list's
        const char* toast;
        std::size_t kept;
    } cases[] = {
        {"reply lost", devserver::Fault::dropConnection(), 1, "添加成功", 1},
        {"reply garbled", devserver::Fault::replaceBody("{\"MC"), 1, "添加成功", 1},
        {"server error once kept", devserver::Fault::httpStatus(500), 1, "添加成功", 1},
        {"never reached the server", devserver::Fault::redirect("http://127.0.0.1:1/closed"), 1, "保存未完成，请重试", 0},
        {"the list lost too", devserver::Fault::dropConnection(), 2, "保存结果未知，请核对常用旅客", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sixteen digits and a two-digit number from 10 up make the 18 an identity card needs, and
        // each case gets its own: the third ends in 12. A number used twice would let the list
        // show the traveller of an earlier case. `c` must stay a reference, as its address gives
        // the index.
        const std::string paper = std::string("1101011990010112") + std::to_string(10 + (&c - cases));
        auto screen = openNew(true);
        ASSERT_TRUE(screen);
        typeInto(*screen, 0, "王五");
        typeInto(*screen, 4, paper);
        kit::Toast::dismissAll();
        server().clearRequests();
        // Set only now, because opening the list uses the same action and would have used up the
        // fault.
        server().inject(kTouristAction, c.fault, 1, c.times);
        screen->SaveTours();
        settleRequests();
        settle();
        EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{c.toast});
        // What the server read: one save at most (a redirected one never reached it), then the list.
        std::vector<int> types;
        // value() throws on anything but an object, so requests recorded without a readable body
        // are left out.
        for (const auto& request : touristRequests())
            if (request.is_object()) types.push_back(request.value("Type", -1));
        EXPECT_NE(std::find(types.begin(), types.end(), 0), types.end());
        // A second Type 1 would mean that the form had saved again by itself and perhaps stored
        // the traveller twice.
        EXPECT_EQ(std::count(types.begin(), types.end(), 1), c.kept ? 1 : 0);
        if (c.times == 2) {
            // The next tap reads the list before anything else, and finds the traveller.
            kit::Toast::dismissAll();
            server().clearRequests();
            screen->SaveTours();
            settleRequests();
            settle();
            const auto again = touristRequests();
            ASSERT_EQ(again.size(), 2u);  // the list, then the managed list's own reload
            EXPECT_EQ(again[0]["Type"], 0);
            EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"添加成功"});
        }
        // Nothing was stored, so the form must stay for another try.
        if (c.kept == 0) {
            EXPECT_EQ(top(), screen);
        }
        finish();
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(TravellerFormTest, UnsavedChangesShowInTheList) {
    auto list = openManage();
    const auto record = list->service->InContunyList->at(0);
    list->service->tours = record;
    auto edit = std::make_shared<RVAddNewHotelVC>(list->service);
    edit->IsGuoNei = true;
    edit->IsUpdate = true;
    navigation->pushViewController(edit, false);
    finish();
    typeInto(*edit, 0, "张悦悦");
    navigation->popViewController(false);
    finish();
    // Leaving without a save does not undo the edit: form and list share the record, so the typed
    // name stays in the list.
    EXPECT_EQ(record->UserName, "张悦悦");
    EXPECT_EQ(record->PersonType, "成人");
    // Still the same object, so the list was not rebuilt from the server on the way back.
    EXPECT_EQ(list->service->InContunyList->at(0), record);
}

TEST_F(TravellerFormTest, TheNameRowOpensTheRules) {
    auto screen = openNew(false);
    ASSERT_TRUE(screen);
    auto name = row(*screen, 0);
    EXPECT_FALSE(name->nameInfoButton.lock()->isHidden());
    EXPECT_TRUE(row(*screen, 1)->nameInfoButton.lock()->isHidden());
    ASSERT_TRUE(ui::tap(name->nameInfoButton.lock()));
    finish();
    auto rules = std::dynamic_pointer_cast<RVToursNameInfoVC>(top());
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->title(), "常用旅客");
    // The rules start at the top of their page, with no band above them.
    std::shared_ptr<kit::Label> text;
    // Looks at direct subviews only and keeps the last label among them.
    for (const auto& view : rules->view()->subviews()) {
        if (auto label = std::dynamic_pointer_cast<kit::Label>(view)) text = label;
    }
    ASSERT_TRUE(text);
    // Measures where the text itself begins inside the label. A label taller than its text could
    // centre it and leave a band above; one point is allowed for rounding.
    EXPECT_LE(text->textBox(text->bounds(), text->textStyle()).y(), 1);
}

}  // namespace
}  // namespace ravo::test
