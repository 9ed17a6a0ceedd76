// The detail screens' table: the menu row, the introduction, notice and review tabs, and the
// dispatch of the second tab to the screen.
#include "api/RVProductDetailService.h"
#include "api/RVProductService.h"
#include "booking/RVProdcutWebVC.h"
#include "detail/DetailScreen.h"
#include "detail/RVCostView.h"
#include "detail/RVFTCommentCell.h"
#include "detail/RVFTCostCell.h"
#include "detail/RVFTProductDateCell.h"
#include "detail/RVFTTeSeCell.h"
#include "detail/RVFTXZContentCell.h"
#include "detail/RVFTYouhuiCell.h"
#include "detail/RVRecommendCell.h"
#include "detail/RVSTmenuView.h"
#include "detail/RVYouHuiView.h"
#include "foundation/Conversion.h"
#include "foundation/JsonRead.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "kit/TextView.h"
#include "kit/Window.h"
#include "parts/AppWindow.h"

namespace ravo {

namespace {

// A cell of the identifier from the table's reuse queue, else a new one from `make`.
template <class Cell, class Make>
std::shared_ptr<Cell> reusedOrNew(kit::TableView& table, const char* identifier, Make make) {
    // The cast gives null both for an empty queue and for a cell of another class, and either case
    // falls through to `make`. The result is null if `make` returns null, which is why callers
    // check it.
    auto cell = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) cell = make();
    return cell;
}

std::optional<std::string> noticeText(const JsonValue& value) {
    return toString(value.get());
}

// Every row shows its own card over the table's background.
std::shared_ptr<kit::TableViewCell> clear(std::shared_ptr<kit::TableViewCell> cell) {
    // Turns null into a blank cell so the table is always handed one, for example when
    // introductionCell runs before the detail has loaded.
    if (!cell) return std::make_shared<kit::TableViewCell>();
    cell->setBackgroundColor(gfx::Color::clear());
    return cell;
}

}  // namespace

// Section 0 is the menu row in every tab, so the content starts at section 1. Three notices give 4
// sections. An empty notice list still gives 2, so section 1 can exist with no notice behind it,
// and the notice methods check their index for that reason. Any menuIndex without its own case is
// handled as the notice tab, here and in the other switches.
int DetailScreen::numberOfSectionsInTableView(kit::TableView&) {
    switch (menuIndex) {
        case kIntroduction:
            return 4;
        case kSecondTab:
            return secondTabSections();
        case kReviews:
            return 2;
        default:
            return arrWithNotice.empty() ? 2 : static_cast<int>(arrWithNotice.size()) + 1;
    }
}

// Section 1 of the introduction holds two rows, and an open notice gains a second row for its
// body. The cell and height methods split sections and rows the same way and must be changed
// together with this one.
int DetailScreen::numberOfRowsInSection(kit::TableView&, int section) {
    if (section == 0) return 1;
    switch (menuIndex) {
        case kIntroduction:
            return section == 1 ? 2 : 1;
        case kSecondTab:
            return secondTabRows(section);
        case kReviews:
            return static_cast<int>(arrayTalks.size());
        default:
            return isNoticeOpen(static_cast<std::size_t>(section - 1)) ? 2 : 1;
    }
}

// An index past the end of selectCell counts as closed, so that list may be shorter than
// arrWithNotice.
bool DetailScreen::isNoticeOpen(std::size_t notice) const {
    return notice < selectCell.size() && selectCell[notice] == "yes";
}

std::shared_ptr<kit::TableViewCell> DetailScreen::menuCell(kit::TableView& table) {
    auto cell = table.dequeueReusableCellWithIdentifier(kMenuCellIdentifier);
    // The single menuView is added only when the cell is created; a reused cell already contains
    // it. A second cell with this identifier would take the view away from the first, since a view
    // has one parent.
    if (!cell) {
        cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, kMenuCellIdentifier);
        menuView->setBackgroundColor(gfx::Color::clear());
        cell->contentView()->addSubview(menuView);
        cell->contentView()->setBackgroundColor(gfx::Color::clear());
    }
    const kit::Rect frame = menuView->frame();
    // Resets the height on each request while keeping the place and width, so the menu fills the
    // row height given for section 0.
    menuView->setFrame(kit::Rect(frame.x(), frame.y(), frame.width(), RVSTmenuView::kHeight));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    return cell;
}

std::shared_ptr<kit::TableViewCell> DetailScreen::cellForRowAtIndexPath(kit::TableView& table,
                                                                        const kit::IndexPath& indexPath) {
    if (indexPath.section == 0) return clear(menuCell(table));
    switch (menuIndex) {
        case kIntroduction:
            return clear(introductionCell(table, indexPath));
        case kSecondTab:
            return clear(secondTabCell(table, indexPath));
        case kReviews:
            return clear(reviewCell(table, indexPath));
        default:
            return clear(noticeCell(table, indexPath));
    }
}

std::optional<double> DetailScreen::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
    if (indexPath.section == 0) return RVSTmenuView::kHeight;
    switch (menuIndex) {
        case kIntroduction:
            return introductionHeight(indexPath);
        case kSecondTab:
            return secondTabHeight(indexPath);
        case kReviews: {
            const auto row = static_cast<std::size_t>(indexPath.row);
            if (row >= arrayTalks.size()) return 0;
            // One cell outside the table is created on first use and kept for measuring, so
            // working out heights takes nothing from the reuse queue.
            if (!measuringReview_) measuringReview_ = RVFTCommentCell::create();
            return measuringReview_ ? measuringReview_->heightForReview(arrayTalks[row]) : 0;
        }
        default:
            // Row 0 is the title bar with a fixed height; the other row is the body, measured from
            // its text.
            if (indexPath.row == 0) return 44;
            return noticeBodyHeight(static_cast<std::size_t>(indexPath.section - 1));
    }
}

// Taps on the menu row arrive here too. The introduction has no branch for section 0, and
// noticeSelected turns away sections below 1.
void DetailScreen::didSelectRowAtIndexPath(kit::TableView& table, const kit::IndexPath& indexPath) {
    switch (menuIndex) {
        case kIntroduction:
            introductionSelected(indexPath);
            return;
        case kSecondTab:
        case kReviews:
            return;
        default:
            noticeSelected(table, indexPath);
    }
}

// --- introduction ---

std::shared_ptr<kit::TableViewCell> DetailScreen::introductionCell(kit::TableView& table,
                                                                   const kit::IndexPath& indexPath) {
    // Null here becomes a blank cell in the caller, and introductionHeight gives such rows a
    // height of 0.
    if (!service || !service->prodcut) return nullptr;
    const RVFTProductDetail& detail = *service->prodcut;
    if (indexPath.section == 1 && indexPath.row == 0) {
        auto cell = reusedOrNew<RVRecommendCell>(table, RVRecommendCell::kReuseIdentifier, RVRecommendCell::create);
        if (!cell) return nullptr;
        cell->indexRow = static_cast<std::uint64_t>(indexPath.row);
        // The cell keeps a weak link to the screen, since the screen holds the table and the table
        // holds the cell; a strong one would close a cycle.
        cell->setDataSource(detail, [weak = kit::weakOf(this)] {
            if (auto self = weak.lock()) self->recommendationToggled();
        });
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        return cell;
    }
    if (indexPath.section == 1) {
        auto cell = reusedOrNew<RVFTYouhuiCell>(table, RVFTYouhuiCell::kReuseIdentifier, RVFTYouhuiCell::create);
        if (cell) cell->setDataSource(detail);
        return cell;
    }
    if (indexPath.section == 2) {
        auto cell = reusedOrNew<RVFTProductDateCell>(table, RVFTProductDateCell::kReuseIdentifier,
                                                     RVFTProductDateCell::create);
        if (cell) cell->setDataSource(detail);
        return cell;
    }
    // Only section 3 is left at this point.
    auto cell = reusedOrNew<RVFTTeSeCell>(table, RVFTTeSeCell::kReuseIdentifier, RVFTTeSeCell::create);
    if (cell) {
        cell->setDataSource(detail);
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    }
    return cell;
}

// Follows the same branches as introductionCell, so each height belongs to the cell built for that
// row.
double DetailScreen::introductionHeight(const kit::IndexPath& indexPath) {
    if (!service || !service->prodcut) return 0;
    const RVFTProductDetail& detail = *service->prodcut;
    if (indexPath.section == 1 && indexPath.row == 0) return RVRecommendCell::RowOfHight(detail);
    if (indexPath.section == 1) return RVFTYouhuiCell::rowHeight(detail);
    if (indexPath.section == 2) return 60;
    return RVFTTeSeCell::rowOfHright(detail);
}

void DetailScreen::introductionSelected(const kit::IndexPath& indexPath) {
    // Section 1 row 0 has no action here, because its cell reports the toggle through the callback
    // set in introductionCell.
    if (indexPath.section == 2) {
        departureRowSelected();
    } else if (indexPath.section == 1 && indexPath.row == 1) {
        const kit::Rect frame = view()->frame();
        auto panel = RVYouHuiView::initWithFrame(kit::Rect(0, 0, frame.width(), frame.height()));
        panel->showInView(appDelegateWindow(), service, kit::sharedOf(this), travelClass());
    }
}

void DetailScreen::recommendationToggled() {
    if (!service || !service->prodcut) return;
    // The state is kept in the detail and not in the cell, so it survives cell reuse. It must
    // change before the reload, which asks for the row's cell and height again from that detail.
    service->prodcut->isSpread = !service->prodcut->isSpread;
    tableView->reloadRowsAtIndexPaths({{1, 0}}, kit::TableViewRowAnimation::None);
    menuView1->setHidden(true);
}

// --- notices ---

std::shared_ptr<kit::TableViewCell> DetailScreen::noticeCell(kit::TableView& table, const kit::IndexPath& indexPath) {
    const auto notice = static_cast<std::size_t>(indexPath.section - 1);
    // Sections count from 1 and notices from 0: with three notices, section 3 shows notice 2 and
    // is the last. With an empty list section 1 is not the last, as 1 differs from 0.
    const bool last = static_cast<std::size_t>(indexPath.section) == arrWithNotice.size();
    if (indexPath.row == 0) {
        auto cell = reusedOrNew<RVFTCostCell>(table, RVFTCostCell::kReuseIdentifier, RVFTCostCell::create);
        if (!cell) return nullptr;
        cell->bgCostView->setIsLastCell(last);
        // The open state is set on every request, because a reused cell may still show that of
        // another notice.
        cell->setDataSource(isNoticeOpen(notice));
        if (notice < arrWithNotice.size())
            cell->xzTitleNameLabel->setText(noticeText(arrWithNotice[notice].title).value_or(""));
        return cell;
    }
    auto cell = reusedOrNew<RVFTXZContentCell>(table, RVFTXZContentCell::kReuseIdentifier, RVFTXZContentCell::create);
    if (!cell) return nullptr;
    cell->setIsLastCell(last);
    if (notice < arrWithNotice.size()) cell->setData(noticeText(arrWithNotice[notice].content));
    return cell;
}

// Measures a body by laying its text out in the text view of a cell kept for this purpose. On a
// screen 320 wide the text gets 304, and a fitted height of 100 gives a row of 102. It returns 0
// when there is no text view or no such notice.
double DetailScreen::noticeBodyHeight(std::size_t notice) {
    if (!measuringNotice_) measuringNotice_ = RVFTXZContentCell::create();
    auto text = measuringNotice_ ? measuringNotice_->txtContent.lock() : nullptr;
    if (!text || notice >= arrWithNotice.size()) return 0;
    const kit::Rect frame = text->frame();
    // The width must be set before sizeToFit, since line wrapping and so the height depend on it.
    // The height passed here is merely what the last measurement left and is replaced by the fit.
    text->setFrame(kit::Rect(8, frame.y(), kit::Screen::applicationFrame().width() - 16, frame.height()));
    text->setAttributedText(RVFTXZContentCell::formatToAttributeWithString(noticeText(arrWithNotice[notice].content)));
    text->sizeToFit();
    return text->frame().height() + 2;
}

// Opens or closes the notice whose title bar was tapped; taps on a body row do nothing.
void DetailScreen::noticeSelected(kit::TableView& table, const kit::IndexPath& indexPath) {
    if (indexPath.row != 0 || indexPath.section < 1 || arrWithNotice.empty()) return;
    const auto index = static_cast<std::size_t>(indexPath.section - 1);
    if (index >= arrWithNotice.size()) return;
    const RVNoticeModel& notice = arrWithNotice[index];
    const std::string url = noticeText(notice.url).value_or("");
    // Both conditions are needed: this title with an address opens the web page and leaves
    // selectCell alone, while without an address the notice unfolds in place like the others.
    if (noticeText(notice.title) == "签证须知" && !url.empty()) {
        auto pageService = std::make_shared<RVProductDetailService>();
        pageService->infoStr = url;
        auto page = std::make_shared<RVProdcutWebVC>(pageService);
        page->setTitle("签证须知");
        page->GAStr = GAStr + "->签证须知";
        if (auto navigation = navigationController()) navigation->pushViewController(page, true);
        return;
    }
    // Fills missing entries with "no" so the notices before this one stay closed. With an empty
    // list and index 2 it becomes "no", "no", "no", and the next line turns the third into "yes".
    if (selectCell.size() <= index) selectCell.resize(index + 1, "no");
    selectCell[index] = selectCell[index] == "no" ? "yes" : "no";
    // The visible rows and the bar's rectangle are taken before the reload, because the question
    // below is whether the bar was the last visible row when tapped.
    const auto visible = table.indexPathsForVisibleRows();
    kit::Rect tapped = table.rectForRowAtIndexPath(indexPath);
    table.beginUpdates();
    // The reload must come after the change to selectCell, as numberOfRowsInSection reads it to
    // decide between one and two rows.
    table.reloadSections({indexPath.section}, kit::TableViewRowAnimation::None);
    table.endUpdates();
    // A body opened under the last visible row would start off screen, so the target moves down by
    // 40. A bar from 400 to 444 gives a target from 440 to 484, which brings the first 40 points
    // of the body into view.
    if (!visible.empty() && visible.back() == indexPath) tapped = tapped.offsetBy(0, 40);
    // Closing a notice does not scroll the table.
    if (selectCell[index] == "yes") table.scrollRectToVisible(tapped, true);
    noticeToggled();
}

// --- reviews ---

std::shared_ptr<kit::TableViewCell> DetailScreen::reviewCell(kit::TableView& table, const kit::IndexPath& indexPath) {
    auto cell = reusedOrNew<RVFTCommentCell>(table, RVFTCommentCell::kReuseIdentifier, RVFTCommentCell::create);
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A row beyond the list gets the cell without new data, and a null cell is passed on for the
    // caller to replace.
    if (!cell || row >= arrayTalks.size()) return cell;
    // With three reviews, row 2 is marked last. The mark is set both ways so a reused cell does
    // not keep an old one.
    cell->setIsLast(row + 1 == arrayTalks.size());
    cell->setDataWithModel(arrayTalks[row]);
    return cell;
}

}  // namespace ravo
