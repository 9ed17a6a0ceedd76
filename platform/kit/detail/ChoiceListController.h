#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ViewController.h"
#include "kit/detail/ChoiceList.h"

// Internal to kit.
namespace kit::detail {

// A screen that is one ChoiceList under a title.
class ChoiceListController : public ViewController {
public:
    ChoiceListController(const std::string& title, std::vector<ChoiceList::Row> rows,
                         std::function<void(std::size_t)> onSelect, double rowHeight = 44);

    ChoiceList& list() { return *list_; }
    void loadView() override;

private:
    std::shared_ptr<ChoiceList> list_;
};

}  // namespace kit::detail
