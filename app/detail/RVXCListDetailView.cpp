/*
 * Lays out one itinerary day as a horizontal photo strip with a single attributed label under it.
 * setDataSource positions the label for the case with or without photos, empties it, has
 * appendString write the day's lines into it, then measures it and returns the size for the host.
 * Text must be complete before the measuring, because the label's final height comes from its
 * content.
 */
#include "detail/RVXCListDetailView.h"

#include <nlohmann/json.hpp>

#include "foundation/ColorHelpers.h"
#include "foundation/Conversion.h"
#include "foundation/JsonRead.h"
#include "kit/AttributedLabel.h"
#include "kit/ScrollView.h"
#include "parts/ItineraryText.h"

namespace ravo {

namespace {

constexpr double kStripHeight = 123;

std::string text(const nlohmann::json& day, const char* key) {
    return shownField(day, key);
}

}  // namespace

RVXCListDetailView::RVXCListDetailView(const kit::Rect& frame) : kit::View(frame) {
    scrollView = std::make_shared<kit::ScrollView>(kit::Rect(0, 0, frame.width(), kStripHeight));
    scrollView->setShowsHorizontalScrollIndicator(false);
    addSubview(scrollView);
    labelView = std::make_shared<kit::AttributedLabel>(kit::Rect(0, kStripHeight, frame.width(), 200));
    labelView->setFont(gfx::Font::systemFont(14));
    labelView->setTextColor(ColorRGBWithString("#666666"));
    addSubview(labelView);
}

kit::Size RVXCListDetailView::setDataSource(const std::vector<std::string>& photos, const nlohmann::json& day,
                                            bool spread, std::uint64_t index) {
    // Nothing is touched for such a day: the views keep what an earlier call left in them.
    if (!spread && index != 0) return {0, 0};
    const double width = bounds().width();
    const kit::Rect strip = scrollView->frame();
    const kit::Rect label = labelView->frame();
    scrollView->setHidden(photos.empty());
    if (photos.empty()) {
        // Without photos the label moves up to the strip's top edge, y 0 instead of 123. The
        // heights 200 and 220 are provisional, replaced by the measured one below.
        labelView->setFrame(kit::Rect(label.x(), strip.y(), width, 200));
    } else {
        labelView->setFrame(kit::Rect(label.x(), strip.maxY(), width, 220));
    }
    fillPhotoStrip(*scrollView, photos, photos.size());
    // appendString only adds to the label, so a repeated call would otherwise pile up days.
    labelView->setText("");
    appendString(day, spread);
    // The huge height leaves the width as the only limit, so the text wraps and is not cut.
    const kit::Size needed = labelView->sizeThatFits({width, 1e7});
    const kit::Rect placed = labelView->frame();
    labelView->setFrame(kit::Rect(placed.x(), placed.y(), width, needed.height));
    return {needed.width, needed.height + kStripHeight};
}

void RVXCListDetailView::appendString(const nlohmann::json& day, bool spread) {
    auto line = [this](const char* caption, const std::string& value, const char* ending) {
        labelView->appendAttributedText(captionText(caption, kCaptionSize));
        labelView->appendText(value);
        labelView->appendText(ending);
    };
    const nlohmann::json* tripName = jsonField(day, "TripName");
    // This line disappears, caption included, when the field is missing or null; the following
    // ones keep their caption whatever the value.
    if (tripName && !tripName->is_null()) line("时间:", text(day, "TripName"), "\n");
    line("用餐:", text(day, "Dinner"), "\n");
    line("住宿:", text(day, "House"), "\n");
    // Ends without a line break, as it is the last line when collapsed; the description brings its
    // own.
    line("景点:", text(day, "ViewSpot"), "");
    if (!spread) return;
    labelView->appendText("\n" + text(day, "Description") + "\n\n");
    line("购物:", text(day, "Shopping"), "\n");
    line("友情提示:", text(day, "FriendPrompt"), "\n");
}

}  // namespace ravo
