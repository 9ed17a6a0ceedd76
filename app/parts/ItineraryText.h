#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "gfx/AttributedString.h"

namespace kit {
class AttributedLabel;
class ScrollView;
struct IndexPath;
}  // namespace kit

// How the itinerary shows a day: traffic codes as icons, field captions in bold over the body
// text, the lines of a trip part.
namespace ravo {

// The icon of a traffic code: 1 plane, 2 train, 3 ship, 4 car; "" (no icon) for any other.
std::string trafficIconName(std::int64_t code);

// A traffic or title piece: a non-zero code (the leading number of a text) as its icon, at most
// 20 x 20 (nothing for an unknown code), anything else as text.
void appendTrafficPiece(kit::AttributedLabel& label, const nlohmann::json& piece);

// A field caption: "TrebuchetMS-Bold" in `size` points, "#333333".
gfx::AttributedString captionText(const std::string& text, double size = 12);

// Sets the label's defaults for what follows: the system font of 12 points, "#666666".
void setItineraryDefaults(kit::AttributedLabel& label);

// The caption, the value and "\n", when the value has text.
void appendCaptionedLine(kit::AttributedLabel& label, const std::string& caption, const std::string& value);

// A part's time, meals, lodging and sights: "时间:" when "TripName" is a value other than JSON
// null with text; "用餐:", "住宿:", "景点:" when their text (JSON null as "<null>") is not empty.
void appendPartText(kit::AttributedLabel& label, const nlohmann::json& part);

// Puts the first `most` photos into a strip, 220 x 123 each at steps of 230 points with rounded
// corners, in place of the photos it held; its content is as wide as the photos' steps.
void fillPhotoStrip(kit::ScrollView& strip, const std::vector<std::string>& addresses, std::size_t most);

// The photo addresses of a part's list (JSON null, a missing key and other kinds give none).
std::vector<std::string> partPhotos(const nlohmann::json& part, const char* key);

// The day heights' cache: key "section-row-YES|NO", value "%lf", served rounded up.
std::string dayHeightKey(const kit::IndexPath& indexPath, bool spread);
std::optional<double> cachedDayHeight(const std::map<std::string, std::string>& cache, const std::string& key);
void storeDayHeight(std::map<std::string, std::string>& cache, const std::string& key, double height);

}  // namespace ravo
