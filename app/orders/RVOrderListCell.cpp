/*
 * Lays out and fills a row of the order list: code, date, picture, product name, state and total.
 * buildCell places the views for the current screen width and keeps the name's starting frame in
 * nameLayoutFrame. setDataSource fills the row from one order, sizes the name to at most about two
 * lines, places the arrow below it and finally calls IsOrvexProducts, which hides the badge and
 * gives its room to the name. As cells are reused, each pass starts from nameLayoutFrame and not
 * from the frame the last order left.
 */
#include "orders/RVOrderListCell.h"

#include <nlohmann/json.hpp>

#include "foundation/ColorHelpers.h"
#include "foundation/Conversion.h"
#include "foundation/PriceText.h"
#include "foundation/TextHelpers.h"
#include "gfx/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "model/RVOrderList.h"
#include "orders/OrderNibs.h"
#include "parts/RVBaseImageView.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVOrderListCell";
// Room the name leaves for the picture, the margins and the arrow.
constexpr double kNameInset = 135;

std::shared_ptr<kit::Label> addLabel(RVOrderListCell& cell, const kit::Rect& frame, double size,
                                     const char* colour) {
    return addCellLabel(cell, frame, gfx::Font::systemFont(size), ColorRGBWithString(colour));
}

// The interface file: code and date along the top, the picture on the left, the badge and the
// name beside it, the state and the total along the bottom, the arrow at the right.
kit::Nib::Objects buildCell(const std::shared_ptr<kit::Object>&) {
    const double width = kit::Screen::applicationFrame().width();
    auto cell = std::make_shared<RVOrderListCell>(kit::Rect(0, 0, width, RVOrderListCell::kRowHeight),
                                                  RVOrderListCell::kReuseIdentifier);
    cell->setBackgroundColor(gfx::Color::whiteColor());
    cell->orderIdLabel = addLabel(*cell, kit::Rect(10, 6, 220, 20), 13, "#333333");
    auto date = addLabel(*cell, kit::Rect(width - 125, 6, 120, 20), 12, "#999999");
    date->setTextAlignment(gfx::TextAlignment::Right);
    cell->orderTimeLabel = date;

    auto picture = std::make_shared<RVBaseImageView>(kit::Rect(10, 32, 75, 75));
    cell->contentView()->addSubview(picture);
    cell->orderImageView = picture;
    auto badge = std::make_shared<kit::ImageView>(kit::Rect(95, 34, 20, 20));
    badge->setImage(gfx::Image::named("icon_list_orvex"));
    cell->contentView()->addSubview(badge);
    cell->IsOrvexProductImageView = badge;
    // Kept apart from the label's own frame, which setDataSource and IsOrvexProducts change. On a
    // screen 320 wide it is x 115, y 34, width 195, height 36.
    cell->nameLayoutFrame = kit::Rect(115, 34, width - 125, 36);
    auto name = addLabel(*cell, cell->nameLayoutFrame, 14, "#333333");
    // Zero means no limit on lines; the height computed in setDataSource is what bounds the name.
    name->setNumberOfLines(0);
    cell->orderNameLabel = name;

    cell->orderStateLabel = addLabel(*cell, kit::Rect(95, 88, 140, 20), 13, "#666666");
    auto money = addLabel(*cell, kit::Rect(width - 130, 84, 105, 24), 14, "#ff6600");
    money->setTextAlignment(gfx::TextAlignment::Right);
    cell->orderMoneyLabel = money;
    auto arrow = std::make_shared<kit::ImageView>(kit::Rect(width - 18, 60, 8, 13));
    arrow->setImage(gfx::Image::named("icon_order_more"));
    cell->contentView()->addSubview(arrow);
    cell->searchMoreImageView = arrow;
    return kit::Nib::Objects{cell};
}

}  // namespace

void RVOrderListCell::registerNib() {
    kit::Nib::registerNib(kNibName, buildCell);
}

// If the registered layout gives no cell, a plain one is returned with its outlets empty.
// setDataSource skips each view it can't lock, so such a row stays blank instead of failing.
std::shared_ptr<RVOrderListCell> RVOrderListCell::create() {
    if (auto cell = kit::Nib::loadFirst<RVOrderListCell>(kNibName)) return cell;
    return std::make_shared<RVOrderListCell>(kit::TableViewCellStyle::Default, kReuseIdentifier);
}

void RVOrderListCell::setDataSource(const RVOrderList& order) {
    const double screenWidth = kit::Screen::applicationFrame().width();
    auto name = orderNameLabel.lock();
    if (auto label = orderIdLabel.lock()) label->setText("订单编号:" + shown(order.OrderCode));
    if (auto label = orderTimeLabel.lock()) label->setText(shown(order.CreateDate.get()));
    // The field is optional JSON, so it is checked for presence, type and content first: front()
    // on an empty array is undefined. Only the first picture is used.
    if (auto picture = orderImageView.lock(); picture && order.SmallImageUrls &&
                                              order.SmallImageUrls->is_array() &&
                                              !order.SmallImageUrls->empty()) {
        picture->setImageWithUrlStr(formatted(&order.SmallImageUrls->front()));
    }
    if (name) {
        const gfx::Font font = name->font();
        const std::string text = order.ProductName.value_or("");
        // The height limit of 1e9 leaves the text free to wrap, so the result is the full height
        // of the name at this width. The height of a single "a" then serves as the line height.
        const double measured = sizeofWithFont(text, font, {bounds().width() - kNameInset, 1e9}).height;
        const double line = sizeofWithFont("a", font, {1e9, 1e9}).height;
        // Starting from the stored frame keeps a reused cell from adding up changes:
        // IsOrvexProducts widens the name by the badge's 20 points, so 200 would become 220, then
        // 240, on later passes.
        kit::Rect frame = nameLayoutFrame;
        frame.size.width = screenWidth - frame.x() - 5;
        // With a line of 17, a name measuring 51 is cut to 39, two lines and 5 points to spare,
        // while one measuring 34 keeps its 34.
        frame.size.height = measured > 2 * line ? 2 * line + 5 : measured;
        name->setFrame(frame);
    }
    if (auto label = orderStateLabel.lock()) label->setText("订单状态:" + shown(order.OrderType));
    if (name) name->setText(order.ProductName.value_or(""));
    if (auto label = orderMoneyLabel.lock())
        label->setAttributedText(getUnitAttributedstr("￥", order.OrderTotal));
    if (auto label = orderTimeLabel.lock()) {
        kit::Rect frame = label->frame();
        // Keeps the date's right edge 5 points from the screen's: a 120-point label on a 320-point
        // screen starts at 195.
        frame.origin.x = screenWidth - 5 - frame.width();
        label->setFrame(frame);
    }
    // Runs after the name has its height, since the arrow hangs 5 points below it: a name at y 34
    // and 34 high puts the arrow at y 73.
    if (auto arrow = searchMoreImageView.lock(); arrow && name) {
        kit::Rect frame = arrow->frame();
        frame.origin = {screenWidth - 10 - frame.width(), name->frame().y() + name->frame().height() + 5};
        arrow->setFrame(frame);
    }
    // Must follow the sizing above, because it shifts and widens the frame set there. It leaves
    // the name's top and height alone, so the arrow's place still holds.
    IsOrvexProducts(false);
}

void RVOrderListCell::IsOrvexProducts(bool isOrvex) {
    if (isOrvex) return;
    auto badge = IsOrvexProductImageView.lock();
    auto name = orderNameLabel.lock();
    if (!badge || !name) return;
    badge->setHidden(true);
    // The name moves left to the badge's edge and grows by the badge's width, so its right edge
    // stays put: x 115 and width 200 become x 95 and width 220, both ending at 315.
    kit::Rect frame = name->frame();
    frame.origin.x = badge->frame().x();
    frame.size.width = badge->frame().width() + frame.width();
    name->setFrame(frame);
}

}  // namespace ravo
