#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "kit/Flags.h"

namespace kit {

class Layer;
class View;

enum class AnimationOptions : unsigned {
    None = 0,
    LayoutSubviews = 1u << 0,
    AllowUserInteraction = 1u << 1,
    BeginFromCurrentState = 1u << 2,
    Repeat = 1u << 3,
    Autoreverse = 1u << 4,
    ShowHideTransitionViews = 1u << 8,
    CurveEaseInOut = 0,
    CurveEaseIn = 1u << 16,
    CurveEaseOut = 2u << 16,
    CurveLinear = 3u << 16,
    TransitionNone = 0,
    TransitionFlipFromLeft = 1u << 20,
    TransitionFlipFromRight = 2u << 20,
    TransitionCurlUp = 3u << 20,
    TransitionCurlDown = 4u << 20,
    TransitionCrossDissolve = 5u << 20,
    TransitionFlipFromTop = 6u << 20,
    TransitionFlipFromBottom = 7u << 20,
};
template <>
struct IsFlagSet<AnimationOptions> : std::true_type {};

// Block animations on the clock. The animations block runs at once, so every value it sets is
// the model value as soon as the call returns (also with a delay); the layers it touched carry
// animation keys while the animation runs. The completion runs on a later turn of the main run
// loop when delay + duration have passed on sys::Clock, with finished = true, or earlier with
// finished = false when the animation is cut short (the application left the foreground, or
// removeAllAnimations on a layer it touched). A duration of 0 still completes on a later turn.
// The renderer shows model values; nothing waits for the picture.
class Animation {
public:
    using Block = std::function<void()>;
    using Completion = std::function<void(bool finished)>;

    static void animate(double duration, double delay, AnimationOptions options, const Block& animations,
                        Completion completion = {});
    static void animate(double duration, const Block& animations, Completion completion = {});

    // A transition of `view`'s contents (flip, cross-dissolve): the block runs at once.
    static void transition(const std::shared_ptr<View>& view, double duration, AnimationOptions options,
                           const Block& animations, Completion completion = {});
    // Replaces `from` by `to` in from's superview, or with ShowHideTransitionViews hides `from`
    // and shows `to`.
    static void transition(const std::shared_ptr<View>& from, const std::shared_ptr<View>& to,
                           double duration, AnimationOptions options, Completion completion = {});

    // Whether an animations block is running now.
    static bool isInsideAnimationBlock();
    // Animations started and not yet completed.
    static std::size_t runningCount();

    // Cuts every running animation short (leaving the foreground).
    static void cutShortAll();
    // Cuts short the animations that touched `layer`.
    static void cancelAnimations(Layer& layer);
    // Called by animatable property setters: inside an animations block, `layer` gets `key`.
    static void noteChange(Layer& layer, const std::string& key);

    // Forgets every animation without calling completions (test isolation).
    static void reset();
};

}  // namespace kit
