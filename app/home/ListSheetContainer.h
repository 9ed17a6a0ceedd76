#pragma once

#include <functional>
#include <memory>

#include "kit/Geometry.h"

namespace kit {
class View;
}

namespace ravo {

// The full-screen container of a bottom sheet of the product list: transparent while the sheet
// is hidden, it holds a black backdrop at alpha 0.5 that leaves the bottom 50 points (the
// page's bottom bar) uncovered and reports taps, and, once shown, the sheet in front of it. It
// lies on the application window from construction until `discard` (or its end).
class ListSheetContainer {
public:
    explicit ListSheetContainer(std::function<void()> backdropTapped);
    ~ListSheetContainer();
    ListSheetContainer(const ListSheetContainer&) = delete;
    ListSheetContainer& operator=(const ListSheetContainer&) = delete;

    // Puts the sheet just below the screen (`startHeight` high), then in 0.3 s fades the
    // container in and moves the sheet, `shownHeight` high and as wide as the screen, onto the
    // page's bottom bar; the sheet goes into the container.
    void show(const std::shared_ptr<kit::View>& sheet, double startHeight, double shownHeight);
    // In 0.45 s moves the sheet out of sight and fades the container out; the sheet stays in it.
    void hide(kit::View& sheet);
    // Takes the container, the sheet inside it included, off the window.
    void discard();

    const std::shared_ptr<kit::View>& subView() const { return subView_; }

    static constexpr double kBottomBarHeight = 50;

private:
    std::shared_ptr<kit::View> subView_;
};

}  // namespace ravo
