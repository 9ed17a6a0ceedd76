#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/RVBaseVC.h"
#include "model/RVProductDetailList.h"

namespace ravo {

class RVMyHomeService;

// The browsing-history tab's root: the products the signed-in user has viewed, as the server
// records them, ten to a page.
class RVHistoryListVC : public RVBaseVC {
public:
    explicit RVHistoryListVC(std::shared_ptr<RVMyHomeService> service);

    // Requests the page `currentIndex` (offline: the "当前暂无网络" alert and nothing sent); page
    // 1 replaces the list, later pages are appended; a failure shows "加载失败".
    void loadData();

    void viewDidLoad() override;

    std::shared_ptr<RVMyHomeService> service;
    std::uint64_t currentIndex = 1;
    std::vector<RVProductDetailList> historyList;
};

}  // namespace ravo
