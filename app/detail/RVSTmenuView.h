#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "kit/View.h"

namespace kit {
class Button;
}

namespace ravo {

// The four tabs of the product-detail screens (1 introduction, 2 itinerary or package, 3 notices,
// 4 reviews): icon over title, the chosen one in "#3ba5cc" with a sliding underline. It shows
// the choice and reports taps; each screen keeps two and mirrors one's choice in the other.
// From the interface file "RVSTmenuView"; tab 1 is chosen when it loads.
class RVSTmenuView : public kit::View {
public:
    using SelectBlock = std::function<void(long tab)>;

    explicit RVSTmenuView(const kit::Rect& frame) : kit::View(frame) {}

    static void registerNib();
    static std::shared_ptr<RVSTmenuView> create();

    void awakeFromNib() override;

    // Shows the tab as chosen; reports nothing. A number of no tab leaves every tab plain.
    void selectButtonIndex(std::uint64_t tab);
    // The action of the four buttons: chooses the tab, then reports it.
    void ClickMenuButton(const kit::Button& button);
    // Spreads the four buttons over the width.
    void reloadButtonImage();

    std::weak_ptr<kit::View> contentView;
    std::shared_ptr<kit::View> bottomView;
    std::shared_ptr<kit::View> bottomSliderView;
    SelectBlock selectMenublock;

    static constexpr double kHeight = 60;

private:
    void scheduleButtonLayout();
};

}  // namespace ravo
