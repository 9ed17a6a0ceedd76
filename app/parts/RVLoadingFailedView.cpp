/*
 * Builds the failed-load view, lays it over a screen's view and takes it away again when tapped.
 * Showing goes through create(), which constructs the view and then attaches the taps; the view is
 * then fitted to its parent, and picture and hint are placed anew before it is added. A tap starts
 * the fade through the weakly held parent and runs the retry block. Hiding finds the view by its
 * tag, so callers need not keep a pointer to it.
 */
#include "parts/RVLoadingFailedView.h"

#include "gfx/Image.h"
#include "kit/Animation.h"
#include "foundation/ColorHelpers.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/TapGestureRecognizer.h"
#include "sys/Device.h"

namespace ravo {

namespace {

// The picture at half its size: centred across, its top where the full-size picture's would be.
kit::Rect halfSizeFrame(const kit::Size& area, const gfx::Size& image) {
    // A quarter of the image's width is half of the drawn width, which centres the picture across.
    // For a 200 by 160 image in a 320 by 480 area the frame is (110, 160, 100, 80), so its bottom
    // edge lies at the area's middle, 240.
    return kit::Rect(area.width / 2 - image.width / 4, area.height / 2 - image.height / 2, image.width / 2,
                     image.height / 2);
}

// A missing image counts as an empty size, so the frame computations and the hint's placement
// still work without it.
gfx::Size sizeOf(const std::shared_ptr<gfx::Image>& image) {
    return image ? image->size() : gfx::Size{};
}

constexpr double kHintGap = 8;
constexpr double kHintHeight = 22;

}  // namespace

std::shared_ptr<RVLoadingFailedView> RVLoadingFailedView::create(const kit::Rect& frame,
                                                                 std::function<void()> block,
                                                                 const std::shared_ptr<kit::View>& view) {
    auto retry = std::make_shared<RVLoadingFailedView>(frame, std::move(block), view);
    // Done after construction because weakOf needs a view that a shared pointer already owns,
    // which is not so while the constructor runs. A view made without create() does not react to
    // taps.
    retry->attachTap();
    return retry;
}

RVLoadingFailedView::RVLoadingFailedView(const kit::Rect& frame, std::function<void()> block,
                                         const std::shared_ptr<kit::View>& view)
    : kit::View(frame), ClickImageBlock(std::move(block)), superView(view) {
    auto image = gfx::Image::named("bg_empty_view@2x.png");
    imageView = std::make_shared<kit::ImageView>(halfSizeFrame(frame.size, sizeOf(image)));
    imageView->setImage(image);
    setUserInteractionEnabled(true);
    imageView->setUserInteractionEnabled(true);
    setTag(kTag);
    addSubview(imageView);
    hintLabel = std::make_shared<kit::Label>();
    hintLabel->setText(kHint);
    hintLabel->setFont(gfx::Font::systemFont(15));
    hintLabel->setTextColor(ColorRGBWithString("#999999"));
    hintLabel->setTextAlignment(gfx::TextAlignment::Center);
    hintLabel->setUserInteractionEnabled(true);
    addSubview(hintLabel);
    placeHint();
}

// Reads the picture's current frame and the view's width, so it must run again whenever either
// changes. With the picture's bottom at 240 the hint covers 248 to 270.
void RVLoadingFailedView::placeHint() {
    hintLabel->setFrame(kit::Rect(0, imageView->frame().maxY() + kHintGap, bounds().width(), kHintHeight));
}

void RVLoadingFailedView::attachTap() {
    for (const std::shared_ptr<kit::View>& target : {std::shared_ptr<kit::View>(imageView), std::shared_ptr<kit::View>(hintLabel)}) {
        // The handler holds the view weakly: the view owns both targets, and they own their
        // recognisers, so a strong capture would be a cycle that keeps the view alive.
        target->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([weak = kit::weakOf(this)] {
            if (auto self = weak.lock()) self->tapImage();
        }));
    }
}

void RVLoadingFailedView::showFailedImageViewWithImageBlock(std::function<void()> block,
                                                            const kit::Rect& frame,
                                                            const std::shared_ptr<kit::View>& view) {
    auto retry = create(frame, std::move(block), view);
    const kit::Rect viewFrame = view->frame();
    // Replaces the frame passed in with the parent's size at origin (0, 0), in the parent's own
    // coordinates. The parent must not be null here, whereas hideInView accepts null.
    retry->setFrame(kit::Rect(0, 0, viewFrame.width(), viewFrame.height()));
    const kit::Size area = retry->bounds().size;
    if (sys::Device::majorVersion() >= 8) {
        auto image = gfx::Image::named("bg_empty_view.png");
        const gfx::Size size = sizeOf(image);
        retry->imageView->setImage(image);
        // Full size and centred both ways: a 200 by 160 image in a 320 by 480 area gets (60, 160,
        // 200, 160).
        retry->imageView->setFrame(kit::Rect((area.width - size.width) / 2, (area.height - size.height) / 2,
                                             size.width, size.height));
    } else {
        auto image = gfx::Image::named("bg_empty_view@2x.png");
        retry->imageView->setImage(image);
        retry->imageView->setFrame(halfSizeFrame(area, sizeOf(image)));
    }
    // The constructor placed the hint for the earlier picture frame, so it has to follow the new
    // one.
    retry->placeHint();
    view->addSubview(retry);
}

void RVLoadingFailedView::hideInView(const std::shared_ptr<kit::View>& view, bool animated) {
    if (!view) return;
    auto retry = view->viewWithTag(kTag);
    if (!retry) return;
    if (!animated) {
        retry->removeFromSuperview();
        return;
    }
    // Both closures share ownership of the view, so it lives until the fade is over. Until then it
    // stays in its parent and can still be found by the tag.
    kit::Animation::animate(
        0.2, 0, kit::AnimationOptions::None, [retry] { retry->setAlpha(0); },
        [retry](bool) { retry->removeFromSuperview(); });
}

void RVLoadingFailedView::tapImage() {
    // If the parent is already gone the lock gives null and hideInView returns, but the block
    // still runs. The block is called when the fade has started, not when it has ended.
    hideInView(superView.lock(), true);
    if (ClickImageBlock) ClickImageBlock();
}

}  // namespace ravo
