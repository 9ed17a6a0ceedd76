/*
 * Gives a screen its shared look as it loads and appears, builds tappable bar items, and slides
 * the navigation bar away under a pan. For the sliding bar, followScrollView attaches a recognizer
 * that feeds handlePan; this shifts the bar and passes the distance to updateSizingWithDelta,
 * which fades the bar and resizes the content. When a pan ends, checkForPartialScroll settles a
 * bar left half-way. These steps share the bar's frame, lastContentOffset and the isCollapsed and
 * isExpanded flags.
 */
#include "parts/RVBaseVC.h"

#include <algorithm>

#include "api/RVClient.h"
#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "kit/Animation.h"
#include "kit/Application.h"
#include "kit/BarButtonItem.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/NavigationBar.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/PanGestureRecognizer.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "kit/TapGestureRecognizer.h"
#include "parts/LoadingView.h"
#include "sys/Device.h"
#include "sys/Log.h"
#include "sys/RunLoop.h"

namespace ravo {

namespace {

// The bar's y when fully shown and, below, when fully hidden. The snap threshold of -2 in
// checkForPartialScroll is their midpoint and has to follow any change.
constexpr double kBarShownY = 20;
constexpr double kBarHiddenY = -24;

}  // namespace

void RVBaseVC::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    if (sys::Device::majorVersion() >= 7) {
        setEdgesForExtendedLayout(kit::RectEdge::None);
        setExtendedLayoutIncludesOpaqueBars(false);
        setAutomaticallyAdjustsScrollViewInsets(false);
    }
    scheduleWidthFix();
    if (auto navigation = navigationController()) {
        kit::TextAttributes attributes;
        attributes.font = gfx::Font::boldSystemFont(18);
        attributes.foregroundColor = gfx::Color::black();
        attributes.shadowColor = gfx::Color::whiteColor();
        attributes.shadowOffset = kit::Size{0, 0};
        navigation->navigationBar()->setTitleTextAttributes(attributes);
    }
    setBackButtonVisible();
}

void RVBaseVC::viewWillAppear(bool animated) {
    kit::ViewController::viewWillAppear(animated);
    kit::Application::shared().setStatusBarStyle(kit::StatusBarStyle::LightContent);
    if (auto navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, true);
        navigation->setDelegate(std::weak_ptr<kit::NavigationControllerDelegate>(kit::sharedOf(this)));
    }
}

void RVBaseVC::viewWillDisappear(bool animated) {
    kit::ViewController::viewWillDisappear(animated);
    if (auto navigation = navigationController()) navigation->setDelegate({});
}

void RVBaseVC::viewDidAppear(bool animated) {
    kit::ViewController::viewDidAppear(animated);
    // Only the first overlay among the direct subviews is looked at.
    for (const auto& subview : view()->subviews()) {
        if (!kit::isMemberOf<LoadingView>(subview.get())) continue;
        auto loading = std::static_pointer_cast<LoadingView>(subview);
        const auto& image = loading->statusImageView;
        // A picture whose layer has no animation left has stopped; a running one is left alone so
        // that it does not start over.
        if (!image || image->layer().animationKeys().empty()) loading->startAnimation();
        break;
    }
}

void RVBaseVC::awakeFromNib() {
    kit::ViewController::awakeFromNib();
    scheduleWidthFix();
}

// Changes only the width, so running it twice, from awakeFromNib and from viewDidLoad, gives the
// same result. The weak capture covers a screen that is destroyed before the posted block runs.
void RVBaseVC::scheduleWidthFix() {
    sys::RunLoop::main().post([weak = kit::weakOf(this)] {
        auto self = weak.lock();
        if (!self) return;
        auto view = self->view();
        auto frame = view->frame();
        frame.size.width = kit::Screen::bounds().width();
        view->setFrame(frame);
    });
}

void RVBaseVC::setBackButtonVisible() {
    navigationItem()->setBackBarButtonItem(
        std::make_shared<kit::BarButtonItem>("返回", kit::BarButtonItemStyle::Plain));
    kit::NavigationBar::appearance().tintColor = ColorRGBWithString("#3ba5cc");
}

// Wraps the content in a view that carries the tap. Both callers turn off interaction on their
// button, so the touch lands on this container and its recognizer runs the action.
std::shared_ptr<kit::View> RVBaseVC::barButtonContainer(const kit::Rect& frame,
                                                        const std::shared_ptr<kit::View>& content,
                                                        Action action) {
    auto container = std::make_shared<kit::View>(frame);
    container->addSubview(content);
    container->setUserInteractionEnabled(true);
    container->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>(std::move(action)));
    return container;
}

void RVBaseVC::setLeftButtonWithTitle(const std::string& title, const ImagePtr&, const ImagePtr&, const ImagePtr&,
                                      const ImagePtr&, Action action) {
    const kit::Rect frame(0, 0, 60, 44);
    auto button = std::make_shared<kit::Button>(frame);
    button->setImage(gfx::Image::named("btn_left_normal"), kit::ControlState::Normal);
    // A bare arrow read as a different control from the "< 返回" of the other screens.
    button->setTitle(title.empty() ? std::string("返回") : title, kit::ControlState::Normal);
    button->setTitleColor(ColorRGBWithString("#3ba5cc"), kit::ControlState::Normal);
    button->titleLabel()->setFont(gfx::Font::systemFont(17));
    button->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::Left);
    button->setImageEdgeInsets({0, -8, 0, 0});
    button->setTitleEdgeInsets({0, -2, 0, 0});
    button->setUserInteractionEnabled(false);
    auto item = std::make_shared<kit::BarButtonItem>(barButtonContainer(frame, button, std::move(action)));
    item->setBackgroundVerticalPositionAdjustment(0, kit::BarMetrics::Default);
    navigationItem()->setLeftBarButtonItem(item);
}

void RVBaseVC::setRightButtonWithTitle(const std::string& title, const ImagePtr& image,
                                       const ImagePtr& highlightedImage, const ImagePtr& bgImg,
                                       const ImagePtr& highlightedBgImage, Action action) {
    const kit::Rect frame(5, 0, 80, 40);
    rightBtn = std::make_shared<kit::Button>(frame);
    rightBtn->setTitle(title, kit::ControlState::Normal);
    rightBtn->titleLabel()->setFont(gfx::Font::boldSystemFont(16));
    rightBtn->setTitleColor(ColorRGBWithString("#3ba5cc"), kit::ControlState::Normal);
    rightBtn->setImage(image, kit::ControlState::Normal);
    rightBtn->setImage(highlightedImage, kit::ControlState::Highlighted);
    rightBtn->setBackgroundImage(bgImg, kit::ControlState::Normal);
    rightBtn->setBackgroundImage(highlightedBgImage, kit::ControlState::Highlighted);
    rightBtn->setUserInteractionEnabled(false);
    if (image) {
        rightBtn->setImageEdgeInsets({0, 35, 0, 0});
    } else {
        rightBtn->setTitleEdgeInsets({0, 20, 0, 0});
    }
    auto item = std::make_shared<kit::BarButtonItem>(barButtonContainer(frame, rightBtn, std::move(action)));
    item->setBackgroundVerticalPositionAdjustment(0, kit::BarMetrics::Default);
    navigationItem()->setRightBarButtonItem(item);
}

// The stack is counted before anything is popped: with three screens payState is left alone.
// Without a navigation controller the count is 0, so the reset still happens and only the
// navigation is skipped.
void RVBaseVC::bsBackBarClicked() {
    view()->endEditing(true);
    auto navigation = navigationController();
    const std::size_t count = navigation ? navigation->viewControllers().size() : 0;
    if (count <= 2) RVClient::shareInstance()->payState = 0;
    if (!navigation) return;
    if (count == 1) {
        navigation->dismissViewController(true);
    } else {
        navigation->popViewController(true);
    }
}

// A left item takes the place of the system back button, so an empty zero-size one leaves nothing
// to see or tap.
void RVBaseVC::hideBackButton() {
    navigationItem()->setLeftBarButtonItem(
        std::make_shared<kit::BarButtonItem>(std::make_shared<kit::View>(kit::Rect(0, 0, 0, 0))));
}

// Call this once the screen is in a navigation controller; without one the recognizer is attached
// but no overlay is made. This screen holds the view only weakly.
void RVBaseVC::followScrollView(const std::shared_ptr<kit::View>& view) {
    scrollableView = view;
    panGesture =
        std::make_shared<kit::PanGestureRecognizer>([weak = kit::weakOf(this)](kit::GestureRecognizer& g) {
            if (auto self = weak.lock()) self->handlePan(static_cast<kit::PanGestureRecognizer&>(g));
        });
    panGesture->setMaximumNumberOfTouches(1);
    // As delegate this screen allows simultaneous recognition, without which this pan and the
    // scroll view's own would shut each other out.
    panGesture->setDelegate(std::weak_ptr<kit::GestureRecognizerDelegate>(kit::sharedOf(this)));
    view->addGestureRecognizer(panGesture);

    auto navigation = navigationController();
    if (!navigation) return;
    const auto& bar = navigation->navigationBar();
    kit::Rect frame = bar->frame();
    frame.origin = {0, 0};
    overlay = std::make_shared<kit::View>(frame);
    const auto barTint = bar->barTintColor();
    if (!barTint) sys::Log::system("[-[RVBaseVC followScrollView:]]: Warning: no bar tint color set");
    overlay->setBackgroundColor(barTint);
    overlay->setUserInteractionEnabled(false);
    bar->addSubview(overlay);
    overlay->setAlpha(0);
}

void RVBaseVC::handlePan(kit::PanGestureRecognizer& gesture) {
    if (!isScrollView) return;
    auto scrollable = scrollableView.lock();
    auto navigation = navigationController();
    if (!scrollable || !navigation) return;
    const auto& bar = navigation->navigationBar();
    const kit::Point translation = gesture.translationInView(scrollable->superviewPointer());
    // The translation counts from the start of the pan, so the previous value is subtracted to get
    // this step. Going from -10 to -16 gives 6: positive means the finger moves up and the bar
    // hides.
    float delta = lastContentOffset - static_cast<float>(translation.y);
    lastContentOffset = static_cast<float>(translation.y);

    if (delta > 0) {
        if (isCollapsed) return;
        kit::Rect frame = bar->frame();
        // Clips the step at the hidden position, so that the bar, the content size and the scroll
        // offset all use the same amount. With y at -20 and a delta of 10, -30 is too far; delta
        // becomes 4 and y becomes -24.
        if (frame.y() - delta < kBarHiddenY) delta = static_cast<float>(frame.y() - kBarHiddenY);
        frame.origin.y = std::max(kBarHiddenY, frame.y() - delta);
        bar->setFrame(frame);
        if (frame.y() == kBarHiddenY) {
            isCollapsed = true;
            isExpanded = false;
        }
        updateSizingWithDelta(delta);
        // The container has just moved up by delta, so the scroll offset is taken back by the same
        // amount; otherwise the content would move twice as far as the finger.
        if (auto scroll = std::dynamic_pointer_cast<kit::ScrollView>(scrollable)) {
            const kit::Point offset = scroll->contentOffset();
            scroll->setContentOffset({offset.x, offset.y - delta});
        }
    }
    if (delta < 0) {
        if (isExpanded) return;
        kit::Rect frame = bar->frame();
        // The mirror of the clip above: y at 18 with a delta of -5 would reach 23, so delta
        // becomes -2 and y stops at 20.
        if (frame.y() - delta > kBarShownY) delta = static_cast<float>(frame.y() - kBarShownY);
        frame.origin.y = std::min(kBarShownY, frame.y() - delta);
        bar->setFrame(frame);
        if (frame.y() == kBarShownY) {
            isExpanded = true;
            isCollapsed = false;
        }
        updateSizingWithDelta(delta);
    }
    if (gesture.state() == kit::GestureRecognizerState::Ended) {
        lastContentOffset = 0;
        checkForPartialScroll();
    }
}

// Slides a bar that stopped part-way to the nearer end; a tie at -2 shows it. From y at -10 it
// hides with a delta of 14, from y at 5 it shows with a delta of -15.
void RVBaseVC::checkForPartialScroll() {
    auto navigation = navigationController();
    if (!navigation) return;
    const auto bar = navigation->navigationBar();
    const bool expand = bar->frame().y() >= -2;
    kit::Animation::animate(0.2, [this, bar, expand] {
        kit::Rect frame = bar->frame();
        const double delta = expand ? frame.y() - kBarShownY : frame.y() - kBarHiddenY;
        frame.origin.y =
            expand ? std::min(kBarShownY, frame.y() - delta) : std::max(kBarHiddenY, frame.y() - delta);
        bar->setFrame(frame);
        isExpanded = expand;
        isCollapsed = !expand;
        updateSizingWithDelta(delta);
    });
}

// Takes the distance the bar has just moved up, negative when it came down. The bar's new frame
// must be set first, since position and fade are read from it. Sizes grow by delta, so call it
// once per move.
void RVBaseVC::updateSizingWithDelta(double delta) {
    auto navigation = navigationController();
    if (!navigation) return;
    const auto& bar = navigation->navigationBar();
    const kit::Rect barFrame = bar->frame();
    // Runs from 1 when shown to 0 when hidden: on a 44-point bar, y at -2 gives 22 / 44 = 0.5, so
    // overlay and tint are both half transparent.
    const float alpha = static_cast<float>((barFrame.y() - kBarHiddenY) / barFrame.height());
    if (overlay) overlay->setAlpha(1 - alpha);
    bar->setTintColor(bar->tintColor().withAlpha(alpha));

    auto scrollable = scrollableView.lock();
    if (!scrollable) return;
    if (auto parent = scrollable->superview()) {
        kit::Rect frame = parent->frame();
        // The container's top follows the bar's lower edge: y at 0 with a 44-point bar puts it at
        // 44. Adding delta to the height keeps its bottom edge in place.
        frame.origin.y = barFrame.y() + barFrame.height();
        frame.size.height += delta;
        parent->setFrame(frame);
    }
    kit::Rect layerFrame = scrollable->layer().frame();
    layerFrame.size.height += delta;
    scrollable->layer().setFrame(layerFrame);
}

}  // namespace ravo
