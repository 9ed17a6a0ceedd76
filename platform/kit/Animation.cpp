/*
 * Tracks block animations in a process-wide registry, without computing any in-between values.
 * While a block runs its entry is on the open stack, where noteChange records the layers and keys
 * that change. Each entry then ends once, either through the timer that run sets on the main run
 * loop or by being cut short; retire decides which comes first. Its done flag keeps the loser from
 * calling the completion again.
 */
#include "kit/Animation.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "kit/Layer.h"
#include "kit/View.h"
#include "sys/RunLoop.h"

namespace kit {

namespace {

struct Running {
    std::uint64_t id = 0;
    std::vector<std::pair<std::weak_ptr<Layer>, std::string>> touched;
    Animation::Completion completion;
    bool done = false;
};

struct Registry {
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, std::shared_ptr<Running>> running;
    std::vector<std::shared_ptr<Running>> open;  // blocks being run, innermost last
};

Registry& registry() {
    static Registry r;
    return r;
}

// Takes the animation off its layers and the registry; false when it had already ended.
bool retire(const std::shared_ptr<Running>& entry) {
    if (entry->done) return false;
    entry->done = true;
    for (auto& [weakLayer, key] : entry->touched) {
        if (auto layer = weakLayer.lock()) layer->removeAnimationKey(key);
    }
    registry().running.erase(entry->id);
    return true;
}

void cutShort(const std::shared_ptr<Running>& entry) {
    if (!retire(entry)) return;
    // Posted and not called here, so completions cannot run in the middle of the caller's work.
    // The lambda carries its own copy because the entry may be gone by then.
    if (entry->completion) sys::RunLoop::main().post([completion = entry->completion] { completion(false); });
}

std::shared_ptr<Running> run(double duration, double delay, const Animation::Block& block,
                             Animation::Completion completion) {
    auto& r = registry();
    auto entry = std::make_shared<Running>();
    entry->id = r.nextId++;
    entry->completion = std::move(completion);
    r.running[entry->id] = entry;
    r.open.push_back(entry);
    if (block) block();
    r.open.pop_back();
    // The registry owns the entry and the timer merely watches it, so a timer that fires after a
    // cut or a reset finds nothing to complete.
    std::weak_ptr<Running> weak = entry;
    // Negative times count as 0: a delay of 0.2 with a duration of 0.3 ends after 0.5, a delay of
    // -1 with 0.3 after 0.3.
    sys::RunLoop::main().postAfter(std::max(0.0, delay) + std::max(0.0, duration), [weak] {
        auto e = weak.lock();
        // Retiring comes before the completion, so the completion already sees the keys gone and
        // runningCount lowered, and can start a new animation.
        if (!e || !retire(e)) return;
        if (e->completion) e->completion(true);
    });
    return entry;
}

}  // namespace

void Animation::animate(double duration, double delay, AnimationOptions, const Block& animations,
                        Completion completion) {
    run(duration, delay, animations, std::move(completion));
}

void Animation::animate(double duration, const Block& animations, Completion completion) {
    run(duration, 0, animations, std::move(completion));
}

void Animation::transition(const std::shared_ptr<View>&, double duration, AnimationOptions,
                           const Block& animations, Completion completion) {
    run(duration, 0, animations, std::move(completion));
}

void Animation::transition(const std::shared_ptr<View>& from, const std::shared_ptr<View>& to,
                           double duration, AnimationOptions options, Completion completion) {
    run(
        duration, 0,
        [&] {
            if (hasAny(options, AnimationOptions::ShowHideTransitionViews)) {
                if (from) from->setHidden(true);
                if (to) to->setHidden(false);
                return;
            }
            if (!from || !to) return;
            if (auto parent = from->superview()) {
                const auto& siblings = parent->subviews();
                auto it = std::find(siblings.begin(), siblings.end(), from);
                // The new view goes in at the old one's index, which keeps its place among the
                // siblings: with the old view at 2, the new one lands at 2 and the old one moves
                // to 3 until it is removed.
                parent->insertSubview(to, static_cast<int>(it - siblings.begin()));
                from->removeFromSuperview();
            }
        },
        std::move(completion));
}

bool Animation::isInsideAnimationBlock() {
    return !registry().open.empty();
}

std::size_t Animation::runningCount() {
    return registry().running.size();
}

void Animation::cutShortAll() {
    // Collected first because retire erases from the map, which would break a loop running over
    // it.
    std::vector<std::shared_ptr<Running>> all;
    for (auto& [id, entry] : registry().running) all.push_back(entry);
    for (auto& entry : all) cutShort(entry);
}

void Animation::cancelAnimations(Layer& layer) {
    std::vector<std::shared_ptr<Running>> hit;
    for (auto& [id, entry] : registry().running) {
        for (auto& [weakLayer, key] : entry->touched) {
            // An expired layer locks to null and so never matches. The break lists an animation
            // once even if it touched several keys of the layer.
            if (weakLayer.lock().get() == &layer) {
                hit.push_back(entry);
                break;
            }
        }
    }
    for (auto& entry : hit) cutShort(entry);
}

void Animation::noteChange(Layer& layer, const std::string& key) {
    auto& r = registry();
    if (r.open.empty()) return;
    auto shared = sharedOf(&layer);
    if (!shared) return;
    // In nested blocks the change belongs to the innermost one, whose timing then decides when the
    // key goes.
    auto& entry = r.open.back();
    for (auto& [weakLayer, k] : entry->touched) {
        // Setting the same property twice in one block records one key.
        if (k == key && weakLayer.lock() == shared) return;
    }
    layer.addAnimationKey(key);
    entry->touched.emplace_back(shared, key);
}

void Animation::reset() {
    auto& r = registry();
    // Marks entries that someone may still hold, so a later retire on them does nothing.
    for (auto& [id, entry] : r.running) entry->done = true;
    r.running.clear();
    r.open.clear();
}

}  // namespace kit
