/*
 * Runs the appearance callbacks of two controllers around a view swap, either in one go or with
 * the second half posted to the main run loop. start() does the first half and complete() the
 * second, which happens once whether the timer or flush() gets there first.
 */
#include "kit/detail/Transition.h"

#include "kit/ViewController.h"
#include "sys/RunLoop.h"

namespace kit::detail {

std::shared_ptr<Transition> Transition::start(std::shared_ptr<ViewController> leaving,
                                              std::shared_ptr<ViewController> arriving, bool animated,
                                              const std::function<void()>& swapViews,
                                              std::function<void()> finished) {
    auto t = std::make_shared<Transition>();
    t->leaving_ = std::move(leaving);
    t->arriving_ = std::move(arriving);
    t->finished_ = std::move(finished);
    // A controller replaced by itself gets only the arriving callbacks, not a disappearance as
    // well.
    if (t->leaving_ == t->arriving_) t->leaving_.reset();
    if (t->arriving_) t->arriving_->loadViewIfNeeded();
    if (t->leaving_) t->leaving_->beginAppearanceTransition(false, animated);
    if (t->arriving_) t->arriving_->beginAppearanceTransition(true, animated);
    if (swapViews) swapViews();
    if (!animated) {
        // Here `finished` runs before the caller has received the returned pointer.
        t->complete();
        return t;
    }
    // The posted closure shares ownership, so the transition survives until the timer fires even
    // if its holder has dropped it.
    sys::RunLoop::main().postAfter(kDuration, [t] { t->complete(); });
    return t;
}

void Transition::complete() {
    if (complete_) return;
    // Set before the callbacks run, so a nested call or a late timer returns at once.
    complete_ = true;
    if (leaving_) leaving_->endAppearanceTransition();
    if (arriving_) arriving_->endAppearanceTransition();
    // Moved out, and the controllers released, so that nothing is still held here while the
    // callback runs.
    auto finished = std::move(finished_);
    leaving_.reset();
    arriving_.reset();
    if (finished) finished();
}

void flush(std::shared_ptr<Transition>& transition) {
    // The caller's pointer is emptied first, so a callback that stores a new transition there does
    // not have it overwritten.
    if (auto t = std::move(transition)) t->complete();
}

}  // namespace kit::detail
