/*
 * Lays the loading overlay, the retry view and the empty-result label over a controller's own
 * view. Nothing is remembered here: the loading overlay is looked up through the view it lies in,
 * and the label through its class and tag.
 */
#include "parts/ViewControllerHUD.h"

#include "kit/Label.h"
#include "kit/ViewController.h"
#include "kit/Window.h"
#include "parts/AppWindow.h"
#include "parts/LoadingView.h"
#include "parts/RVLoadingFailedView.h"

namespace ravo {

void showLoadingWithMessage(kit::ViewController& controller, const std::string& message) {
    auto view = controller.view();
    LoadingView::hideInView(view, true);
    LoadingView::showLoadingMessage(message, view);
}

void hideLoading(kit::ViewController& controller) {
    LoadingView::hideInView(controller.view(), true);
}

void showLoadFailedWithBlock(kit::ViewController& controller, std::function<void()> block) {
    auto view = controller.view();
    RVLoadingFailedView::showFailedImageViewWithImageBlock(std::move(block), view->frame(), view);
}

void showNoMessage(kit::ViewController& controller) {
    auto label = std::make_shared<kit::Label>(kit::Rect(0, 0, 200, 40));
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setText("暂无相关信息");
    label->setTextColor(gfx::Color::gray());
    kit::Point centre;
    if (auto window = appDelegateWindow()) centre = window->center();
    // A window centre of (160, 240) puts the label's centre at (160, 200). Without a window,
    // `centre` keeps its default value.
    label->setCenter({centre.x, centre.y - 40});
    label->setTag(kNoMessageTag);
    controller.view()->addSubview(label);
}

void hideNoMessage(kit::ViewController& controller) {
    for (const auto& subview : controller.view()->subviews()) {
        // Both tests must hold, so another kind of view with the same number stays visible. The
        // loop goes on after a match because each `showNoMessage` adds one more label.
        if (kit::isMemberOf<kit::Label>(subview.get()) && subview->tag() == kNoMessageTag)
            subview->setHidden(true);
    }
}

}  // namespace ravo
