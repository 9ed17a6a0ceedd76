/*
 * Lays out the variant buttons and the dates under them in two steps that share the service's
 * `rectArray`. The height calculation places the buttons and stores their frames; `setDataSource`
 * then builds buttons from those frames, running the calculation itself if none are stored. A tap
 * writes the choice to the service before calling the screen's block, and the new colours and
 * dates appear when the cell is configured again.
 */
#include "detail/RVFTRouteCell.h"

#include <algorithm>

#include "api/RVProductService.h"
#include "detail/CardDrawing.h"
#include "foundation/ColorHelpers.h"
#include "foundation/TextHelpers.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "model/RVFTProduct.h"
#include "sys/RunLoop.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVFTRouteCell";
constexpr double kButtonWidth = 54;
constexpr double kButtonHeight = 23;
constexpr double kGap = 24;
// Variants after the fourth get no button.
constexpr std::size_t kMostButtons = 4;

double screenWidth() {
    return kit::Screen::bounds().width();
}

// The dates' text height, at most three lines of the 14-point font.
double datesHeight(const std::string& text) {
    const gfx::Font font = gfx::Font::systemFont(14);
    // As wide as the dates label, which has 15 points on either side, so the text wraps here as it
    // does on screen.
    const gfx::Size box{screenWidth() - 30, 10000};
    const double line = sizeofWithFont("1", font, box).height;
    return std::min(sizeofWithFont(text, font, box).height, 3 * line);
}

// An index past the end and a trip without a date both give an empty string.
std::string fitDate(const std::vector<RVFTProduct>& trips, std::uint64_t index) {
    return index < trips.size() ? trips[index].FitDate.value_or("") : std::string();
}

kit::Nib::Objects buildCell(const std::shared_ptr<kit::Object>&) {
    auto cell = std::make_shared<RVFTRouteCell>(kit::Rect(0, 0, screenWidth(), 70), RVFTRouteCell::kReuseIdentifier);
    auto dates = std::make_shared<kit::Label>(kit::Rect(15, 36, screenWidth() - 30, 20));
    dates->setFont(gfx::Font::systemFont(14));
    dates->setTextColor(ColorRGBWithString("#666666"));
    dates->setNumberOfLines(3);
    cell->contentView()->addSubview(dates);
    // The cell refers to the label weakly; the content view is what keeps it alive, so users have
    // to lock it first.
    cell->dayLable = dates;
    return {cell};
}

}  // namespace

void RVFTRouteCell::registerNib() {
    kit::Nib::registerNib(kNibName, buildCell);
}

std::shared_ptr<RVFTRouteCell> RVFTRouteCell::create() {
    return kit::Nib::loadFirst<RVFTRouteCell>(kNibName);
}

void RVFTRouteCell::awakeFromNib() {
    kit::TableViewCell::awakeFromNib();
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    dataList = {"A", "B", "C", "D", "E", "F", "G", "H"};
}

// The result 24 can serve as the sign for a new row because a next position on the same row is
// always larger. On a 320-point screen a button at 180 has 320 - 16 - 180 = 124 points left, at
// least the 78 needed, so the next goes to 258.
double RVFTRouteCell::surplusWidth(double x, double buttonWidth) {
    if (screenWidth() - 16 - x < buttonWidth + kGap) return kGap;
    return x + buttonWidth + kGap;
}

// On a 320-point screen the four buttons land at x 24, 102, 180 and 258, all in one row at y 8. A
// second row would start at 23 + 16 = 39, 8 points under the first. With fewer than two trips it
// returns before touching `rectArray`.
double RVFTRouteCell::numberRowOfDataList(const std::vector<RVFTProduct>& trips, RVProductService& productService) {
    if (trips.size() < 2) return 0;
    std::vector<gfx::Rect> frames;
    double x = kGap;
    int row = 0;
    for (std::size_t k = 0; k < std::min(trips.size(), kMostButtons); ++k) {
        if (surplusWidth(x, kButtonWidth) == kGap) {
            ++row;
            x = kGap;
        } else if (k > 0) {
            x += kButtonWidth + kGap;
        }
        frames.emplace_back(x, kButtonHeight * row + 8 * (row + 1), kButtonWidth, kButtonHeight);
    }
    productService.rectArray = frames;
    const std::string text = "使用班期:" + fitDate(trips, productService.selectIndex);
    // Leaves 2 points under the dates. With one row the buttons end at 31, the dates start at 36
    // and the height is 38 plus the text; with two rows it is 67 and 69.
    return 15 + 8 * row + kButtonHeight * (row + 1) + datesHeight(text);
}

void RVFTRouteCell::setDataSource(const std::vector<RVFTProduct>& trips,
                                  const std::shared_ptr<RVProductService>& productService, Block block) {
    if (!productService) return;
    if (!productService->rectArray || productService->rectArray->empty())
        numberRowOfDataList(trips, *productService);
    ClickXingChengBlock = std::move(block);
    auto dates = dayLable.lock();
    // The buttons of an earlier configuration go: one set of buttons at a time.
    for (const auto& old : std::vector(contentView()->subviews())) {
        // The loop walks a copy of the subviews, because removing a button changes the list
        // itself.
        if (kit::isKindOf<kit::Button>(old.get())) old->removeFromSuperview();
    }
    if (trips.size() < 2) {
        if (dates) {
            kit::Rect frame = dates->frame();
            frame.origin.y = 8;
            dates->setFrame(frame);
        }
    } else {
        const auto& frames = productService->rectArray.value_or(std::vector<gfx::Rect>{});
        // Bounded by the stored frames as well, since they may come from an earlier calculation
        // and must not be read past their end.
        for (std::size_t k = 0; k < std::min({trips.size(), kMostButtons, frames.size()}); ++k) {
            auto button = std::make_shared<kit::Button>(frames[k], kit::ButtonType::Custom);
            // Tags are the trip's index plus one, so trip 0 has tag 1. `changeValue` expects that
            // form and `ClickXingchengButton` takes the one off again.
            button->setTag(static_cast<long>(k) + 1);
            button->titleLabel()->setFont(gfx::Font::systemFont(14));
            button->setTitle("行程" + (k < dataList.size() ? dataList[k] : std::string()), kit::ControlState::Normal);
            button->addTarget(kit::ControlEvent::TouchUpInside, [weak = kit::weakOf(this)](kit::Control& sender) {
                if (auto self = weak.lock()) self->ClickXingchengButton(static_cast<const kit::Button&>(sender));
            });
            contentView()->addSubview(button);
        }
        // Moves the dates 5 points below the last button. The block reads the cell's `service`,
        // which is assigned only further down in this method, so it has to run after the method
        // has finished; it does nothing if the cell is gone by then.
        sys::RunLoop::main().post([weak = kit::weakOf(this)] {
            auto self = weak.lock();
            if (!self || !self->service || !self->service->rectArray || self->service->rectArray->empty()) return;
            if (auto label = self->dayLable.lock()) {
                kit::Rect frame = label->frame();
                frame.origin.y = self->service->rectArray->back().maxY() + 5;
                label->setFrame(frame);
            }
        });
    }
    const std::string text = "适用班期:" + fitDate(trips, productService->selectIndex);
    if (dates) {
        // Only the height changes here; the vertical position is set in the branches above.
        kit::Rect frame = dates->frame();
        frame.size.height = datesHeight(text);
        dates->setFrame(frame);
        dates->setText(text);
    }
    service = productService;
    // Has to come after the buttons are added, as it colours the ones it finds in the content
    // view.
    changeValue(productService->selectIndex + 1);
    if (trips.size() < 2) setHidden(true);
}

void RVFTRouteCell::setIndexRow(std::uint64_t row) {
    indexRow = row;
    setNeedsDisplay();
}

// Fills the button with this tag and gives the others a plain background; a tag that matches none
// leaves them all plain.
void RVFTRouteCell::changeValue(std::uint64_t tag) {
    const gfx::Color blue = ColorRGBWithString("#3ba5cc");
    for (const auto& view : contentView()->subviews()) {
        auto button = std::dynamic_pointer_cast<kit::Button>(view);
        if (!button) continue;
        if (static_cast<std::uint64_t>(button->tag()) == tag) {
            button->setBackgroundColor(blue);
            button->setTitleColor(gfx::Color::whiteColor(), kit::ControlState::Normal);
        } else {
            button->setTitleColor(blue, kit::ControlState::Normal);
            button->setBackgroundColor(gfx::Color::clear());
        }
        button->layer().setCornerRadius(6);
        button->layer().setMasksToBounds(false);
        button->layer().setBorderWidth(1);
        button->layer().setBorderColor(blue);
    }
}

// Tapping the variant already chosen does nothing, which spares the screen a reset of its days and
// cells. The index is stored before the block runs because the screen reads it there. The buttons
// are not recoloured here; that follows from the table's reload.
void RVFTRouteCell::ClickXingchengButton(const kit::Button& button) {
    if (!service || button.tag() < 1) return;
    const auto chosen = static_cast<std::uint64_t>(button.tag() - 1);
    if (chosen == service->selectIndex) return;
    service->selectIndex = chosen;
    if (ClickXingChengBlock) ClickXingChengBlock();
}

void RVFTRouteCell::drawRect(const kit::Rect& rect) {
    kit::TableViewCell::drawRect(rect);
    // Row 0 starts one point lower. The redraw in `setIndexRow` is needed because this edge
    // depends on `indexRow`.
    const double t = indexRow == 0 ? 1 : 0;
    const double w = bounds().width();
    const double h = bounds().height();
    const double screen = screenWidth();
    const double p = devicePixel();
    fillShape({{5, t}, {screen - 5, t}, {screen - 5, h}, {5, h}, {5, 10}}, gfx::Color::whiteColor());
    fillRects({kit::Rect(5, t, w - 10, p), kit::Rect(5, t, p, h), kit::Rect(5, h - p, w - 10, p),
               kit::Rect(w - 5, t, p, h)},
              hairlineColour());
}

}  // namespace ravo
