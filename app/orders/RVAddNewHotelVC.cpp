/*
 * Edits one traveller in a table of rows and saves the record to the server. Loading the view
 * fills `tours`, then derives the row titles in `dataArr` from it. Text fields write into the
 * record when their editing ends, wheels when a choice is made, and the table is then redrawn from
 * the record. Saving ends the editing, checks the record and sends it; if the outcome stays open,
 * the server's traveller list is searched for the record. `IsGuoNei` selects one of two row
 * layouts and document tables, so a row number or document code has meaning only together with it.
 */
#include "orders/RVAddNewHotelVC.h"

#include <algorithm>
#include <span>

#include "api/RVClient.h"
#include "api/RVHttpResponse.h"
#include "api/RVMyHomeService.h"
#include "foundation/ColorHelpers.h"
#include "foundation/DateTexts.h"
#include "foundation/TextHelpers.h"
#include "foundation/Validators.h"
#include "kit/KeyboardManager.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/Nib.h"
#include "kit/PickerView.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/TextField.h"
#include "kit/Toast.h"
#include "orders/OrderAlerts.h"
#include "orders/OrderNibs.h"
#include "orders/RVEditTourCell.h"
#include "orders/RVToursNameInfoVC.h"
#include "orders/TextRange.h"
#include "parts/NoNetworkAlert.h"
#include "parts/RVDataPickerView.h"
#include "parts/RVDatePicker.h"
#include "parts/ViewControllerHUD.h"
#include "sys/Clock.h"
#include "sys/Device.h"
#include "sys/NotificationCenter.h"
#include "sys/RunLoop.h"
#include "sys/Text.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVAddNewHotelVC";
constexpr const char* kCellIdentifier = "CellIdentity";
constexpr double kRowHeight = 44;
// Counted in UTF-8 bytes, not characters: 26 letters fit, or eight Chinese characters of three
// bytes each (24).
constexpr std::size_t kNameBytes = 26;
constexpr const char* kFooterText = "为了您能顺利出行，请确保旅行结束日期至少比证件有效期早6个月。";

// Document names and codes on the wheel, row by row.
struct Paper {
    const char* name;
    const char* code;
};
// The same code names different papers in the two tables: "0" is 身份证 here and 护照 in the outbound
// one. The order of entries is the order on the wheel, so getUserPaper can index by row.
constexpr Paper kDomesticPapers[] = {
    {"身份证", "0"}, {"军官证", "2"}, {"护照", "4"}, {"台胞证", "6"}, {"回乡证", "7"}};
constexpr Paper kOutboundPapers[] = {{"护照", "0"}, {"港澳通行证", "1"}, {"回乡证", "2"}, {"台胞证", "3"}};

// Row positions are repeated as numbers in didSelectRowAtIndexPath, textFieldDidEndEditing and
// textFieldShouldReturn; a row inserted or moved here must be followed there.
const std::vector<std::string> kDomesticRows = {"姓名", "游客类型", "性别", "证件类型", "证件号码", "手机号"};
const std::vector<std::string> kOutboundRows = {"姓名",     "游客类型",   "性别",   "国籍", "证件类型",
                                                "证件号码", "证件有效期", "手机号", "生日"};

bool isEmpty(const std::optional<std::string>& text) {
    return !text || text->empty();
}

// An absent or unknown code falls back to row 0, so the wheel has a valid row to start on.
std::size_t paperRow(std::span<const Paper> papers, const std::optional<std::string>& code) {
    for (std::size_t row = 0; row < papers.size(); ++row) {
        if (code == papers[row].code) return row;
    }
    return 0;
}

std::vector<std::string> paperNames(std::span<const Paper> papers) {
    std::vector<std::string> names;
    for (const Paper& paper : papers) names.emplace_back(paper.name);
    return names;
}

}  // namespace

RVAddNewHotelVC::RVAddNewHotelVC(std::shared_ptr<RVMyHomeService> service)
    : OrderScreen(std::string(kNibName)), service(std::move(service)) {}

void RVAddNewHotelVC::registerNib() {
    // The interface file: the form's table filling the screen.
    kit::Nib::registerNib(kNibName, [](const std::shared_ptr<kit::Object>& owner) {
        return tableScreenNib<RVAddNewHotelVC>(owner, ColorRGBWithString("#f5f5f5"));
    });
}

void RVAddNewHotelVC::viewDidLoad() {
    OrderScreen::viewDidLoad();
    setTitle("常用旅客");
    auto table = tableView.lock();
    if (table) table->setBackgroundColor(gfx::Color::clear());
    view()->setBackgroundColor(ColorRGBWithString("#f5f5f5"));

    const double width = kit::Screen::applicationFrame().width() - 20;
    auto footer = std::make_shared<kit::View>(kit::Rect(0, 0, width, 250));
    auto note = std::make_shared<kit::Label>(kit::Rect(10, 0, width, 0));
    note->setFont(gfx::Font::systemFont(13));
    note->setTextColor(gfx::Color::black());
    note->setBackgroundColor(gfx::Color::clear());
    note->setNumberOfLines(0);
    note->setText(kFooterText);
    // The text is measured at the label's width with practically unlimited height, so the label
    // grows to the wrapped lines plus 10 spare.
    note->setFrame(
        kit::Rect(10, 0, width, sizeofWithFont(kFooterText, note->font(), {width, 1e9}).height + 10));
    footer->addSubview(note);
    // The footer is held by the table in this screen's own view, so the handler keeps the screen
    // weakly; a strong reference would close a cycle and keep both alive.
    footer->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->tap();
    }));
    if (table) table->setTableFooterView(footer);

    setRightButtonWithTitle("保存", nullptr, nullptr, nullptr, nullptr, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->SaveTours();
    });
    // The record has to exist before the rows are chosen, because initDataList reads its document
    // code.
    initLoadTour();
    initDataList();
}

void RVAddNewHotelVC::viewWillAppear(bool animated) {
    OrderScreen::viewWillAppear(animated);
    // The keyboard manager is shared by the whole app and this screen scrolls its fields itself,
    // so the manager is off while the form shows and viewWillDisappear turns it on again.
    kit::KeyboardManager::shared().setEnabled(false);
    kit::KeyboardManager::shared().setEnableAutoToolbar(false);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
}

void RVAddNewHotelVC::viewWillDisappear(bool animated) {
    OrderScreen::viewWillDisappear(animated);
    if (auto field = textFiledView.lock()) field->resignFirstResponder();
    kit::KeyboardManager::shared().setEnabled(true);
    kit::KeyboardManager::shared().setEnableAutoToolbar(true);
}

// Takes the service's record if there is one, otherwise builds one with defaults. The service's
// record is shared, not copied, so edits are visible through the service before a save.
void RVAddNewHotelVC::initLoadTour() {
    if (service->tours) {
        tours = service->tours;
        const auto person = tours->PersonType.value_or("");
        // Codes and words are both accepted, so a record already turned into words passes through
        // unchanged: "0" becomes 成人, and 成人 stays 成人. Anything else, absent included, becomes 儿童;
        // the sex below works likewise with 女.
        tours->PersonType = person == "0" || person == "成人" ? "成人" : "儿童";
        const auto sex = tours->UserSex.value_or("");
        tours->UserSex = sex == "1" || sex == "男" ? "男" : "女";
        tours->Type = RVMyHomeService::getPaperType(*tours);
        return;
    }
    tours = std::make_shared<RVTouristList5_3>();
    tours->PersonType = "成人";
    tours->Type = IsGuoNei ? "身份证" : "护照";
    tours->UserSex = "男";
    // Code "0" agrees with both default names above: 身份证 in the domestic table, 护照 in the outbound
    // one.
    tours->UserPaper = "0";
    // No birthday until one is chosen: a date the user never gave is never sent.
    if (!IsUpdate) tours->IsChina = IsGuoNei ? "1" : "0";
    tours->UserNational = "中国";
    tours->Id = "0";
    tours->UserPhone = RVClient::shareInstance()->Mobile;
}

// Rebuilds the rows from the fixed lists each time, so the extra birthday row cannot pile up. A
// domestic record with code "4" gets seven rows with 生日 at row 6; back at "0" it has six again.
void RVAddNewHotelVC::initDataList() {
    if (!IsGuoNei) {
        dataArr = kOutboundRows;
    } else {
        dataArr = kDomesticRows;
        if (tours->UserPaper.value_or("") != "0") dataArr.emplace_back("生日");
    }
    reloadTable();
}

void RVAddNewHotelVC::reloadTable() {
    if (auto table = tableView.lock()) table->reloadData();
}

// Decides in SaveTours whether the birthday is sent: one chosen earlier stays in the record after
// the row disappears, but goes out empty.
bool RVAddNewHotelVC::showsBirthday() const {
    return std::find(dataArr.begin(), dataArr.end(), "生日") != dataArr.end();
}

// Turns a wheel row into the document code of the current table: row 2 is "4" for domestic travel
// and "2" for outbound. A row past the end gives "0".
std::string RVAddNewHotelVC::getUserPaper(std::uint64_t row) const {
    const std::span<const Paper> papers =
        IsGuoNei ? std::span<const Paper>(kDomesticPapers) : std::span<const Paper>(kOutboundPapers);
    return row < papers.size() ? papers[row].code : "0";
}

// Gives the row a wheel should open on: for `paper` the reverse of getUserPaper, otherwise the
// traveller type, 0 for 成人 and 1 for anything else.
std::uint64_t RVAddNewHotelVC::pickerViewSelectIndex(bool paper) const {
    if (!paper) return tours->PersonType.value_or("") == "成人" ? 0 : 1;
    return IsGuoNei ? paperRow(kDomesticPapers, tours->UserPaper)
                    : paperRow(kOutboundPapers, tours->UserPaper);
}

int RVAddNewHotelVC::numberOfRowsInSection(kit::TableView&, int) {
    return static_cast<int>(dataArr.size());
}

std::shared_ptr<kit::TableViewCell> RVAddNewHotelVC::cellForRowAtIndexPath(kit::TableView& table,
                                                                           const kit::IndexPath& indexPath) {
    auto cell =
        std::dynamic_pointer_cast<RVEditTourCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (cell) {
        // A reused cell may carry the look of another row and is reset before it is filled.
        cell->restoreLoadedLook();
    } else {
        cell = RVEditTourCell::create();
    }
    if (IsGuoNei) {
        cell->setDataSourceTwo(*tours, indexPath);
    } else {
        cell->setDataSource(*tours, indexPath);
    }
    cell->ClickDetailInfoButton = [weak = kit::weakOf(this)] {
        auto self = weak.lock();
        auto navigation = self ? self->navigationController() : nullptr;
        if (navigation) navigation->pushViewController(std::make_shared<RVToursNameInfoVC>(), true);
    };
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const auto row = static_cast<std::size_t>(indexPath.row);
    // The title is set after the data source call, so the text from `dataArr` is the one that
    // stays.
    if (auto label = cell->userNameLabel.lock()) label->setText(row < dataArr.size() ? dataArr[row] : "");
    if (auto field = cell->textFiledText.lock()) {
        // The field methods tell the rows apart by this tag, the row plus one: the name is 1 in
        // both layouts, the document number 5 for domestic travel and 6 for outbound.
        field->setTag(indexPath.row + 1);
        field->setDelegate(std::weak_ptr<kit::TextFieldDelegate>(kit::sharedOf(this)));
    }
    return cell;
}

// The wheel is created on first use, just below the view's bottom edge, and kept for later rows.
// `chosen` stores the choice in the record before the table is reloaded, so the new value shows;
// if the screen is gone by then, neither happens.
void RVAddNewHotelVC::showWheel(const std::vector<std::string>& list, std::uint64_t selected,
                                std::function<void(const std::string&, std::uint64_t)> chosen) {
    if (!pickerView) {
        const kit::Rect bounds = view()->bounds();
        pickerView = RVDataPickerView::create(
            kit::Rect(0, bounds.height(), bounds.width(), RVDataPickerView::kHeight));
    }
    pickerView->pickerView->selectRow(static_cast<int>(selected), 0, false);
    pickerView->showInView(view(), list,
                           [weak = kit::weakOf(this), chosen](const std::string& text, std::uint64_t row) {
                               auto self = weak.lock();
                               if (!self) return;
                               chosen(text, row);
                               self->reloadTable();
                           });
}

void RVAddNewHotelVC::showDateWheel(bool latestToday, std::function<void(const std::string&)> chosen) {
    auto wheel = RVDatePicker::initWithDate(latestToday ? dateToNOW() : std::string());
    // Without a wheel nothing opens and the record stays as it is.
    if (!wheel) return;
    wheel->showWithOnClickOK([weak = kit::weakOf(this), chosen](const std::string& day) {
        auto self = weak.lock();
        if (!self) return;
        chosen(day);
        self->reloadTable();
    });
}

void RVAddNewHotelVC::didSelectRowAtIndexPath(kit::TableView& table, const kit::IndexPath& indexPath) {
    // Ending the editing first moves typed text into the record; the reload after a choice redraws
    // the fields from the record and would otherwise drop it.
    table.endEditing(true);
    // The handlers hold the record itself, so a choice goes to the record that was being edited
    // when the wheel opened.
    auto record = tours;
    const int row = indexPath.row;
    if (row == 1) {
        showWheel({"成人", "儿童"}, pickerViewSelectIndex(false),
                  [record](const std::string& text, std::uint64_t) { record->PersonType = text; });
    } else if (row == 2) {
        showWheel({"男", "女"}, record->UserSex.value_or("") == "男" ? 0 : 1,
                  [record](const std::string& text, std::uint64_t) { record->UserSex = text; });
    } else if (IsGuoNei && row == 3) {
        showWheel(paperNames(kDomesticPapers), pickerViewSelectIndex(true),
                  [weak = kit::weakOf(this), record](const std::string& text, std::uint64_t chosenRow) {
                      record->Type = text;
                      auto self = weak.lock();
                      if (!self) return;
                      record->UserPaper = self->getUserPaper(chosenRow);
                      // The new code can add or remove the birthday row, so the rows are rebuilt
                      // only after it is stored.
                      self->initDataList();
                  });
    } else if (IsGuoNei && row == 6) {
        showDateWheel(true, [record](const std::string& day) { record->UserBirthTime = day; });
    } else if (!IsGuoNei && row == 4) {
        showWheel(paperNames(kOutboundPapers), pickerViewSelectIndex(true),
                  [weak = kit::weakOf(this), record](const std::string& text, std::uint64_t chosenRow) {
                      // No rebuilding of rows is needed here: the outbound layout has the birthday
                      // whatever the document.
                      record->Type = text;
                      if (auto self = weak.lock()) record->UserPaper = self->getUserPaper(chosenRow);
                  });
    } else if (!IsGuoNei && row == 6) {
        showDateWheel(false, [record](const std::string& day) { record->UserPaperUseTime = day; });
    } else if (!IsGuoNei && row == 8) {
        showDateWheel(false, [record](const std::string& day) { record->UserBirthTime = day; });
    }
}

void RVAddNewHotelVC::textFieldDidBeginEditing(kit::TextField& field) {
    textFiledView = kit::weakOf(&field);
    auto table = tableView.lock();
    // Only the first field of an editing run stores the offset; moving on to another field must
    // not replace it with an already scrolled position.
    if (table && !offsetBeforeEditing_) offsetBeforeEditing_ = table->contentOffset();
    const long tag = field.tag();
    sys::RunLoop::main().postAfter(0.1, [weak = kit::weakOf(this), tag] {
        auto self = weak.lock();
        if (self && !sys::Device::isPad()) self->loactionChange(tag);
    });
}

// Scrolls the edited row to the top of the table: tag 5 is row 4, hence 4 * 44 = 176. Nothing
// moves if the editing ended during the delay.
void RVAddNewHotelVC::loactionChange(long tag) {
    auto field = textFiledView.lock();
    if (!field || !field->isFirstResponder()) return;
    if (auto table = tableView.lock())
        table->setContentOffset({0, kRowHeight * static_cast<double>(tag - 1)}, true);
}

// Scrolls back once no field is being edited. Clearing the stored offset lets the next editing run
// record its own starting position.
void RVAddNewHotelVC::restoreOffsetIfDone() {
    auto field = textFiledView.lock();
    if (!offsetBeforeEditing_ || (field && field->isFirstResponder())) return;
    if (auto table = tableView.lock()) table->setContentOffset(*offsetBeforeEditing_, true);
    offsetBeforeEditing_.reset();
}

// Limits only the name, by the size the text would have after the change. With eight Chinese
// characters (24 bytes) a ninth would make 27 and is refused, while two more letters still fit.
bool RVAddNewHotelVC::shouldChangeCharactersInRange(kit::TextField& field, gfx::Range range,
                                                    const std::string& replacement) {
    if (field.tag() != 1) return true;
    return replacingRange(field.text(), range, replacement).size() <= kNameBytes;
}

void RVAddNewHotelVC::textFieldDidEndEditing(kit::TextField& field) {
    // The return key hands the keyboard to the next field in the same turn: wait for it.
    sys::RunLoop::main().post([weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->restoreOffsetIfDone();
    });
    const std::string text = field.text();
    // An empty field writes nothing, so the record keeps the value it had.
    if (text.empty()) return;
    const long tag = field.tag();
    if (IsGuoNei) {
        if (tag == 1) {
            if (text.size() <= kNameBytes) {
                tours->UserName = text;
                return;
            }
            // The bound is exclusive, so the + 1 allows exactly 26 bytes. Nine Chinese characters
            // (27 bytes) are therefore too long and come down to eight.
            const std::string cut = sys::utf8PrefixShorterThan(text, kNameBytes + 1);
            tours->UserName = cut;
            // The record has the shortened name at once, the field follows a moment later; it is
            // held weakly because its cell may be gone by then.
            sys::RunLoop::main().postAfter(0.2, [weak = kit::weakOf(&field), cut] {
                if (auto shown = weak.lock()) shown->setText(cut);
            });
        } else if (tag == 5) {
            // Domestic tags: 5 is the document number in row 4, 6 the phone number in row 5.
            tours->UserPaperID = text;
        } else if (tag == 6) {
            tours->UserPhone = text;
        }
        return;
    }
    switch (tag) {
        case 1:
            tours->UserName = text;
            break;
        case 4:
            tours->UserNational = text;
            break;
        case 6:
            tours->UserPaperID = text;
            break;
        default:
            // The outbound phone number has tag 8 (row 7) and lands here, as would any tag not
            // listed above.
            tours->UserPhone = text;
    }
}

// Moves the keyboard to the next row that is typed rather than chosen on a wheel. Tags count from
// 1 and `next` is a row counted from 0: domestic goes from the name to row 4, then 5; outbound to
// rows 3, 5 and 7. Other tags lead back to the name in row 0, except that a field in the last row
// moves nothing.
bool RVAddNewHotelVC::textFieldShouldReturn(kit::TextField& field) {
    const long tag = field.tag();
    if (tag == static_cast<long>(dataArr.size())) return true;
    int next = 0;
    if (IsGuoNei) {
        next = tag == 1 ? 4 : tag == 5 ? 5 : 0;
    } else {
        next = tag == 1 ? 3 : tag == 4 ? 5 : tag == 6 ? 7 : 0;
    }
    auto table = tableView.lock();
    if (!table) return true;
    table->setContentOffset({0, kRowHeight * next}, true);
    // The scroll is laid out before the cell is asked for, so that the target row can have one;
    // without a cell the focus is not moved.
    table->layoutIfNeeded();
    if (auto cell = std::dynamic_pointer_cast<RVEditTourCell>(table->cellForRowAtIndexPath({0, next}))) {
        if (auto target = cell->textFiledText.lock()) target->becomeFirstResponder();
    }
    return true;
}

void RVAddNewHotelVC::tap() {
    if (auto table = tableView.lock()) table->endEditing(true);
}

// Stops at the first failed rule and shows its tip, so the user sees one message at a time. It
// reads the record and not the fields, so the editing must have ended before the call.
bool RVAddNewHotelVC::checkInput() {
    if (isEmpty(tours->UserName)) {
        showTip("姓名不能为空");
        return false;
    }
    if (isEmpty(tours->UserPaperID)) {
        showTip("证件号码不能为空");
        return false;
    }
    const std::string number = *tours->UserPaperID;
    const std::string code = tours->UserPaper.value_or("");
    if (IsGuoNei) {
        // Only 身份证 has a length rule here, 18 characters; the other domestic papers pass with any
        // number that is not empty, and no expiry date is asked for.
        if (code == "0" && sys::utf16Length(number) != 18) {
            showTip("输入正确的身份证");
            return false;
        }
        return true;
    }
    if (code == "0" && !isLegelPassport(number)) {
        showTip("输入正确的护照");
        return false;
    }
    // 回乡证 ("2") and 台胞证 ("3") have no format rule, but like the other outbound papers they go on
    // to the expiry check.
    if (code == "1" && !isLegelPapers(number)) {
        showTip("输入正确的港澳通行证");
        return false;
    }
    if (isEmpty(tours->UserPaperUseTime)) {
        showTip("请选择证件有效期");
        return false;
    }
    // Only a result of 1 for the current time against the expiry date passes; the check above
    // guarantees there is a date to read.
    if (compareOneDay(sys::now(), *tours->UserPaperUseTime) != 1) {
        showTip("证件有效期不能小于当前的日期");
        return false;
    }
    return true;
}

void RVAddNewHotelVC::SaveTours() {
    // Ending the editing stores the last typed text, which the check and the request below both
    // read from the record.
    if (auto field = textFiledView.lock()) field->resignFirstResponder();
    // A second tap while the first save is on its way would save the traveller twice.
    if (isSaving || !checkInput()) return;
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        return;
    }
    // Set only after the input and network checks, so a refused attempt leaves the button usable.
    // From here on each way out must clear it and hide the loading sign, or no later save would
    // start.
    isSaving = true;
    showLoadingWithMessage(*this);
    // The previous attempt may have reached the server, so the list is consulted before anything
    // is sent again; only a list without the traveller opens the way for another request.
    if (saveUnresolved_) {
        checkSaved();
        return;
    }
    const RVTouristList5_3& record = *tours;
    const std::string birthday = showsBirthday() ? record.UserBirthTime.value_or("") : std::string();
    // Held strongly by the answer handlers, so the screen outlives the request even if the user
    // leaves it.
    auto self = kit::sharedOf(this);
    // The first argument selects the operation: 1 adds, 2 updates, and 0, used in checkSaved,
    // fetches the list.
    service->toTouristWithType(
        IsUpdate ? 2 : 1, record.UserName.value_or(""), record.UserPhone.value_or(""),
        record.UserPaper.value_or(""), record.UserPaperID.value_or(""), record.UserSex.value_or(""),
        record.PersonType.value_or(""), record.UserPaperUseTime.value_or(""),
        record.UserNational.value_or(""), birthday, IsGuoNei ? "1" : "0", record.Id.value_or(""),
        [self](const std::vector<RVTouristList5_3>&) { self->saved(); },
        [self](const std::optional<std::string>& code, const std::optional<std::string>& message) {
            // Without a readable answer the traveller may be kept: the list tells. So may a new one
            // after a server error; an update sent again makes no second traveller.
            if (self->IsUpdate ? outcomeUnknown(code, message) : recordMayExist(code, message)) {
                self->checkSaved();
                return;
            }
            self->isSaving = false;
            hideLoading(*self);
            kit::Toast::show(failureText(message), self->view());
        });
}

// The common ending for a confirmed save and for one found in the list by checkSaved, so both
// clear the saving state, tell the observers and leave the screen in the same way.
void RVAddNewHotelVC::saved() {
    isSaving = false;
    hideLoading(*this);
    kit::Toast::show(IsUpdate ? "修改成功" : "添加成功", view(), kit::Toast::kShortDuration);
    sys::NotificationCenter::defaultCenter().post("ReloadToursList");
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

// Settles an unclear save by looking for the record in the server's list. It is entered with
// `isSaving` set and the loading sign showing, and its handlers end both.
void RVAddNewHotelVC::checkSaved() {
    saveUnresolved_ = true;
    auto self = kit::sharedOf(this);
    service->toTouristWithType(
        0, "", "", "", "", "", "", "", "", "", "", "",
        [self](const std::vector<RVTouristList5_3>& travellers) {
            // A list that could be read settles the question either way. If the request fails the
            // flag stays set, and the next tap on save asks for the list again.
            self->saveUnresolved_ = false;
            if (std::any_of(travellers.begin(), travellers.end(),
                            [&](const RVTouristList5_3& traveller) { return self->isThisTraveller(traveller); })) {
                self->saved();
                return;
            }
            self->isSaving = false;
            hideLoading(*self);
            kit::Toast::show("保存未完成，请重试", self->view());
        },
        [self](const std::optional<std::string>&, const std::optional<std::string>&) {
            self->isSaving = false;
            hideLoading(*self);
            kit::Toast::show("保存结果未知，请核对常用旅客", self->view());
        });
}

// An update must match by Id as well; a new record still has the placeholder Id "0", so it is
// recognised by its contents alone. Sex and traveller type are not compared: the record holds them
// as words, while initLoadTour also expects codes.
bool RVAddNewHotelVC::isThisTraveller(const RVTouristList5_3& traveller) const {
    const RVTouristList5_3& record = *tours;
    if (IsUpdate && traveller.Id != record.Id) return false;
    auto same = [](const std::optional<std::string>& a, const std::optional<std::string>& b) {
        // Absent and empty count as equal, so an expiry date missing on one side and "" on the
        // other still match.
        return a.value_or("") == b.value_or("");
    };
    return same(traveller.UserName, record.UserName) && same(traveller.UserPaper, record.UserPaper) &&
           same(traveller.UserPaperID, record.UserPaperID) && same(traveller.UserPhone, record.UserPhone) &&
           same(traveller.UserPaperUseTime, record.UserPaperUseTime);
}

}  // namespace ravo
