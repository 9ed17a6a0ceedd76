/*
 * Shows one photo in a zooming scroll view and reports its removal to a delegate. viewDidLoad
 * builds the bars, the scroll view and a large image view; viewWillAppear then puts in picImage,
 * so that must be set before the screen appears. Both tap handlers pick a scale and go through
 * zoomTo. The trash item opens an action sheet, whose answer arrives in clickedButtonAtIndex.
 */
#include "orders/CheckReviewPhoto.h"

#include "kit/ActionSheet.h"
#include "kit/Application.h"
#include "kit/BarButtonItem.h"
#include "kit/ImageView.h"
#include "kit/NavigationBar.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "kit/TapGestureRecognizer.h"

namespace ravo {

void CheckReviewPhoto::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    const kit::Rect frame = kit::Screen::applicationFrame();
    view()->setFrame(kit::Rect(0, -20, frame.width(), frame.height()));
    setTitle("查看照片");
    view()->setBackgroundColor(gfx::Color::black());
    if (auto navigation = navigationController()) {
        navigation->navigationBar()->setBarStyle(kit::BarStyle::Black);
        navigation->navigationBar()->setTranslucent(true);
    }
    kit::Application::shared().setStatusBarStyle(kit::StatusBarStyle::LightContent, true);
    // The button handlers hold the screen weakly, so they do not keep it alive, and a tap after it
    // is gone does nothing.
    navigationItem()->setLeftBarButtonItem(
        std::make_shared<kit::BarButtonItem>(kit::BarButtonSystemItem::Reply, [weak = kit::weakOf(this)] {
            if (auto self = weak.lock()) self->doBack();
        }));
    navigationItem()->setRightBarButtonItem(
        std::make_shared<kit::BarButtonItem>(kit::BarButtonSystemItem::Trash, [weak = kit::weakOf(this)] {
            if (auto self = weak.lock()) self->doDelete();
        }));

    imageScroll = std::make_shared<kit::ScrollView>(view()->frame());
    imageScroll->setBackgroundColor(gfx::Color::clear());
    imageScroll->setBounces(true);
    imageScroll->setAlwaysBounceVertical(true);
    imageScroll->setAlwaysBounceHorizontal(true);
    imageScroll->setShowsVerticalScrollIndicator(false);
    imageScroll->setShowsHorizontalScrollIndicator(false);
    imageScroll->setScrollEnabled(true);
    imageScroll->setDelegate(std::weak_ptr<kit::ScrollViewDelegate>(kit::sharedOf(this)));
    view()->addSubview(imageScroll);

    imageView = std::make_shared<kit::ImageView>(kit::Rect(0, 0, kImageWidth, kImageHeight));
    imageView->setMultipleTouchEnabled(true);
    imageView->setUserInteractionEnabled(true);
    // viewForZoomingInScrollView finds the image view by this tag.
    imageView->setTag(kImageTag);
    imageScroll->addSubview(imageView);

    auto doubleTap =
        std::make_shared<kit::TapGestureRecognizer>([weak = kit::weakOf(this)](kit::GestureRecognizer& g) {
            if (auto self = weak.lock()) self->handleDoubleTap(g);
        });
    doubleTap->setNumberOfTapsRequired(2);
    imageView->addGestureRecognizer(doubleTap);
    auto twoFingers =
        std::make_shared<kit::TapGestureRecognizer>([weak = kit::weakOf(this)](kit::GestureRecognizer& g) {
            if (auto self = weak.lock()) self->handleTwoFingerTap(g);
        });
    twoFingers->setNumberOfTouchesRequired(2);
    imageView->addGestureRecognizer(twoFingers);

    // Scale at which the image view spans the scroll view's width: 320 / 3200 = 0.1. The delegate
    // and the tagged image view are already in place, as zooming relies on them.
    const double fitted = static_cast<float>(imageScroll->frame().width()) / static_cast<float>(kImageWidth);
    imageScroll->setMinimumZoomScale(fitted);
    imageScroll->setZoomScale(fitted);
}

void CheckReviewPhoto::viewWillAppear(bool animated) {
    kit::ViewController::viewWillAppear(animated);
    imageView->setImage(picImage);
    // The view keeps a fixed width and takes its height from the photo's proportions: 1000 by 2000
    // gives 2000 * 3200 / 1000 = 6400. With no photo, or one of zero width, the height is 5680.
    const kit::Size size = picImage ? picImage->size() : kit::Size{kImageWidth, kImageHeight};
    const double height = size.width > 0 ? size.height * kImageWidth / size.width : kImageHeight;
    imageView->setBounds(kit::Rect(0, 0, kImageWidth, height));
    const kit::Rect bounds = view()->bounds();
    imageView->setCenter({bounds.midX(), bounds.midY()});
}

std::shared_ptr<kit::View> CheckReviewPhoto::viewForZoomingInScrollView(kit::ScrollView& scrollView) {
    return scrollView.viewWithTag(kImageTag);
}

void CheckReviewPhoto::scrollViewDidEndZooming(kit::ScrollView& scrollView, kit::View*, double scale) {
    scrollView.setZoomScale(scale + 0.1, false);
    // Has to come last, as it restores the scale the pinch ended on: 0.5 goes to 0.6 and back to
    // 0.5.
    scrollView.setZoomScale(scale, false);
}

// The lower the scale, the larger the rectangle. In a 320 by 568 scroll view, scale 0.5 gives 640
// by 1136, and centre (1600, 2840) puts its origin at (1280, 2272). The scale must not be zero.
kit::Rect CheckReviewPhoto::zoomRectForScale(double scale, kit::Point center) const {
    const double width = imageScroll->frame().width() / scale;
    const double height = imageScroll->frame().height() / scale;
    return kit::Rect(center.x - width / 2, center.y - height / 2, width, height);
}

void CheckReviewPhoto::zoomTo(double scale, kit::GestureRecognizer& gesture) {
    // The tap is located in the image view, not the screen, because the rectangle is expressed in
    // the image's own coordinates.
    imageScroll->zoomToRect(zoomRectForScale(scale, gesture.locationInView(imageView.get())), true);
}

void CheckReviewPhoto::handleDoubleTap(kit::GestureRecognizer& gesture) {
    const double minimum = imageScroll->minimumZoomScale();
    // Toggles between the fitted scale and full size. The exact comparison works at first because
    // viewDidLoad sets the minimum and the current scale from the same value.
    zoomTo(imageScroll->zoomScale() == minimum ? 1.0 : minimum, gesture);
}

void CheckReviewPhoto::handleTwoFingerTap(kit::GestureRecognizer& gesture) {
    // Halving the scale doubles the width and height of the requested rectangle: from 0.4 it asks
    // for 0.2.
    zoomTo(imageScroll->zoomScale() / 2, gesture);
}

void CheckReviewPhoto::close() {
    dismissViewController(true);
    kit::Application::shared().setStatusBarHidden(false);
}

void CheckReviewPhoto::doBack() {
    close();
}

void CheckReviewPhoto::doDelete() {
    auto sheet =
        std::make_shared<kit::ActionSheet>("", std::weak_ptr<kit::ActionSheetDelegate>(kit::sharedOf(this)),
                                           "取消", "删除照片", std::vector<std::string>{});
    sheet->setActionSheetStyle(kit::ActionSheetStyle::BlackTranslucent);
    // Nothing is removed yet; the sheet only asks, and clickedButtonAtIndex acts on the answer.
    sheet->showInView(view());
}

void CheckReviewPhoto::clickedButtonAtIndex(kit::ActionSheet&, int buttonIndex) {
    if (buttonIndex == 0) {
        // The listener is told before the viewer is dismissed, and one that no longer exists is
        // skipped.
        if (auto listener = delegate.lock()) listener->deleteReviewPhotoAtIndex(photoIndex);
    }
    close();
}

}  // namespace ravo
