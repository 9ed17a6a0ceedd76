#pragma once

#include <memory>

#include "kit/TableViewCell.h"

namespace kit {
class AttributedLabel;
}

namespace ravo {

struct RVFTProductDetail;

// The features row of the introduction tab: the feature text followed by a column of photos, in
// one label so the photos flow under the text. Built once per cell; hidden (and 0 high) when
// there is no text and fewer than two photos. From the interface file "RVFTTeSeCell".
class RVFTTeSeCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static void registerNib();
    static std::shared_ptr<RVFTTeSeCell> create();
    static constexpr const char* kReuseIdentifier = "RVFTTeSeCell";

    void awakeFromNib() override;
    void setDataSource(const RVFTProductDetail& detail);
    static double rowOfHright(const RVFTProductDetail& detail);
    void drawRect(const kit::Rect& rect) override;

    std::shared_ptr<kit::AttributedLabel> labelView;
    bool isAddDatas = false;
};

}  // namespace ravo
