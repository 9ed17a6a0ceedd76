/*
 * Turns the loosely typed JSON of an itinerary day into label text, icons and a photo strip, and
 * keeps measured row heights as text in a map owned by the caller. Text goes into the label piece
 * by piece, so the order of calls is the order on screen. setItineraryDefaults has to run before
 * the pieces that should take its font and colour.
 */
#include "parts/ItineraryText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "foundation/ColorHelpers.h"
#include "foundation/Conversion.h"
#include "foundation/JsonRead.h"
#include "gfx/Image.h"
#include "kit/AttributedLabel.h"
#include "kit/IndexPath.h"
#include "kit/Layer.h"
#include "kit/ScrollView.h"
#include "parts/RVBaseImageView.h"
#include "sys/Format.h"
#include "sys/NumberScan.h"

namespace ravo {

std::string trafficIconName(std::int64_t code) {
    switch (code) {
        case 1:
            return "icon_plane@2x.png";
        case 2:
            return "icon_train@2x.png";
        case 3:
            return "icon_mail@2x.png";
        case 4:
            return "icon_car@2x.png";
        default:
            return "";
    }
}

void appendTrafficPiece(kit::AttributedLabel& label, const nlohmann::json& piece) {
    const std::int64_t code = integerValue(&piece);
    // Zero means "no code", so words without a leading number, and a plain 0, go on to the text
    // branch.
    if (code != 0) {
        label.appendImage(gfx::Image::named(trafficIconName(code)), {20, 20});
        return;
    }
    label.appendText(toString(&piece).value_or(""));
}

gfx::AttributedString captionText(const std::string& text, double size) {
    gfx::TextAttributes attributes;
    attributes.font = gfx::Font::named("TrebuchetMS-Bold", size);
    attributes.foreground = ColorRGBWithString("#333333");
    return gfx::AttributedString(text, attributes);
}

void setItineraryDefaults(kit::AttributedLabel& label) {
    label.setDefaultTextColor(ColorRGBWithString("#666666"));
    label.setDefaultFont(gfx::Font::systemFont(12));
}

void appendCaptionedLine(kit::AttributedLabel& label, const std::string& caption, const std::string& value) {
    // Leaving here drops the caption too, so no caption stands without a value.
    if (value.empty()) return;
    label.appendAttributedText(captionText(caption));
    label.appendText(value);
    label.appendText("\n");
}

void appendPartText(kit::AttributedLabel& label, const nlohmann::json& part) {
    const nlohmann::json* tripName = jsonField(part, "TripName");
    if (tripName && !tripName->is_null()) appendCaptionedLine(label, "时间:", toString(tripName).value_or(""));
    appendCaptionedLine(label, "用餐:", shownField(part, "Dinner"));
    appendCaptionedLine(label, "住宿:", shownField(part, "House"));
    appendCaptionedLine(label, "景点:", shownField(part, "ViewSpot"));
}

void fillPhotoStrip(kit::ScrollView& strip, const std::vector<std::string>& addresses, std::size_t most) {
    // Walks a copy of the list, because removing a photo changes the strip's own subviews.
    for (const auto& old : std::vector(strip.subviews())) {
        // Other kinds of subview stay in the strip; just the photos are replaced.
        if (kit::isKindOf<RVBaseImageView>(old.get())) old->removeFromSuperview();
    }
    const std::size_t count = std::min(addresses.size(), most);
    for (std::size_t k = 0; k < count; ++k) {
        // Photo k starts at 230 * k, which leaves 10 points between neighbours. Three photos sit
        // at 0, 230 and 460, and the content is 690 wide, including a gap after the last one.
        auto photo = std::make_shared<RVBaseImageView>(kit::Rect(230.0 * static_cast<double>(k), 0, 220, 123));
        photo->setImageWithUrlStr(addresses[k]);
        photo->layer().setCornerRadius(12);
        // The corner radius shows on the picture only when its content is clipped.
        photo->setClipsToBounds(true);
        strip.addSubview(photo);
    }
    strip.setContentSize({230.0 * static_cast<double>(count), 123});
}

std::vector<std::string> partPhotos(const nlohmann::json& part, const char* key) {
    std::vector<std::string> photos;
    // An element that has no text form still adds "", so positions match those in the JSON list.
    for (const nlohmann::json* photo : jsonElements(jsonField(part, key)))
        photos.push_back(toString(photo).value_or(""));
    return photos;
}

// Folded and spread heights of the same row get separate entries: section 0, row 3 uses "0-3-YES"
// and "0-3-NO".
std::string dayHeightKey(const kit::IndexPath& indexPath, bool spread) {
    return sys::format("%ld-%ld-%s", static_cast<long>(indexPath.section), static_cast<long>(indexPath.row),
                       spread ? "YES" : "NO");
}

std::optional<double> cachedDayHeight(const std::map<std::string, std::string>& cache, const std::string& key) {
    const auto found = cache.find(key);
    if (found == cache.end()) return std::nullopt;
    const double height = sys::doubleValue(found->second);
    // A stored value of zero or less counts as a miss, so the caller measures again instead of
    // showing a row without height.
    if (height <= 0) return std::nullopt;
    // Rounded up so that a row is not shorter than its content: "120.250000" is served as 121.
    return std::ceil(height);
}

void storeDayHeight(std::map<std::string, std::string>& cache, const std::string& key, double height) {
    cache[key] = sys::format("%lf", height);
}

}  // namespace ravo
