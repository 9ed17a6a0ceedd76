#pragma once

#include <memory>
#include <string>

#include "kit/TableViewCell.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

namespace ravo {

// A row of the search screen: a history entry (or suggestion) in white with an indicator at
// the right, or the clearing row "清空历史". Selection leaves it as it is, so a tapped row
// shows no selected state.
class RVHistoryListCell : public kit::TableViewCell {
public:
    RVHistoryListCell(kit::TableViewCellStyle style, const std::string& reuseIdentifier);

    std::weak_ptr<kit::Label> historyNameLabel;
    std::weak_ptr<kit::ImageView> moreImageView;

    // An entry row: the name label shows the text.
    void showEntry(const std::string& text);
    // The clearing row: the name label hidden, "清空历史" centred in the title label.
    void showClearing();

    void setSelected(bool selected, bool animated) override {}
    void layoutSubviews() override;

    static constexpr const char* kReuseIdentifier = "historyListCell";
    static constexpr const char* kClearingTitle = "清空历史";
};

}  // namespace ravo
