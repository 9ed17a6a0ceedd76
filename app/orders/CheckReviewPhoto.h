#pragma once

#include <memory>

#include "gfx/Image.h"
#include "kit/ActionSheetDelegate.h"
#include "kit/ScrollViewDelegate.h"
#include "kit/ViewController.h"

namespace kit {
class GestureRecognizer;
class ImageView;
class ScrollView;
}  // namespace kit

namespace ravo {

// Told when the viewer's photo is to be taken out of the comment.
class CheckReviewPhotoDelegate {
public:
    virtual ~CheckReviewPhotoDelegate() = default;
    virtual void deleteReviewPhotoAtIndex(long index) = 0;
};

// One picked comment photo, full screen on black, zoomed by pinching and tapping (fitted to the
// width at first, 1.0 at most), with a trash item that asks before reporting the removal.
// Presented in its own black, translucent navigation controller; it dismisses itself.
class CheckReviewPhoto : public kit::ViewController,
                         public kit::ScrollViewDelegate,
                         public kit::ActionSheetDelegate {
public:
    static constexpr long kImageTag = 101;
    static constexpr double kImageWidth = 3200;
    static constexpr double kImageHeight = 5680;

    gfx::ImagePtr picImage;
    long photoIndex = 0;
    std::weak_ptr<CheckReviewPhotoDelegate> delegate;
    std::shared_ptr<kit::ScrollView> imageScroll;
    std::shared_ptr<kit::ImageView> imageView;

    void doBack();
    void doDelete();
    void handleDoubleTap(kit::GestureRecognizer& gesture);
    void handleTwoFingerTap(kit::GestureRecognizer& gesture);
    kit::Rect zoomRectForScale(double scale, kit::Point center) const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::shared_ptr<kit::View> viewForZoomingInScrollView(kit::ScrollView& scrollView) override;
    void scrollViewDidEndZooming(kit::ScrollView& scrollView, kit::View* view, double scale) override;
    void clickedButtonAtIndex(kit::ActionSheet& actionSheet, int buttonIndex) override;

private:
    void zoomTo(double scale, kit::GestureRecognizer& gesture);
    void close();
};

}  // namespace ravo
