#pragma once

#include <functional>

#include "kit/TableView.h"

namespace ravo {

// A table that can hide the separators of the empty rows below its last row.
class RVBaseTableView : public kit::TableView {
public:
    explicit RVBaseTableView(const kit::Rect& frame = kit::Rect(),
                             kit::TableViewStyle style = kit::TableViewStyle::Plain)
        : kit::TableView(frame, style) {}

    // An empty clear view as footer and header; the block is not kept.
    void setExtraCellLineHiddenWithClickImageBlock(const std::function<void()>& block);
    void aTapImage() {
        if (ClickImageBlock) ClickImageBlock();
    }

    std::function<void()> ClickImageBlock;
};

}  // namespace ravo
