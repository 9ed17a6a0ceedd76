// The older detail screens' sections: the leading ones of each screen, then one row per product
// tip, then the first review when the product has reviews.
#include "sale/OlderDetailScreen.h"

#include <nlohmann/json.hpp>

#include "api/RVProductDetailService.h"
#include "booking/RVStartFlightVC.h"
#include "foundation/EventHooks.h"
#include "foundation/JsonRead.h"
#include "kit/Label.h"
#include "kit/TableView.h"
#include "parts/RVBottomCellView.h"
#include "sale/CellNib.h"
#include "sale/OlderPageMetrics.h"
#include "sale/RVDistanceofTravelCell.h"
#include "sale/RVHotelListCell.h"
#include "sale/RVHotelListVC.h"
#include "sale/RVProductActiveCell.h"
#include "sale/RVProductDetailCell.h"
#include "sale/RVProductDtailCell.h"
#include "sale/RVProductTJResonCell.h"
#include "sale/RVSTFlightListVC.h"
#include "sale/RVTrafficCell1.h"
#include "sale/RVUserReviewCell.h"
#include "sale/RVUserReviewVC.h"
#include "sale/StartTimeCell.h"
#include "sys/NumberScan.h"

namespace ravo {

namespace {

// Reuse key of the one row that is built in code; the other rows load a nib and most use their
// cell class's own key.
constexpr const char* kMoreIdentifier = "CellIdentityMore";
constexpr double kReviewHeader = 40;
// Number of lines the reason may fill before it gets a second row; multiplied by the measured line
// height, so it follows the font.
constexpr int kCollapsedLines = 8;

// Selection highlighting is switched off on each call, for reused and freshly loaded cells alike.
// The hotel row bypasses this helper, so its selection style is left as loaded.
template <class Cell>
std::shared_ptr<Cell> nibCell(kit::TableView& table, const char* name) {
    auto cell = dequeueOrLoadCell<Cell>(table, Cell::kReuseIdentifier, name);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    return cell;
}

}  // namespace

// The height limit of 1000000 is there so that long text is measured in full rather than cut off.
// The comparison is strict: if one line measured 19 points, the threshold would be 152, so eight
// lines (152) give no extra row and nine (171) do.
bool OlderDetailScreen::needsMoreRow(const ProductDetail& product) {
    const gfx::Font font = gfx::Font::systemFont(16);
    const double height = charWrappedSize(RVProductTJResonCell::reasonText(product), font, 300, 1000000).height;
    return height > kCollapsedLines * oneLineHeight(font);
}

// Hands out pointers instead of copies. Callers ask for a new list each time and use it at once;
// none keeps one across a load that could replace the product.
std::vector<const nlohmann::json*> OlderDetailScreen::tips() const {
    if (!pdservice->product) return {};
    return jsonElements(pdservice->product->DicTipsDesc.get());
}

// The count arrives as text and is parsed here, so a count of "0" leaves the review section out.
bool OlderDetailScreen::hasReviews() const {
    return pdservice->product && sys::integerValue(pdservice->product->TalkBackCount) != 0;
}

// Turns a table section number into what it shows. With six leading sections and three tips, 0 to
// 5 are the leading ones, 6 to 8 are tips 0 to 2, and 9 is the review. Anything past the tips maps
// to the review without asking whether there are any, so the section count has to keep that index
// from being requested.
OlderDetailScreen::Place OlderDetailScreen::placeOf(int section) const {
    const auto& leading = leadingSections();
    if (std::size_t(section) < leading.size()) return {leading[std::size_t(section)], 0};
    const std::size_t tip = std::size_t(section) - leading.size();
    if (tip < tips().size()) return {Section::Tip, tip};
    return {Section::Review, 0};
}

// Must add up the same parts in the same order as placeOf. Six leading sections, three tips and a
// review give 10; without a product the table is empty.
int OlderDetailScreen::numberOfSectionsInTableView(kit::TableView&) {
    if (!pdservice->product) return 0;
    return int(leadingSections().size() + tips().size()) + (hasReviews() ? 1 : 0);
}

// Sections without data still report one row and are collapsed through their height instead. Only
// the reason varies: no row for empty text, one for short text, two when the "more" row is needed.
// The product is read unchecked here, which relies on the section count being zero while there is
// none.
int OlderDetailScreen::numberOfRowsInSection(kit::TableView&, int section) {
    if (placeOf(section).section != Section::Reason) return 1;
    const ProductDetail& product = *pdservice->product;
    if (RVProductTJResonCell::reasonText(product).empty()) return 0;
    return needsMoreRow(product) ? 2 : 1;
}

std::optional<double> OlderDetailScreen::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
    if (!pdservice->product) return 0;
    const ProductDetail& product = *pdservice->product;
    switch (placeOf(indexPath.section).section) {
        case Section::Summary:
            return RVProductDtailCell::rowOfheight(product);
        case Section::Active:
            return RVProductActiveCell::rowHigths(product);
        case Section::Hotel:
            // An absent or empty list gives a row of no height, so the section stays in place and
            // the numbering of later sections does not depend on the hotels having loaded.
            return pdservice->hotelDataList && !pdservice->hotelDataList->empty() ? 140 : 0;
        case Section::Reason:
            return indexPath.row == 0 ? RVProductTJResonCell::rowOfHight(product, *pdservice) : 44;
        case Section::Traffic:
            return pdservice->trfficList && !pdservice->trfficList->empty() ? 64 : 0;
        case Section::Itinerary:
            return RVDistanceofTravelCell::rowsHightWith(product);
        case Section::Review:
            // The same empty review stands in here and in the cell when none is set, so height and
            // content are computed from equal data.
            return RVUserReviewCell::rowOfHightForBooking(userTalk.value_or(UserReviewM{}));
        case Section::StartTime:
        case Section::Tip:
            break;
    }
    return 44;
}

std::optional<double> OlderDetailScreen::heightForHeaderInSection(kit::TableView&, int section) {
    return placeOf(section).section == Section::Review ? kReviewHeader : 0;
}

std::shared_ptr<kit::View> OlderDetailScreen::viewForHeaderInSection(kit::TableView&, int section) {
    if (placeOf(section).section != Section::Review || !pdservice->product) return nullptr;
    const double width = view()->frame().width();
    auto header = std::make_shared<kit::View>(kit::Rect(0, 0, width, kReviewHeader));
    header->setBackgroundColor(gfx::Color::white(64.0 / 75.0, 0.7));
    auto label = std::make_shared<kit::Label>(kit::Rect(10, 10, width, 20));
    // The count is shown as received: "12" gives 用户点评(12).
    label->setText("用户点评(" + pdservice->product->TalkBackCount + ")");
    label->setFont(gfx::Font::systemFont(13));
    label->setTextColor(gfx::Color::lightGray());
    label->setBackgroundColor(gfx::Color::clear());
    header->addSubview(label);
    return header;
}

// Font and separator are set only when the cell is created, because adding the separator on each
// reuse would stack copies. The caption is set every time, since a reused cell may still show the
// other state.
std::shared_ptr<kit::TableViewCell> OlderDetailScreen::moreCell(kit::TableView& table) {
    auto cell = table.dequeueReusableCellWithIdentifier(kMoreIdentifier);
    if (!cell) {
        cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, kMoreIdentifier);
        cell->textLabel()->setFont(gfx::Font::systemFont(13));
        const kit::Rect bounds = cell->bounds();
        // A one-point line on the bottom edge: in a cell 44 points high it starts at 43. The
        // flexible width lets it follow the cell when the table is wider than the initial bounds.
        auto rule = std::make_shared<RVBottomCellView>(kit::Rect(0, bounds.height() - 1, bounds.width(), 1));
        rule->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth);
        cell->contentView()->addSubview(rule);
    }
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    auto label = cell->textLabel();
    label->setText(pdservice->ClickMoreCell ? "收起更多" : "查看更多");
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setTextColor(gfx::Color::lightGray());
    label->setBackgroundColor(gfx::Color::clear());
    return cell;
}

std::shared_ptr<kit::TableViewCell> OlderDetailScreen::cellForRowAtIndexPath(kit::TableView& table,
                                                                            const kit::IndexPath& indexPath) {
    if (!pdservice->product) return std::make_shared<kit::TableViewCell>();
    const ProductDetail& product = *pdservice->product;
    const Place place = placeOf(indexPath.section);
    // Button callbacks hold the screen weakly, so a cell does not keep it alive and a tap arriving
    // after it is gone does nothing.
    auto weak = kit::weakOf(this);
    switch (place.section) {
        case Section::Summary: {
            auto cell = nibCell<RVProductDtailCell>(table, "RVProductDtailCell");
            cell->setDataSource(product, [weak] {
                if (auto self = weak.lock()) self->guanzhuState();
            });
            return cell;
        }
        case Section::Active: {
            auto cell = nibCell<RVProductActiveCell>(table, "RVProductActiveCell");
            cell->setDataSource(product);
            return cell;
        }
        case Section::StartTime: {
            auto cell = nibCell<StartTimeCell>(table, "StartTimeCell");
            cell->setDataSource(product);
            return cell;
        }
        case Section::Hotel: {
            auto cell = dequeueOrLoadCell<RVHotelListCell>(table, RVHotelListCell::kReuseIdentifier,
                                                           "RVHotelListCell");
            cell->setDataSource(pdservice->hotelDataList.value_or(std::vector<RVHotelList>{}), [weak] {
                if (auto self = weak.lock()) self->push(RVHotelListVC::initWithProductService(self->pdservice));
            });
            return cell;
        }
        case Section::Reason: {
            // Row 1 exists only when needsMoreRow is true, so it is always the "more" row.
            if (indexPath.row == 1) return moreCell(table);
            auto cell = nibCell<RVProductTJResonCell>(table, "RVProductTJResonCell");
            cell->setDataSource(product, *pdservice);
            return cell;
        }
        case Section::Traffic: {
            auto cell = nibCell<RVTrafficCell1>(table, "RVTrafficCell1");
            // Set in both directions because the cell is reused; the condition matches the one
            // that gives this row zero height.
            cell->setHidden(!pdservice->trfficList || pdservice->trfficList->empty());
            return cell;
        }
        case Section::Itinerary: {
            auto cell = nibCell<RVDistanceofTravelCell>(table, "RVDistanceofTravelCell");
            cell->setDateSource(product, [weak] {
                if (auto self = weak.lock()) self->openItinerary();
            });
            return cell;
        }
        case Section::Tip: {
            auto cell = nibCell<RVProductDetailCell>(table, "RVProductDetailCell");
            const auto all = tips();
            // The index was computed from an earlier call to tips(), so it is checked against this
            // list before use.
            if (place.tip < all.size()) cell->setDataSource(*all[place.tip]);
            return cell;
        }
        case Section::Review: {
            auto cell = nibCell<RVUserReviewCell>(table, "RVUserReviewCell");
            cell->setDataSourceForReview(userTalk.value_or(UserReviewM{}), kit::sharedOf(this));
            return cell;
        }
    }
    return std::make_shared<kit::TableViewCell>();
}

// Expands or collapses the reason. The state lives in the shared service, which the reason row's
// height and cell both receive. The event carries the caption that was tapped, not the one that
// replaces it.
void OlderDetailScreen::toggleMore(kit::TableView& table, const kit::IndexPath& indexPath) {
    // The table may have no cell for this path; the state still flips and only the direct caption
    // change is skipped.
    auto cell = table.cellForRowAtIndexPath(indexPath);
    auto label = cell ? cell->textLabel() : nullptr;
    if (!pdservice->ClickMoreCell) {
        if (label) label->setText("收起更多");
        pdservice->ClickMoreCell = true;
        sendEventWithName("查看更多", "产品详情页");
    } else {
        if (label) label->setText("查看更多");
        sendEventWithName("收起更多", "产品详情页");
        pdservice->ClickMoreCell = false;
    }
    // Runs after the flag has changed, so the rows are rebuilt for the new state; the table and
    // page are then fitted to the new content height.
    table.reloadData();
    reloadDataTableView();
}

void OlderDetailScreen::didSelectRowAtIndexPath(kit::TableView& table, const kit::IndexPath& indexPath) {
    const Place place = placeOf(indexPath.section);
    switch (place.section) {
        case Section::Active:
            preMessageShow();
            sendEventWithName("优惠活动", "产品详情页");
            break;
        case Section::StartTime:
            sendEventWithName("出发班期", "产品详情页");
            push(std::make_shared<RVStartFlightVC>(pdservice));
            break;
        case Section::Hotel:
            push(RVHotelListVC::initWithProductService(pdservice));
            break;
        case Section::Reason:
            // Tapping the reason text itself (row 0) does nothing.
            if (indexPath.row == 1) toggleMore(table, indexPath);
            break;
        case Section::Traffic:
            sendEventWithName("交通信息", "产品详情页");
            push(RVSTFlightListVC::initWithProductService(pdservice));
            break;
        case Section::Tip: {
            const auto all = tips();
            // What a tip tap does is left to the concrete screen.
            if (place.tip < all.size()) tipRowTapped(*all[place.tip]);
            break;
        }
        case Section::Review:
            sendEventWithName("用户点评", "产品页");
            push(RVUserReviewVC::initWithServiceForReview(pdservice));
            break;
        // Row taps are ignored here: these cells act through the callbacks they were given, for
        // following and for opening the itinerary.
        case Section::Summary:
        case Section::Itinerary:
            break;
    }
}

}  // namespace ravo
