#include "detail/RVFTYouhuiCell.h"

#include <nlohmann/json.hpp>

#include "detail/CardDrawing.h"
#include "foundation/ColorHelpers.h"
#include "foundation/DisRVLabel.h"
#include "foundation/JsonRead.h"
#include "foundation/NibLabel.h"
#include "foundation/TextHelpers.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "model/RVFTProductDetail.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVFTYouhuiCell";

kit::Nib::Objects buildCell(const std::shared_ptr<kit::Object>&) {
    auto cell = std::make_shared<RVFTYouhuiCell>(kit::Rect(0, 0, kit::Screen::bounds().width(), 60),
                                                 RVFTYouhuiCell::kReuseIdentifier);
    nibLabel(*cell->contentView(), kit::Rect(15, 6, 200, 20), 14, "#333333", "优惠信息");
    return {cell};
}

}  // namespace

void RVFTYouhuiCell::registerNib() {
    kit::Nib::registerNib(kNibName, buildCell);
}

std::shared_ptr<RVFTYouhuiCell> RVFTYouhuiCell::create() {
    return kit::Nib::loadFirst<RVFTYouhuiCell>(kNibName);
}

void RVFTYouhuiCell::awakeFromNib() {
    kit::TableViewCell::awakeFromNib();
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
}

void RVFTYouhuiCell::setDataSource(const RVFTProductDetail& detail) {
    for (const auto& badge : badges_) badge->removeFromSuperview();
    badges_.clear();
    const auto tips = jsonElements(detail.CheapTips.get());
    if (tips.empty()) {
        setHidden(true);
        return;
    }
    double x = 15;
    double y = 30;
    for (const nlohmann::json* tip : tips) {
        if (!tip->is_string()) continue;
        const std::string& text = tip->get_ref<const std::string&>();
        auto badge = std::make_shared<DisRVLabel>(kit::Rect(x, y, 76, 21));
        if (text == "手机特惠") badge->setLabelColor();
        badge->setText(text);
        contentView()->addSubview(badge);
        badges_.push_back(badge);
        const double width = sizeofWithFont(text, gfx::Font::systemFont(14), {200, 100000}).width;
        badge->setFrame(kit::Rect(x, y, width + 5, 21));
        // The wrap is tested on the badge just placed, against a fixed 320.
        if (x > 320) {
            x = 70;
            y += 24;
        } else {
            x += width + 10;
        }
    }
}

void RVFTYouhuiCell::drawRect(const kit::Rect& rect) {
    kit::TableViewCell::drawRect(rect);
    drawBoxedCard(bounds(), 0);
}

}  // namespace ravo
