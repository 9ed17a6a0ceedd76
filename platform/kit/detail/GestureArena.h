#pragma once

#include <memory>
#include <vector>

namespace kit {
class GestureRecognizer;
}

namespace kit::detail {

// The recognizers that take part in one touch sequence, deepest view first.
class GestureArena {
public:
    std::vector<std::shared_ptr<GestureRecognizer>> members;

    // Whether `candidate` may recognize beside those that already did.
    bool allows(GestureRecognizer& candidate) const;
    // Fails the undecided members that cannot recognize beside `winner`.
    void settle(GestureRecognizer& winner);
    bool anyCancelsTouches() const;
};

}  // namespace kit::detail
