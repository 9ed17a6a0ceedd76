#pragma once

#include <functional>
#include <memory>

namespace kit {
class ViewController;
}

namespace kit::detail {

// One change of the visible controller (push, pop, tab switch, presentation, dismissal):
// the leaving controller's will-disappear, the arriving controller's will-appear, the view
// swap, then (at once, or after the animation's duration on the clock) the leaving
// controller's did-disappear, the arriving controller's did-appear and `finished`.
class Transition {
public:
    static constexpr double kDuration = 0.35;

    static std::shared_ptr<Transition> start(std::shared_ptr<ViewController> leaving,
                                             std::shared_ptr<ViewController> arriving, bool animated,
                                             const std::function<void()>& swapViews,
                                             std::function<void()> finished = {});
    // Finishes now if it has not finished yet (a new transition flushes the running one).
    void complete();
    bool isComplete() const { return complete_; }

private:
    std::shared_ptr<ViewController> leaving_;
    std::shared_ptr<ViewController> arriving_;
    std::function<void()> finished_;
    bool complete_ = false;
};

// Completes `transition` if one is running and forgets it.
void flush(std::shared_ptr<Transition>& transition);

}  // namespace kit::detail
