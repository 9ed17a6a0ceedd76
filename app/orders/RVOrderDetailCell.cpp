/*
 * Lays out a table row with a text on the left and one button on the right, and binds it for two
 * lists: the order detail and the sub-orders. buildCell makes the views and hands them to the
 * cell's outlets; one of the two setters then binds the row, either choosing the button from the
 * order's flags or storing a callback that takes a section. A tap ends in ClickPayButton, which
 * passes on the section or the button's title. The button's tag carries the section plus one, so
 * the setters and ClickPayButton must keep the same offset.
 */
#include "orders/RVOrderDetailCell.h"

#include "api/RVMyHomeService.h"
#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "sys/NumberScan.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVOrderDetailCell";
constexpr const char* kDefaultTitle = "立即支付";
constexpr double kRowHeight = 44;

// The interface file: the text on the left, the button and the arrow on the right, the strip
// along the bottom edge.
kit::Nib::Objects buildCell(const std::shared_ptr<kit::Object>&) {
    const double width = kit::Screen::applicationFrame().width();
    auto cell = std::make_shared<RVOrderDetailCell>(kit::Rect(0, 0, width, kRowHeight),
                                                    RVOrderDetailCell::kReuseIdentifier);
    cell->setBackgroundColor(gfx::Color::whiteColor());
    auto name = std::make_shared<kit::Label>(kit::Rect(15, 0, width - 120, kRowHeight));
    name->setFont(gfx::Font::systemFont(14));
    name->setTextColor(ColorRGBWithString("#333333"));
    name->setBackgroundColor(gfx::Color::clear());
    cell->contentView()->addSubview(name);
    cell->NameLabel = name;

    auto button = std::make_shared<kit::Button>(kit::Rect(width - 100, 8, 80, 28), kit::ButtonType::Custom);
    button->setTitle(kDefaultTitle, kit::ControlState::Normal);
    button->setTitleColor(gfx::Color::whiteColor(), kit::ControlState::Normal);
    // The sub-order rows show it as laid out here: a white title needs the coloured ground.
    button->setBackgroundImage(colorTransformToImage(ColorRGBWithString("#3ba5cc")), kit::ControlState::Normal);
    button->titleLabel()->setFont(gfx::Font::systemFont(14));
    // The button belongs to the cell, so a strong capture here would let the cell keep itself
    // alive through its own button.
    button->addTarget(kit::ControlEvent::TouchUpInside, [weak = std::weak_ptr(cell)] {
        if (auto self = weak.lock()) self->ClickPayButton();
    });
    cell->contentView()->addSubview(button);
    cell->payButton = button;

    auto arrow = std::make_shared<kit::ImageView>(kit::Rect(width - 18, 16, 8, 13));
    arrow->setImage(gfx::Image::named("icon_order_more"));
    cell->contentView()->addSubview(arrow);
    cell->seachMoreImageView = arrow;

    // One point tall at y 43, the last point of the 44-point row. It starts hidden, and only
    // setDataSourceWithButtonBlock shows it.
    auto strip = std::make_shared<kit::View>(kit::Rect(0, kRowHeight - 1, width, 1));
    strip->setBackgroundColor(ColorRGBWithString("#dddddd"));
    strip->setHidden(true);
    cell->contentView()->addSubview(strip);
    cell->bottomView = strip;
    return kit::Nib::Objects{cell};
}

// An absent flag and any value other than a capital "Y" both count as no.
bool isYes(const std::optional<std::string>& flag) {
    return flag && *flag == "Y";
}

}  // namespace

void RVOrderDetailCell::registerNib() {
    kit::Nib::registerNib(kNibName, buildCell);
}

// The fallback cell has none of the views buildCell makes, so its outlets are empty. That is why
// the setters and ClickPayButton lock and test each outlet before using it.
std::shared_ptr<RVOrderDetailCell> RVOrderDetailCell::create() {
    if (auto cell = kit::Nib::loadFirst<RVOrderDetailCell>(kNibName)) return cell;
    return std::make_shared<RVOrderDetailCell>(kit::TableViewCellStyle::Default, kReuseIdentifier);
}

void RVOrderDetailCell::setDataSourceWithTextString(const std::string& text, ButtonBlockType block,
                                                    const std::shared_ptr<RVMyHomeService>& service,
                                                    const kit::IndexPath& indexPath) {
    auto button = payButton.lock();
    if (button)
        button->setBackgroundImage(colorTransformToImage(ColorRGBWithString("#3ba5cc")),
                                   kit::ControlState::Normal);
    if (auto strip = bottomView.lock()) strip->setHidden(true);
    buttonBlock = std::move(block);
    if (auto label = NameLabel.lock()) label->setText(text);
    // The text, the strip and the callback are set by now, so a cell without a button still shows
    // its row.
    if (!button) return;

    // Points into the service's own optional, so it is good for this call only and must not be
    // kept: a reload replaces the detail.
    const RVOrderDetail* detail = service && service->orderDetail ? &*service->orderDetail : nullptr;
    // Section 3 rows 0 and 1 hold the order code and the order status. Other rows reach setHidden
    // with shown still false.
    const bool actionRow = indexPath.section == 3 && (indexPath.row == 0 || indexPath.row == 1);
    bool shown = false;
    if (detail && actionRow) {
        const bool first = indexPath.row == 0;
        // The order of the tests matters: an order that can be commented on offers only "点评" on
        // row 0, even if it can also be cancelled. A cancellable or "意向订单" order uses both rows,
        // and the rest can show a button on row 1 alone.
        if (isYes(detail->CanComment)) {
            shown = first;
            if (first) button->setTitle("点评", kit::ControlState::Normal);
        } else if (isYes(detail->CanCancel) || detail->OrderStatus.value_or("") == "意向订单") {
            shown = true;
            button->setTitle(first ? "取消订单" : "完善信息", kit::ControlState::Normal);
        } else {
            // The interface file's own title, "立即支付", stands; an order that owes nothing
            // would only lead to a page saying it is paid.
            shown = !first && detail->hasMoneyDue();
        }
    }
    button->setHidden(!shown);
    button->setTag(indexPath.section + 1);
    // Comes last because it overrides the choice above: with process 3 the button is hidden
    // whatever the flags say.
    if (detail && sys::integerValue(detail->OrderProcess.value_or("")) == 3) button->setHidden(true);
}

// The tag is what ClickPayButton later turns back into a section: section 4 is stored as 5 and
// reported as 4.
void RVOrderDetailCell::setDataSourceWithButtonBlock(PayBlockType block, const kit::IndexPath& indexPath) {
    PayBlock = std::move(block);
    if (auto button = payButton.lock()) button->setTag(indexPath.section + 1);
    if (auto strip = bottomView.lock()) strip->setHidden(false);
}

void RVOrderDetailCell::ClickPayButton() {
    auto button = payButton.lock();
    if (!button) return;
    // PayBlock wins when both callbacks are set. buttonBlock gets the title currently on the
    // button, which the order detail uses to decide what to do.
    if (PayBlock) {
        PayBlock(button->tag() - 1);
    } else if (buttonBlock) {
        buttonBlock(button->currentTitle());
    }
}

}  // namespace ravo
