/*
 * Shows a product's summary: the name on top and a block of codes, places and prices that hangs
 * below it. setDataSource() fills the block and the follow button at once but posts the name to
 * the main loop, where layoutName() sizes it and shifts the block to its lower edge. rowOfheight()
 * predicts the resulting height without a cell, so its font, width and margins have to agree with
 * the layout. Taps on the button go to the block passed with the latest fill.
 */
#include "sale/RVProductDtailCell.h"

#include <limits>

#include "foundation/PriceText.h"
#include "foundation/TextHelpers.h"
#include "gfx/Image.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "model/ProductDetail.h"
#include "parts/RVBottomCellView.h"
#include "parts/RVPriceLable.h"
#include "sale/CellNib.h"
#include "sale/RowParts.h"
#include "sys/NumberScan.h"
#include "sys/RunLoop.h"

namespace ravo {

namespace {

// Shared by the label, layoutName() and rowOfheight(); measuring with another width would break
// the name into different lines than the row height allows for.
constexpr double kNameWidth = 220;
constexpr double kNameTop = 10;
// Height of the block under the name. rowOfheight() writes the same 77 as a literal, so the two
// change together.
constexpr double kUnderName = 77;

std::shared_ptr<RVProductDtailCell> buildCell() {
    const double width = kit::Screen::bounds().width();
    const gfx::Color grey = gfx::Color::fromRGB255(0x99, 0x99, 0x99);
    auto cell = std::make_shared<RVProductDtailCell>(kit::Rect(0, 0, width, 120),
                                                     RVProductDtailCell::kReuseIdentifier);
    auto& content = *cell->contentView();
    auto name = addLabel(content, kit::Rect(10, kNameTop, kNameWidth, 30), 14, gfx::Color::black());
    // No line limit, so the label can show as many lines as layoutName() makes room for.
    name->setNumberOfLines(0);
    cell->productNameLbl = name;

    auto button = std::make_shared<kit::Button>(kit::Rect(width - 70, 10, 60, 30), kit::ButtonType::Custom);
    button->titleLabel()->setFont(gfx::Font::systemFont(13));
    // The cell holds the button through its content view; a strong capture here would be a cycle
    // that keeps the cell alive.
    button->addTarget(kit::ControlEvent::TouchUpInside, [weak = std::weak_ptr(cell)] {
        if (auto self = weak.lock()) self->ClickAttentionButton();
    });
    content.addSubview(button);
    cell->ActionButton = button;
    auto line = std::make_shared<kit::View>(kit::Rect(width - 80, 12, 1, 26));
    line->setBackgroundColor(gfx::Color::fromRGB255(0xdd, 0xdd, 0xdd));
    content.addSubview(line);
    cell->viewLine = line;

    // Starts where the name's initial frame ends, 10 + 30 = 40. The labels inside are placed
    // relative to this view, so moving it moves them together.
    auto under = std::make_shared<kit::View>(kit::Rect(0, 40, width, kUnderName));
    under->setBackgroundColor(gfx::Color::clear());
    content.addSubview(under);
    cell->bottomLabelView = under;
    cell->SerialNumberLbl = addLabel(*under, kit::Rect(10, 0, 150, 20), 12, grey);
    cell->TravelTypeLbl = addLabel(*under, kit::Rect(170, 0, width - 180, 20), 12, grey);
    cell->startProintLbl = addLabel(*under, kit::Rect(10, 22, 150, 20), 12, grey);
    cell->travelNumbers = addLabel(*under, kit::Rect(170, 22, width - 180, 20), 12, grey);
    cell->startPriceLbl = addLabel(*under, kit::Rect(10, 44, 150, 30), 14, gfx::Color::orange());
    auto listPrice = std::make_shared<RVPriceLable>(kit::Rect(170, 50, 100, 20));
    listPrice->setFont(gfx::Font::systemFont(12));
    listPrice->setTextColor(grey);
    under->addSubview(listPrice);
    cell->PriceLbl = listPrice;
    cell->bottomCellView = addBottomRule(*cell);
    return cell;
}

}  // namespace

void RVProductDtailCell::registerNib() {
    registerCellNib<RVProductDtailCell>("RVProductDtailCell", buildCell);
}

std::shared_ptr<RVProductDtailCell> RVProductDtailCell::create() {
    return loadCell<RVProductDtailCell>("RVProductDtailCell");
}

// Matches the whole text only; "<null>" inside a longer text stays. Callers clean the value before
// adding a prefix such as "￥", since afterwards it would no longer match.
std::string RVProductDtailCell::getIsNullString(const std::string& value) {
    return value == "<null>" ? std::string() : value;
}

void RVProductDtailCell::setDataSource(const ProductDetail& product, Block block) {
    // Replaced at every fill, so a reused cell does not call back for its previous product.
    ClickButtonBlock = std::move(block);
    if (auto button = ActionButton.lock()) {
        // The flag is text holding a number; anything that reads as nonzero means followed. Image,
        // title and colour are set in both cases because the cell may come from a product in the
        // other state.
        const bool followed = sys::intValue(product.IsFavoriteProduct) != 0;
        button->setImage(gfx::Image::named(followed ? "icon-Acetion_Selected" : "icon_Acetion"),
                         kit::ControlState::Normal);
        button->setTitle(followed ? "已关注" : "关注", kit::ControlState::Normal);
        button->setTitleColor(followed ? gfx::Color::orange() : gfx::Color::gray(), kit::ControlState::Normal);
    }
    // Runs after this fill returns, so layoutName() works with the frame the cell has by then. The
    // name is copied since the product is only a reference and may be gone, and the weak pointer
    // covers a cell released in between.
    sys::RunLoop::main().post([weak = kit::weakOf(this), name = product.ProductName] {
        if (auto self = weak.lock()) self->layoutName(name);
    });
    if (auto label = SerialNumberLbl.lock()) label->setText("编号:" + getIsNullString(product.ProductCode));
    if (auto label = startProintLbl.lock()) label->setText(getIsNullString(product.StartCity) + "出发");
    if (auto label = PriceLbl.lock()) {
        label->setLineType(2);
        label->setText("￥" + getIsNullString(product.MinPrice));
        // Only ever hidden here: a list price hidden once stays hidden in this cell.
        if (product.MinPrice == product.CheapPrice || product.MinPrice == "0") label->setHidden(true);
    }
    // A MinPrice of exactly "0" means there is no amount to show and the prompt text takes its
    // place. Otherwise CheapPrice is the large price: with MinPrice "500" and CheapPrice "450"
    // this label leads with ￥450 while PriceLbl carries ￥500.
    if (auto label = startPriceLbl.lock()) {
        const std::string amount =
            product.MinPrice != "0" ? "￥" + getIsNullString(product.CheapPrice) : std::string("请点询");
        label->setAttributedText(getFormatedAmountWithColor(gfx::Color::orange(), amount, std::string("起"),
                                                            gfx::Color::lightGray()));
    }
    if (auto label = travelNumbers.lock()) {
        const std::string travellers = getIsNullString(product.GoTravelNum);
        // The reply's text holds number and words together, so zero travellers is recognised by
        // the full phrase. Setting the flag both ways brings the label back when a cell is reused.
        label->setHidden(product.GoTravelNum == "0人出行");
        if (!label->isHidden()) label->setText(travellers);
    }
    if (auto label = TravelTypeLbl.lock()) label->setText(getIsNullString(product.RavoTravelClass));
}

// The name is sized first because the block below takes its position from the label's new lower
// edge. A name measured 34 high gets a frame of 44, from 10 to 54; the block then spans 54 to 131,
// which is what rowOfheight() returns for it: 34 + 77 + 20.
void RVProductDtailCell::layoutName(const std::string& name) {
    const gfx::Size size =
        sizeofWithFont(name, gfx::Font::systemFont(14), {kNameWidth, std::numeric_limits<double>::max()});
    auto label = productNameLbl.lock();
    if (label) {
        label->setText(name);
        const kit::Rect frame = label->frame();
        label->setFrame(kit::Rect(frame.x(), frame.y(), size.width, size.height + 10));
    }
    if (auto rule = bottomCellView.lock()) {
        const kit::Rect frame = rule->frame();
        // Uses the cell's own height, not the name's, so the rule sits on the last point of the
        // row as the table sized it.
        rule->setFrame(kit::Rect(frame.x(), this->frame().height() - 1, frame.width(), 1));
    }
    if (auto under = bottomLabelView.lock(); under && label) {
        const kit::Rect frame = under->frame();
        under->setFrame(kit::Rect(frame.x(), label->frame().maxY(), frame.width(), frame.height()));
    }
}

double RVProductDtailCell::rowOfheight(const ProductDetail& product) {
    // The 20 is the 10 above the name plus the 10 that layoutName() adds to the measured height.
    return sizeofWithFont(product.ProductName, gfx::Font::systemFont(14), {kNameWidth, 200000}).height + 77 + 20;
}

void RVProductDtailCell::ClickAttentionButton() {
    // A cell filled without a block, or not filled yet, ignores the tap; calling an empty
    // std::function would throw.
    if (ClickButtonBlock) ClickButtonBlock();
}

}  // namespace ravo
