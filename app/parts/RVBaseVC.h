#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/GestureRecognizer.h"
#include "kit/NavigationControllerDelegate.h"
#include "kit/ViewController.h"

namespace gfx {
class Image;
}

namespace kit {
class Button;
class PanGestureRecognizer;
class View;
}  // namespace kit

namespace ravo {

// Base of the app's screens: the navigation-bar look (black bold title, house-blue tint, back
// title "返回", light status bar), custom left and right bar buttons, the analytics breadcrumb
// `GAStr`, a back action that resets the session's pay state, and the restart of a loading
// overlay's animation when the screen reappears.
//
// It also carries a navigation bar that collapses as a view is panned (`followScrollView`);
// it acts only while `isScrollView` is set.
class RVBaseVC : public kit::ViewController,
                 public kit::NavigationControllerDelegate,
                 public kit::GestureRecognizerDelegate {
public:
    using Action = std::function<void()>;
    using ImagePtr = std::shared_ptr<const gfx::Image>;

    RVBaseVC() = default;
    explicit RVBaseVC(std::optional<std::string> nibName) : kit::ViewController(std::move(nibName)) {}

    bool isScrollView = false;
    bool isCollapsed = false;
    bool isExpanded = false;
    // Breadcrumb of this screen, set by the screen that pushes it.
    std::string GAStr;
    // The button of the last right item built by setRightButtonWithTitle.
    std::shared_ptr<kit::Button> rightBtn;
    std::weak_ptr<kit::View> scrollableView;
    float lastContentOffset = 0;
    std::shared_ptr<kit::PanGestureRecognizer> panGesture;
    std::shared_ptr<kit::View> overlay;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void awakeFromNib() override;
    kit::StatusBarStyle preferredStatusBarStyle() const override { return kit::StatusBarStyle::LightContent; }
    bool prefersStatusBarHidden() const override { return false; }

    // "返回" as the back title of every screen pushed above this one; the house blue as the tint
    // of all navigation bars.
    void setBackButtonVisible();
    // The back arrow "btn_left_normal" and a title as the left item, as every other screen's back
    // control reads: the title given, else "返回". The images are not shown.
    void setLeftButtonWithTitle(const std::string& title, const ImagePtr& image,
                                const ImagePtr& highlightedImage, const ImagePtr& bgImg,
                                const ImagePtr& highlightedBgImage, Action action);
    void setRightButtonWithTitle(const std::string& title, const ImagePtr& image,
                                 const ImagePtr& highlightedImage, const ImagePtr& bgImg,
                                 const ImagePtr& highlightedBgImage, Action action);
    // Ends editing, sets the pay state to 0 when the stack holds two screens or fewer, then
    // dismisses a stack of one or pops.
    virtual void bsBackBarClicked();
    void hideBackButton();

    // Collapsing navigation bar.
    void followScrollView(const std::shared_ptr<kit::View>& view);
    bool shouldRecognizeSimultaneouslyWithGestureRecognizer(kit::GestureRecognizer& recognizer,
                                                            kit::GestureRecognizer& other) override {
        return true;
    }
    void handlePan(kit::PanGestureRecognizer& gesture);
    void checkForPartialScroll();
    void updateSizingWithDelta(double delta);

private:
    // Gives the view the main screen's width on a later turn.
    void scheduleWidthFix();
    std::shared_ptr<kit::View> barButtonContainer(const kit::Rect& frame,
                                                  const std::shared_ptr<kit::View>& content, Action action);
};

}  // namespace ravo
