/*
 * Runs a bottom sheet with a one-column wheel. The views are built first, then wired to the
 * buttons, data source and delegate; showInView fills the list, takes the wheel's current row as
 * the choice and slides the sheet up. Each turn of the wheel goes through choose, which stores row
 * and text, and ClickOkButton hands those stored values to the block. Confirming, cancelling and
 * tapping outside all close through dissSelfView.
 */
#include "parts/RVDataPickerView.h"

#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "kit/Animation.h"
#include "kit/BarButtonItem.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/PickerView.h"
#include "kit/Screen.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/Toolbar.h"
#include "kit/Window.h"
#include "parts/AppWindow.h"
#include "parts/SheetBackdrop.h"

namespace ravo {

namespace {

constexpr double kBarHeight = 44;

}  // namespace

std::shared_ptr<RVDataPickerView> RVDataPickerView::create(const kit::Rect& frame) {
    auto sheet = std::make_shared<RVDataPickerView>(frame);
    // Wiring is a separate step because it needs shared ownership of the sheet, which does not
    // exist yet inside the constructor.
    sheet->wire();
    return sheet;
}

RVDataPickerView::RVDataPickerView(const kit::Rect& frame) : kit::View(frame) {
    const double width = frame.width();
    const gfx::Color blue = ColorRGBWithString("#3ba5cc");
    toolBar = std::make_shared<kit::Toolbar>(kit::Rect(0, 0, width, kBarHeight));
    toolBar->setBackgroundImage(colorTransformToImage(blue), kit::ToolbarPosition::Any,
                                kit::BarMetrics::Default);
    toolBar->setBackgroundColor(blue);

    kit::TextAttributes white;
    white.foregroundColor = gfx::Color::whiteColor();
    kit::BarButtonItem::setAppearanceTitleTextAttributes(white, kit::ControlState::Normal);
    addSubview(toolBar);

    chooiceLabel = std::make_shared<kit::Label>(kit::Rect(100, 10, width - 200, 20));
    chooiceLabel->setBackgroundColor(gfx::Color::clear());
    chooiceLabel->setFont(gfx::Font::systemFont(16));
    chooiceLabel->setTextAlignment(gfx::TextAlignment::Center);
    chooiceLabel->setTextColor(gfx::Color::whiteColor());
    addSubview(chooiceLabel);
    // Hidden, yet needed: it holds the chosen text that ClickOkButton reports.
    chooiceLabel->setHidden(true);

    pickerView = std::make_shared<kit::PickerView>(kit::Rect(0, kBarHeight, width, kHeight - kBarHeight));
    pickerView->setBackgroundColor(gfx::Color::whiteColor());
    addSubview(pickerView);
}

void RVDataPickerView::wire() {
    // The sheet owns the toolbar and its items, so strong captures would keep it alive for ever.
    std::weak_ptr<RVDataPickerView> weak = kit::sharedOf(this);
    toolBar->setItems({
        std::make_shared<kit::BarButtonItem>("取消", kit::BarButtonItemStyle::Plain,
                                             [weak] {
                                                 if (auto self = weak.lock()) self->ClickCancelButton();
                                             }),
        std::make_shared<kit::BarButtonItem>(kit::BarButtonSystemItem::FlexibleSpace),
        std::make_shared<kit::BarButtonItem>("完成", kit::BarButtonItemStyle::Plain,
                                             [weak] {
                                                 if (auto self = weak.lock()) self->ClickOkButton();
                                             }),
    });
    auto self = weak.lock();
    pickerView->setDataSource(std::weak_ptr<kit::PickerViewDataSource>(self));
    pickerView->setDelegate(std::weak_ptr<kit::PickerViewDelegate>(self));
}

void RVDataPickerView::showInView(const std::shared_ptr<kit::View>&, const std::vector<std::string>& list,
                                  SelectBlock block) {
    auto window = appDelegateWindow();
    if (!window || list.empty()) return;
    selectData = std::move(block);
    superView = window;
    // A backdrop still present means the sheet is already up; reusing it avoids a second layer of
    // dimming.
    if (!bgView) {
        bgView = makeSheetBackdrop();
        window->addSubview(bgView);
        bgView->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([weak = kit::weakOf(this)] {
            if (auto self = weak.lock()) self->tapView();
        }));
        bgView->setFrame(kit::Screen::bounds());
    }
    const kit::Rect area = window->bounds();
    // Starts just below the window: at a height of 667 the sheet rises from y 667 to 667 - 206 =
    // 461.
    setFrame(kit::Rect(0, area.height(), frame().width(), kHeight));
    // The list must be in place before the reload, since the data source methods read it. The
    // choose call then gives "完成" something to report even if the wheel is not turned.
    dataList = list;
    pickerView->reloadAllComponents();
    choose(pickerView->selectedRowInComponent(0));
    window->addSubview(kit::sharedOf(this));
    // The animation keeps its own pointer, because closing the sheet resets bgView.
    auto backdrop = bgView;
    kit::Animation::animate(0.3, [this, backdrop, area] {
        backdrop->layer().setBackgroundColor(gfx::Color::white(0, 0.4));
        setFrame(kit::Rect(0, area.height() - kHeight, area.width(), kHeight));
    });
}

void RVDataPickerView::choose(int row) {
    // A row outside the list, negative ones included, leaves the previous choice in place.
    if (row < 0 || static_cast<std::size_t>(row) >= dataList.size()) return;
    selectRow = static_cast<std::uint64_t>(row);
    chooiceLabel->setText(dataList[selectRow]);
}

void RVDataPickerView::ClickOkButton() {
    // Closing comes first so that a block which shows the sheet again does not have it closed
    // straight after. Row and text survive closing.
    dissSelfView();
    if (selectData) selectData(chooiceLabel->text(), selectRow);
}

void RVDataPickerView::dissSelfView() {
    auto window = superView.lock();
    const kit::Rect area = window ? window->bounds() : kit::Screen::bounds();
    kit::Animation::animate(0.2, [this, area] {
        if (bgView) bgView->removeFromSuperview();
        // An empty bgView tells the next showInView to build a new backdrop. The sheet itself only
        // moves below the edge and stays in the window.
        bgView.reset();
        setFrame(kit::Rect(0, area.height(), area.width(), kHeight));
    });
}

std::optional<std::string> RVDataPickerView::titleForRow(kit::PickerView&, int row, int) {
    if (row < 0 || static_cast<std::size_t>(row) >= dataList.size()) return std::nullopt;
    return dataList[static_cast<std::size_t>(row)];
}

void RVDataPickerView::didSelectRow(kit::PickerView&, int row, int) {
    choose(row);
}

}  // namespace ravo
