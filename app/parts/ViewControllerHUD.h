#pragma once

#include <functional>
#include <string>

namespace kit {
class ViewController;
}

// The overlays every screen can lay over its own view: the loading overlay, the tap-to-retry
// view and the "暂无相关信息" label. None of them reports anything.
namespace ravo {

// Asks a present overlay to go, then shows the overlay (the message is not shown).
void showLoadingWithMessage(kit::ViewController& controller, const std::string& message = {});
void hideLoading(kit::ViewController& controller);
// A new retry view over the screen's view; the block runs when its picture is tapped.
void showLoadFailedWithBlock(kit::ViewController& controller, std::function<void()> block);

// Adds a new grey "暂无相关信息" label (tag 1234567) 40 points above the window's centre.
void showNoMessage(kit::ViewController& controller);
// Hides (never removes) the direct subviews that are plain labels with that tag.
void hideNoMessage(kit::ViewController& controller);

inline constexpr long kNoMessageTag = 1234567;

}  // namespace ravo
