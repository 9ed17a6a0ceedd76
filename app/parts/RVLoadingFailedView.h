#pragma once

#include <functional>
#include <memory>

#include "kit/View.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

namespace ravo {

// The tap-to-retry view: the empty-state picture centred over a screen's view with one line under
// it that says what happened and what to do; a tap on the picture or the line fades the view away
// in 0.2 s and runs the retry block at once. The view itself takes
// every touch over the area it covers. Found in its view under the tag 191920.
class RVLoadingFailedView : public kit::View {
public:
    static constexpr long kTag = 191920;

    // Builds the view for `frame` with the half-size "@2x" picture; not yet added anywhere.
    static std::shared_ptr<RVLoadingFailedView> create(const kit::Rect& frame, std::function<void()> block,
                                                       const std::shared_ptr<kit::View>& view);
    RVLoadingFailedView(const kit::Rect& frame, std::function<void()> block,
                        const std::shared_ptr<kit::View>& view);

    // Puts a new retry view on top of `view`, as large as the view's frame; an existing one is
    // neither looked for nor replaced.
    static void showFailedImageViewWithImageBlock(std::function<void()> block, const kit::Rect& frame,
                                                  const std::shared_ptr<kit::View>& view);
    // Takes the first retry view found under the tag out of `view`: fading in 0.2 s when
    // animated, at once otherwise.
    static void hideInView(const std::shared_ptr<kit::View>& view, bool animated);

    void tapImage();

    std::shared_ptr<kit::ImageView> imageView;
    std::shared_ptr<kit::Label> hintLabel;
    std::function<void()> ClickImageBlock;
    // The view the retry view was made for (not owned: that view owns the retry view).
    std::weak_ptr<kit::View> superView;

    static constexpr const char* kHint = "加载失败，点击重试";

private:
    void attachTap();
    // Puts the line under the picture, across the view.
    void placeHint();
};

}  // namespace ravo
