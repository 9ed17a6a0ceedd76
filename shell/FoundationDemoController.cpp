/*
 * Builds a page of buttons whose handlers open sheets or push older product pages, and writes each
 * sheet's result into one caption. The page can stand in a tab or be presented modally, where it
 * gains a button to dismiss itself. The handlers hold the page weakly and look it up when they
 * run, so one that outlives the page does nothing.
 */
#include "shell/FoundationDemoController.h"

#include "kit/Application.h"
#include "kit/BarButtonItem.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/Window.h"
#include "parts/RVDatePicker.h"
#include "parts/RVPhotoActionSheet.h"
#include "shell/OlderPagesDemo.h"
#include "startup/BundleInterfaces.h"

namespace ravo::shell {

namespace {
const std::vector<std::string> kSheetTitles = {"拍照", "从手机相册选择"};
}

FoundationDemoController::FoundationDemoController(bool closable)
    : GalleryPage("演示"), closable_(closable) {}

bool FoundationDemoController::present() {
    auto window = kit::Application::shared().keyWindow();
    auto top = window ? window->rootViewController() : nullptr;
    // Nothing can be presented without a key window that has a root controller. From that root the
    // loop follows presented controllers to the last one, the one that presents the demo.
    if (!top) return false;
    while (top->presentedViewController()) top = top->presentedViewController();
    auto navigation =
        std::make_shared<kit::NavigationController>(std::make_shared<FoundationDemoController>(true));
    top->presentViewController(navigation, true);
    return true;
}

void FoundationDemoController::build() {
    // The sheets are built from the bundle's interface files; the app registers them at start,
    // the gallery does not start the app.
    registerBundleInterfaces();
    if (closable_) {
        // The page's own navigation item holds this button, so a strong capture of the page would
        // keep both alive in a cycle.
        navigationItem()->setLeftBarButtonItem(std::make_shared<kit::BarButtonItem>(
            "关闭", kit::BarButtonItemStyle::Plain, [weakSelf = kit::weakOf(this)] {
                if (auto self = weakSelf.lock()) self->dismissViewController(true);
            }));
    }
    auto weakSelf = kit::weakOf(this);
    appendCaption("基础组件：底部操作表与日期选择");
    appendButton("底部操作表", [weakSelf] {
        auto sheet = RVPhotoActionSheet::initIndexBlock([weakSelf](long index) {
            auto self = weakSelf.lock();
            // Only indexes 0 and 1 name a title here; an index outside that range leaves the
            // caption unchanged.
            if (self && index >= 0 && index < long(kSheetTitles.size()))
                self->showChoice("选了：" + kSheetTitles[std::size_t(index)]);
        });
        sheet->showWithDataList(kSheetTitles);
    });
    appendButton("选择日期", [weakSelf] {
        auto picker = RVDatePicker::initWithDate("");
        if (!picker) return;
        picker->showWithOnClickOK([weakSelf](const std::string& day) {
            if (auto self = weakSelf.lock()) self->showChoice("日期：" + day);
        });
    });
    // Created after the handlers that write to it, which is fine because they run on a later tap,
    // once build has finished.
    choice_ = appendCaption("还没有选择");

    appendCaption("旧版产品页");
    // Turns a page-opening function into a button handler. The function pointer is copied into the
    // handler, which outlives this local lambda, and the navigation controller is looked up at
    // each tap; without one the tap does nothing.
    auto push = [weakSelf](void (*open)(kit::NavigationController&)) {
        return [weakSelf, open] {
            auto self = weakSelf.lock();
            if (auto navigation = self ? self->navigationController() : nullptr) open(*navigation);
        };
    };
    appendButton("通用产品详情", push(pushGenericDetail));
    appendButton("自由行详情（旧版）", push(pushOlderFreeTour));
    appendButton("签证须知（网页）", push(pushVisaWebPage));
    appendButton("横幅与优惠标签", push(pushBannerDemo));
}

void FoundationDemoController::showChoice(const std::string& text) {
    choice_->setText(text);
}

}  // namespace ravo::shell
