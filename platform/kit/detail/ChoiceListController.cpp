/*
 * Wraps a ChoiceList as a screen: the constructor builds and fills the list, and loadView later
 * makes its table the whole view, so the rows exist before the view does.
 */
#include "kit/detail/ChoiceListController.h"

#include "kit/TableView.h"

namespace kit::detail {

ChoiceListController::ChoiceListController(const std::string& title, std::vector<ChoiceList::Row> rows,
                                           std::function<void(std::size_t)> onSelect, double rowHeight)
    : list_(ChoiceList::create(std::move(onSelect), rowHeight)) {
    setTitle(title);
    list_->setRows(std::move(rows));
}

void ChoiceListController::loadView() {
    setView(list_->tableView());
}

}  // namespace kit::detail
