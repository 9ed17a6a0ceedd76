/*
 * Shows a product's discount tips as a flow of badges under a fixed title. `tipTexts` picks the
 * usable tips and `badgeFrames` places them. `rowHeight` and `setDataSource` both go through these
 * two, so the height given for the row matches the lines the badges really take. The badges are
 * rebuilt at each configuration, while the title stays from the builder.
 */
#include "detail/RVFTYouhuiCell.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "detail/CardDrawing.h"
#include "foundation/ColorHelpers.h"
#include "foundation/JsonRead.h"
#include "foundation/TextHelpers.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "model/RVFTProductDetail.h"
#include "parts/DisRVLabel.h"
#include "parts/NibLabel.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVFTYouhuiCell";

kit::Nib::Objects buildCell(const std::shared_ptr<kit::Object>&) {
    auto cell = std::make_shared<RVFTYouhuiCell>(kit::Rect(0, 0, kit::Screen::bounds().width(), 60),
                                                 RVFTYouhuiCell::kReuseIdentifier);
    nibLabel(*cell->contentView(), kit::Rect(15, 6, 200, 20), 14, "#333333", "优惠信息");
    return {cell};
}

// The title ends at 26, so the badges start 4 below it. A step of 24 with badges 21 high leaves 3
// between lines.
constexpr double kFirstLine = 30;
constexpr double kLineStep = 24;
constexpr double kBadgeHeight = 21;

std::vector<std::string> tipTexts(const RVFTProductDetail& detail) {
    std::vector<std::string> texts;
    for (const nlohmann::json* tip : jsonElements(detail.CheapTips.get())) {
        // `get_ref` throws on another JSON type, so entries that are not strings are passed over
        // first.
        if (tip->is_string()) texts.push_back(tip->get_ref<const std::string&>());
    }
    return texts;
}

// Each badge as wide as its text, side by side from the left; one that would cross the card's
// right edge begins a new line.
std::vector<kit::Rect> badgeFrames(const std::vector<std::string>& texts) {
    const double right = kit::Screen::bounds().width() - 10;
    std::vector<kit::Rect> frames;
    double x = 15;
    double y = kFirstLine;
    for (const std::string& text : texts) {
        const double width = sizeofWithFont(text, gfx::Font::systemFont(14), {200, 100000}).width + 5;
        // The first test keeps a badge too wide for the card on the line it starts, instead of
        // leaving an empty line above it. On a screen 320 wide the limit is 310: at x = 215 a
        // badge of 95 still fits exactly, while one of 100 moves to x = 15, y = 54.
        if (x > 15 && x + width > right) {
            x = 15;
            y += kLineStep;
        }
        frames.emplace_back(x, y, width, kBadgeHeight);
        x += width + 5;
    }
    return frames;
}

}  // namespace

double RVFTYouhuiCell::rowHeight(const RVFTProductDetail& detail) {
    if (jsonElements(detail.CheapTips.get()).empty()) return 0;
    const auto frames = badgeFrames(tipTexts(detail));
    // The last badge's y tells the number of lines: on a third line it is 78, which gives 60 + 48
    // = 108. Tips without a single string yield no frames but still keep the title's row of 60.
    return frames.empty() ? 60 : 60 + (frames.back().y() - kFirstLine);
}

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
    // Removes just the badges this cell added, so the title in the same content view survives
    // reuse.
    for (const auto& badge : badges_) badge->removeFromSuperview();
    badges_.clear();
    const auto tips = jsonElements(detail.CheapTips.get());
    if (tips.empty()) {
        setHidden(true);
        return;
    }
    const auto texts = tipTexts(detail);
    // One frame comes back per text in the same order, which lets the loop use a single index for
    // both.
    const auto frames = badgeFrames(texts);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto badge = std::make_shared<DisRVLabel>(frames[i]);
        if (texts[i] == "手机特惠") badge->setLabelColor();
        badge->setText(texts[i]);
        contentView()->addSubview(badge);
        badges_.push_back(badge);
    }
}

void RVFTYouhuiCell::drawRect(const kit::Rect& rect) {
    kit::TableViewCell::drawRect(rect);
    drawBoxedCard(bounds(), 0);
}

}  // namespace ravo
