#include "parts/RVBaseTableView.h"

namespace ravo {

void RVBaseTableView::setExtraCellLineHiddenWithClickImageBlock(const std::function<void()>&) {
    auto empty = std::make_shared<kit::View>();
    empty->setBackgroundColor(gfx::Color::clear());
    setTableFooterView(empty);
    setTableHeaderView(empty);
}

}  // namespace ravo
