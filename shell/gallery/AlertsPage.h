#pragma once

#include "kit/ActionSheetDelegate.h"
#include "kit/AlertViewDelegate.h"
#include "shell/gallery/GalleryPage.h"

namespace ravo::shell {

// An alert, a toast and an action sheet, each raised by a button; the
// answers come back as toasts.
class AlertsPage : public GalleryPage, public kit::AlertViewDelegate, public kit::ActionSheetDelegate {
public:
    AlertsPage() : GalleryPage("提示") {}

    void clickedButtonAtIndex(kit::AlertView& alertView, int buttonIndex) override;
    void clickedButtonAtIndex(kit::ActionSheet& actionSheet, int buttonIndex) override;

protected:
    void build() override;
};

}  // namespace ravo::shell
