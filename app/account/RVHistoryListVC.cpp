#include "account/RVHistoryListVC.h"

#include <string>

#include "api/RVMyHomeService.h"
#include "foundation/NoNetworkAlert.h"
#include "foundation/RVClient.h"
#include "foundation/ViewControllerHUD.h"
#include "kit/NavigationController.h"
#include "kit/Toast.h"

namespace ravo {

namespace {

constexpr std::uint64_t kPageSize = 10;

}  // namespace

RVHistoryListVC::RVHistoryListVC(std::shared_ptr<RVMyHomeService> service) : service(std::move(service)) {
    setTitle("浏览记录");
}

void RVHistoryListVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::whiteColor());
    if (auto navigation = navigationController(); navigation && navigation->viewControllers().size() == 1) {
        hideBackButton();
    }
}

void RVHistoryListVC::loadData() {
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        return;
    }
    showLoadingWithMessage(*this);
    const kit::Size size = view()->bounds().size;
    // The width goes into the height key and the height into the width key.
    const std::string width = std::to_string(static_cast<long>(size.width));
    const std::string height = std::to_string(static_cast<long>(size.height));
    auto self = kit::sharedOf(this);
    service->UserScanByCount(
        kPageSize, width, height, currentIndex,
        [self](const std::vector<RVProductDetailList>& rows) {
            hideLoading(*self);
            if (self->currentIndex == 1) {
                self->historyList = rows;
            } else {
                self->historyList.insert(self->historyList.end(), rows.begin(), rows.end());
                if (rows.empty()) --self->currentIndex;
            }
        },
        [self](const std::optional<std::string>&, const std::optional<std::string>&) {
            hideLoading(*self);
            kit::Toast::show("加载失败", self->view());
            if (self->currentIndex > 1) --self->currentIndex;
        });
}

}  // namespace ravo
