#pragma once

#include <memory>
#include <optional>
#include <string>

#include "gfx/AttributedString.h"
#include "kit/TableViewCell.h"

namespace kit {
class TextView;
}

namespace ravo {

// The body of an open notice: its HTML shown as coloured text, between the box's side lines.
// From the interface file "RVFTXZContentCell".
class RVFTXZContentCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static void registerNib();
    static std::shared_ptr<RVFTXZContentCell> create();
    static constexpr const char* kReuseIdentifier = "RVFTXZContentCell";

    void awakeFromNib() override;
    void setData(const std::optional<std::string>& html);
    void setIsLastCell(bool last);
    void drawRect(const kit::Rect& rect) override;

    // The body's direct text in "#666666" and the text directly inside its <font> elements in
    // red, joined as they stand; text further down, styles and attributes are dropped. Parsed
    // without network or entities; empty for no text, no document or no body.
    static gfx::AttributedString formatToAttributeWithString(const std::optional<std::string>& html);

    std::weak_ptr<kit::TextView> txtContent;
    bool isLastCell = false;
};

}  // namespace ravo
