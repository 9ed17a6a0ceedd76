/*
 * Shows one picture fitted on black, with a button in the navigation bar that runs the caller's
 * action. The constructor sets up the bar and keeps the picture; the views are built in
 * viewDidLoad, where the root's bounds are known. The optional crop outline is derived there from
 * the picture's fitted rectangle.
 */
#include "kit/detail/PhotoPreviewController.h"

#include <algorithm>

#include "gfx/Image.h"
#include "kit/BarButtonItem.h"
#include "kit/ImageView.h"
#include "kit/Layer.h"
#include "kit/NavigationItem.h"
#include "kit/View.h"

namespace kit::detail {

PhotoPreviewController::PhotoPreviewController(const std::string& title,
                                               std::shared_ptr<const gfx::Image> image,
                                               const std::string& actionTitle, std::function<void()> action,
                                               bool cropFrame)
    : image_(std::move(image)), cropFrame_(cropFrame) {
    setTitle(title);
    navigationItem()->setRightBarButtonItem(
        std::make_shared<BarButtonItem>(actionTitle, BarButtonItemStyle::Done, std::move(action)));
}

void PhotoPreviewController::viewDidLoad() {
    auto root = view();
    root->setBackgroundColor(gfx::Color::black());
    const Rect bounds = root->bounds();
    auto picture = std::make_shared<ImageView>(bounds);
    picture->setContentMode(ContentMode::ScaleAspectFit);
    picture->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    picture->setImage(image_);
    root->addSubview(picture);
    // Without a picture there is no fitted rectangle to outline.
    if (!cropFrame_ || !image_) return;
    // The centred square of the picture as the view shows it.
    const Rect shown = ImageView::imageRect(image_->size(), bounds, ContentMode::ScaleAspectFit);
    const double side = std::min(shown.width(), shown.height());
    auto frame = std::make_shared<View>(Rect(shown.midX() - side / 2, shown.midY() - side / 2, side, side));
    frame->setBackgroundColor(gfx::Color::clear());
    frame->layer().setBorderWidth(1);
    frame->layer().setBorderColor(gfx::Color::whiteColor());
    // The outline lies over the picture and must not take its touches.
    frame->setUserInteractionEnabled(false);
    root->addSubview(frame);
}

}  // namespace kit::detail
