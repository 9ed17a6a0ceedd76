#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "kit/View.h"

namespace kit {
class AttributedLabel;
class ScrollView;
}  // namespace kit

namespace ravo {

// One itinerary day laid out for a host: a strip of the day's photos over its captioned lines
// (time, meals, lodging, sights and, open, the description, shopping and tips). Collapsed, only
// the first day is laid out. Each layout shows only that day: the label is cleared and a strip
// with photos shown again.
class RVXCListDetailView : public kit::View {
public:
    explicit RVXCListDetailView(const kit::Rect& frame);

    // Lays the day out; the size it needs (width, label height + 123), or (0, 0) for a collapsed
    // day after the first.
    kit::Size setDataSource(const std::vector<std::string>& photos, const nlohmann::json& day, bool spread,
                            std::uint64_t index);
    void appendString(const nlohmann::json& day, bool spread);

    std::shared_ptr<kit::ScrollView> scrollView;
    std::shared_ptr<kit::AttributedLabel> labelView;

    static constexpr double kCaptionSize = 15;
};

}  // namespace ravo
