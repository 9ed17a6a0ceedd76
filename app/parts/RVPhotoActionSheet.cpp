/*
 * Shows a list of titles that slides up over a dimmed backdrop, and reports the position of the
 * chosen one. A sheet is constructed, then wired to its table and cancel button, and only then
 * shown; showing stores the titles, puts backdrop and sheet on the window and animates list and
 * bar into place. The table's callbacks read the stored titles by section, so a section number is
 * also the reported index. Choosing, cancelling and tapping outside all end in hideInView, which
 * slides the parts out and removes the sheet.
 */
#include "parts/RVPhotoActionSheet.h"

#include <algorithm>

#include "foundation/ColorHelpers.h"
#include "kit/Animation.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "kit/TableViewCell.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/Window.h"
#include "parts/AppWindow.h"
#include "parts/RVBottomCellView.h"
#include "parts/SheetBackdrop.h"

namespace ravo {

namespace {

constexpr const char* kCellIdentifier = "cell";

}  // namespace

std::shared_ptr<RVPhotoActionSheet> RVPhotoActionSheet::initIndexBlock(IndexBlock block) {
    auto sheet = std::make_shared<RVPhotoActionSheet>(std::move(block));
    // Wiring needs a shared pointer to the sheet, so it cannot happen in the constructor. A sheet
    // constructed directly has no data source, no delegate and no cancel action.
    sheet->wire();
    return sheet;
}

RVPhotoActionSheet::RVPhotoActionSheet(IndexBlock block)
    : kit::View(kit::Screen::bounds()), buttonIndexBlock(std::move(block)) {
    const kit::Rect screen = kit::Screen::bounds();
    const double width = screen.width();
    const double height = screen.height();

    // Added first, so it lies beneath the list and the bar and does not get the taps meant for
    // them.
    bottomView = std::make_shared<kit::View>(kit::Rect(0, 0, width, height));
    bottomView->setBackgroundColor(gfx::Color::clear());
    addSubview(bottomView);

    // Starts just below the screen. The height of 160 is provisional, as showWithDataList sets one
    // that fits the titles.
    tableView =
        std::make_shared<kit::TableView>(kit::Rect(0, height, width, 160), kit::TableViewStyle::Plain);
    tableView->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    tableView->setBounces(false);
    addSubview(tableView);

    bottomBgView = std::make_shared<kit::View>(kit::Rect(0, height - kBarHeight, width, kBarHeight));
    bottomBgView->setBackgroundColor(ColorRGBWithString("#f5f5f5"));
    // A 10-point gap and the 50-point button together fill kBarHeight.
    cancelButton = std::make_shared<kit::Button>(kit::Rect(0, 10, width, 50), kit::ButtonType::Custom);
    cancelButton->setTitle("取消", kit::ControlState::Normal);
    cancelButton->setTitleColor(gfx::Color::black(), kit::ControlState::Normal);
    cancelButton->setBackgroundColor(gfx::Color::whiteColor());
    bottomBgView->addSubview(cancelButton);
    addSubview(bottomBgView);
}

void RVPhotoActionSheet::wire() {
    auto self = kit::sharedOf(this);
    // The sheet owns the table, so the table gets only weak references back; strong ones would
    // keep both alive for good.
    tableView->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
    tableView->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
    cancelButton->addTarget(kit::ControlEvent::TouchUpInside, [weak = kit::weakOf(this)] {
        if (auto sheet = weak.lock()) sheet->ClickCancelButton();
    });
}

void RVPhotoActionSheet::showWithDataList(const std::vector<std::string>& titles) {
    auto window = appDelegateWindow();
    // Without a window nothing changes: the titles are not stored and no backdrop is made.
    if (!window) return;
    const kit::Rect screen = kit::Screen::bounds();
    const double width = screen.width();
    const double height = screen.height();

    // Must come before the reload, since the table then asks this sheet for its sections.
    dataList = titles;
    tableView->reloadData();
    bgView = makeSheetBackdrop();
    // The backdrop goes on the window before the sheet, so it lies beneath it.
    window->addSubview(bgView);
    bottomView->setUserInteractionEnabled(true);
    bottomView->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([weak = kit::weakOf(this)] {
        if (auto sheet = weak.lock()) sheet->tapView();
    }));
    // The constructor left the bar in its shown position; it is moved below the edge so that the
    // animation can slide it in.
    bottomBgView->setFrame(kit::Rect(0, height, width, kBarHeight));
    window->addSubview(kit::sharedOf(this));

    const double rows = static_cast<double>(dataList.size()) * kRowHeight;
    // On a 568-point screen three titles give 150 points, and the list's top ends at 568 - 150 -
    // 60 = 358. Six titles would need 300, so the list is held to 284 and scrolls. With no titles
    // the height is 0 and only the bar appears.
    const double listHeight = rows <= height / 2 ? rows : height / 2;
    tableView->setFrame(kit::Rect(0, height, width, listHeight));
    bgView->setFrame(kit::Rect(0, 0, width, height));
    kit::Animation::animate(0.3, [this, width, height, listHeight] {
        tableView->setFrame(kit::Rect(0, height - listHeight - kBarHeight, width, listHeight));
        bottomBgView->setFrame(kit::Rect(0, height - kBarHeight, width, kBarHeight));
    });
}

void RVPhotoActionSheet::hideInView() {
    const kit::Rect screen = kit::Screen::bounds();
    const double width = screen.width();
    const double height = screen.height();
    kit::Animation::animate(
        0.3,
        [this, width, height] {
            // Empty when the sheet was never shown, hence the test.
            if (bgView) bgView->removeFromSuperview();
            // Keeps the current height, so the list moves out as a whole instead of shrinking.
            tableView->setFrame(kit::Rect(0, height, width, tableView->frame().height()));
            bottomBgView->setFrame(kit::Rect(0, height, width, kBarHeight));
        },
        [self = kit::sharedOf(this)](bool) { self->removeFromSuperview(); });
}

int RVPhotoActionSheet::numberOfSectionsInTableView(kit::TableView&) {
    return static_cast<int>(dataList.size());
}

std::shared_ptr<kit::TableViewCell> RVPhotoActionSheet::cellForRowAtIndexPath(
    kit::TableView& table, const kit::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    // The selection background and the hairline are added only to a new cell, so a reused one does
    // not collect further hairlines. The hairline covers 49.5 to 50, the bottom edge of the row.
    if (!cell) {
        cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, kCellIdentifier);
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
        auto selected = std::make_shared<kit::View>(cell->bounds());
        selected->setBackgroundColor(ColorRGBWithString("#def3e6"));
        cell->setSelectedBackgroundView(selected);
        cell->addSubview(std::make_shared<RVBottomCellView>(
            kit::Rect(0, kRowHeight - 0.5, kit::Screen::bounds().width(), 0.5)));
    }
    const auto section = static_cast<std::size_t>(indexPath.section);
    // Set on each call because a reused cell still carries its former title. A section beyond the
    // list gives an empty text instead of a read past the end.
    cell->textLabel()->setText(section < dataList.size() ? dataList[section] : std::string());
    cell->textLabel()->setTextAlignment(gfx::TextAlignment::Center);
    return cell;
}

void RVPhotoActionSheet::didSelectRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
    // The block runs before the sheet starts to leave. Each section has one row, so the section
    // alone identifies the title: the second one reports 1.
    if (buttonIndexBlock) buttonIndexBlock(indexPath.section);
    hideInView();
}

}  // namespace ravo
