#pragma once

namespace kit {

class TabBarController;
class ViewController;

class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    // Asked before a tab the user taps is selected (never for selections made in code).
    virtual bool shouldSelectViewController(TabBarController& tabs, ViewController& controller) {
        return true;
    }
    virtual void didSelectViewController(TabBarController& tabs, ViewController& controller) {}
};

}  // namespace kit
