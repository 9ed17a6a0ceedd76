#pragma once

#include <memory>
#include <string>

#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/View.h"
#include "kit/WebView.h"

namespace ravo {

// Registers the layout resource of a plain web page screen: a white view as large as the screen
// with a web view filling it, wired to the owner's `webView` outlet.
template <class Owner>
void registerWebPageNib(const std::string& name) {
    kit::Nib::registerNib(name, [](const std::shared_ptr<kit::Object>& owner) {
        const kit::Rect screen = kit::Screen::bounds();
        auto root = std::make_shared<kit::View>(screen);
        root->setBackgroundColor(gfx::Color::whiteColor());
        // As large as the view: the view is fitted between the bars, and the web view with it.
        auto web = std::make_shared<kit::WebView>(kit::Rect(0, 0, screen.width(), screen.height()));
        web->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth | kit::AutoresizingMask::FlexibleHeight);
        root->addSubview(web);
        if (auto screenOwner = std::dynamic_pointer_cast<Owner>(owner)) screenOwner->webView = web;
        return kit::Nib::Objects{root};
    });
}

}  // namespace ravo
