/*
 * Shows the kit's three kinds of prompt, each raised by its own button. The page passes itself as
 * the delegate of the alert and the action sheet, and the overloads of clickedButtonAtIndex turn
 * the chosen button into a toast over the page's view. The button handlers hold the page weakly,
 * so they do not keep it alive and do nothing once it is gone.
 */
#include "shell/gallery/AlertsPage.h"

#include "kit/ActionSheet.h"
#include "kit/AlertView.h"
#include "kit/Toast.h"

namespace ravo::shell {

void AlertsPage::build() {
    auto weakSelf = kit::weakOf(this);
    appendCaption("提示框");
    appendButton("显示提示框", [weakSelf] {
        auto self = weakSelf.lock();
        if (!self) return;
        auto alert = std::make_shared<kit::AlertView>("温馨提示", "确定要取消这个订单吗？",
                                                      std::weak_ptr<kit::AlertViewDelegate>(self), "再想想",
                                                      std::vector<std::string>{"确定"});
        alert->show();
    });
    appendCaption("轻提示（0.7 秒后消失）");
    appendButton("显示轻提示", [weakSelf] {
        if (auto self = weakSelf.lock()) kit::Toast::show("收藏成功", self->view());
    });
    appendCaption("操作表");
    appendButton("显示操作表", [weakSelf] {
        auto self = weakSelf.lock();
        if (!self) return;
        auto sheet = std::make_shared<kit::ActionSheet>(
            "分享到", std::weak_ptr<kit::ActionSheetDelegate>(self), "取消", "",
            std::vector<std::string>{"微信好友", "朋友圈", "微博"});
        sheet->showInView(self->view());
    });
}

// No index is filtered out here, unlike for the action sheet.
void AlertsPage::clickedButtonAtIndex(kit::AlertView& alertView, int buttonIndex) {
    kit::Toast::show("你选了“" + alertView.buttonTitleAtIndex(buttonIndex) + "”", view());
}

void AlertsPage::clickedButtonAtIndex(kit::ActionSheet& actionSheet, int buttonIndex) {
    // Without this return, cancelling would be announced as sharing to "取消".
    if (buttonIndex == actionSheet.cancelButtonIndex()) return;
    kit::Toast::show("已分享到" + actionSheet.buttonTitleAtIndex(buttonIndex), view());
}

}  // namespace ravo::shell
