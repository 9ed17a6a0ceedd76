/*
 * Hooks that a navigation controller calls before and after its top screen changes; both do
 * nothing by default, so a delegate overrides just what it needs.
 */
#pragma once

namespace kit {

class NavigationController;
class ViewController;

class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void willShowViewController(NavigationController& navigation, ViewController& controller,
                                        bool animated) {}
    virtual void didShowViewController(NavigationController& navigation, ViewController& controller,
                                       bool animated) {}
};

}  // namespace kit
