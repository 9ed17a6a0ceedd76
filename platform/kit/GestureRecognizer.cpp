/*
 * Carries a gesture recogniser through one touch sequence and decides which of several competing
 * recognisers may act. beginSequence() attaches the arena and resets to Possible, setState() moves
 * the recogniser on and runs its actions, and endSequence() detaches it again. When a recogniser
 * starts, setState() first asks the arena whether those already recognised allow it, then has the
 * arena fail the waiting ones that can't run beside it.
 */
#include "kit/GestureRecognizer.h"

#include "kit/View.h"
#include "kit/detail/GestureArena.h"

namespace kit {

namespace detail {

bool GestureArena::allows(GestureRecognizer& candidate) const {
    for (auto& other : members) {
        // Ended counts as recognised too, so a finished tap still blocks others until its state is
        // reset.
        if (other.get() != &candidate && other->hasRecognized() && !candidate.canRecognizeWith(*other))
            return false;
    }
    return true;
}

void GestureArena::settle(GestureRecognizer& winner) {
    for (auto& other : members) {
        if (other.get() != &winner && other->state() == GestureRecognizerState::Possible &&
            !winner.canRecognizeWith(*other)) {
            other->fail();
        }
    }
}

bool GestureArena::anyCancelsTouches() const {
    for (auto& member : members) {
        if (member->hasRecognized() && member->cancelsTouchesInView()) return true;
    }
    return false;
}

}  // namespace detail

GestureRecognizer::GestureRecognizer(Action action) {
    addTarget(std::move(action));
}

GestureRecognizer::GestureRecognizer(std::function<void()> action) {
    addTarget(std::move(action));
}

void GestureRecognizer::addTarget(Action action) {
    if (action) actions_.push_back(std::move(action));
}

void GestureRecognizer::addTarget(std::function<void()> action) {
    if (action) actions_.push_back([action = std::move(action)](GestureRecognizer&) { action(); });
}

std::shared_ptr<View> GestureRecognizer::view() const {
    return view_ ? sharedOf(view_) : nullptr;
}

Point GestureRecognizer::locationInView(const View* view) const {
    if (touches_.empty()) return {};
    Point sum;
    for (auto& touch : touches_) {
        Point p = touch->locationInView(view);
        sum.x += p.x;
        sum.y += p.y;
    }
    // The mean of the touches: (0, 0) and (10, 20) give (5, 10).
    return {sum.x / double(touches_.size()), sum.y / double(touches_.size())};
}

void GestureRecognizer::beginSequence(detail::GestureArena* arena) {
    arena_ = arena;
    state_ = GestureRecognizerState::Possible;
    touches_.clear();
    reset();
}

void GestureRecognizer::endSequence() {
    arena_ = nullptr;
    touches_.clear();
    state_ = GestureRecognizerState::Possible;
    reset();
}

void GestureRecognizer::touchesBegan(const TouchSet& touches, const Event&) {
    for (auto& touch : touches) touches_.push_back(touch);
}

void GestureRecognizer::touchesCancelled(const TouchSet&, const Event&) {
    if (state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed) {
        setState(GestureRecognizerState::Cancelled);
    } else if (state_ == GestureRecognizerState::Possible) {
        // Nothing had started, so this fails quietly: no action runs, unlike the Cancelled case
        // above.
        state_ = GestureRecognizerState::Failed;
    }
}

bool GestureRecognizer::hasRecognized() const {
    return state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed ||
           state_ == GestureRecognizerState::Ended;
}

void GestureRecognizer::fail() {
    if (state_ == GestureRecognizerState::Possible) state_ = GestureRecognizerState::Failed;
}

// One yes from either delegate is enough. Each delegate gets its own recogniser as the first
// argument.
bool GestureRecognizer::canRecognizeWith(GestureRecognizer& other) {
    if (auto d = delegate(); d && d->shouldRecognizeSimultaneouslyWithGestureRecognizer(*this, other))
        return true;
    if (auto d = other.delegate(); d && d->shouldRecognizeSimultaneouslyWithGestureRecognizer(other, *this))
        return true;
    return false;
}

void GestureRecognizer::setState(GestureRecognizerState state) {
    // Going straight from Possible to Ended also counts as a start, so a gesture without a Began
    // phase passes the same checks. Must be worked out before state_ changes.
    bool starting = state_ == GestureRecognizerState::Possible &&
                    (state == GestureRecognizerState::Began || state == GestureRecognizerState::Ended);
    // Failed is final for the sequence; beginSequence() or endSequence() lifts it.
    if (state_ == GestureRecognizerState::Failed) return;
    if (starting) {
        auto d = delegate();
        // Either refusal fails the recogniser before any action runs; the delegate is asked first.
        if ((d && !d->gestureRecognizerShouldBegin(*this)) || (arena_ && !arena_->allows(*this))) {
            state_ = GestureRecognizerState::Failed;
            return;
        }
    }
    state_ = state;
    // Settles rivals before the actions run, so an action already finds the losers failed.
    if (starting && arena_) arena_->settle(*this);
    if (state == GestureRecognizerState::Failed || state == GestureRecognizerState::Possible) return;
    auto keep = sharedOf(this);
    // A copy, because an action may add targets and so reallocate the vector being walked.
    auto actions = actions_;
    for (auto& action : actions) action(*this);
}

}  // namespace kit
