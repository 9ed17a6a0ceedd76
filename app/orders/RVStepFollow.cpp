/*
 * Builds a row of tagged step views once and afterwards only repaints them. The constructor gives
 * each step its background, icon and white title; `setIndexTag` then finds the steps by tag and
 * swaps the background image alone, so icons and titles stay as built. Tinted backgrounds come
 * from `stepBackground`, which fills a mask image with the wanted colour.
 */
#include "orders/RVStepFollow.h"

#include <cmath>
#include <memory>

#include "foundation/ColorHelpers.h"
#include "foundation/PMDrawImageUtil.h"
#include "gfx/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Screen.h"

namespace ravo {

namespace {

constexpr double kHeight = 23;
constexpr const char* kIcons[] = {"yuding", "zhifu", "chuyou", "dianping"};
constexpr const char* kTitles[] = {"预订", "支付", "出游", "点评"};

// The first step's background has the rounded start; the others the arrow-shaped join.
std::shared_ptr<gfx::Image> stepBackground(int step, const gfx::Color& colour) {
    // File and stretch cap are chosen by the same test on `step`, so the two must change together.
    auto image = gfx::Image::named(step == 0 ? "paystepbg_1.png" : "paystepbg_2.png");
    auto filled = PMDrawImageUtil::drawMask(colour, std::nullopt, image);
    return filled ? filled->stretchable(step == 0 ? 3 : 5, 0) : nullptr;
}

}  // namespace

RVStepFollow::RVStepFollow(const kit::Rect& frame) : kit::View(frame) {
    // On a 375-point screen a step is 93.75 wide and the steps start at 0, 93, 187 and 281.
    // Rounding the starts down makes neighbours overlap by less than a point instead of leaving a
    // gap.
    const double width = kit::Screen::applicationFrame().width() / kSteps;
    for (int step = 0; step < kSteps; ++step) {
        auto stepView =
            std::make_shared<kit::ImageView>(kit::Rect(std::floor(width * step), 0, width, kHeight));
        stepView->setTag(kFirstStepTag + step);
        if (step == 0) {
            stepView->setImage(stepBackground(step, gfx::Color::redColor()));
        } else if (auto plain = gfx::Image::named("paystepbg_2.png")) {
            stepView->setImage(plain->stretchable(5, 0));
        }
        auto icon = std::make_shared<kit::ImageView>(kit::Rect(10, 1, 20, 20));
        icon->setImage(gfx::Image::named(kIcons[step]));
        stepView->addSubview(icon);
        auto title = std::make_shared<kit::Label>(kit::Rect(30, 0, width - 40, kHeight));
        title->setText(kTitles[step]);
        title->setTextAlignment(gfx::TextAlignment::Center);
        title->setFont(gfx::Font::systemFont(14));
        title->setTextColor(gfx::Color::whiteColor());
        title->setBackgroundColor(gfx::Color::clear());
        stepView->addSubview(title);
        addSubview(stepView);
    }
}

void RVStepFollow::setIndexTag(std::uint64_t index) {
    for (int step = 0; step < kSteps; ++step) {
        auto stepView = std::dynamic_pointer_cast<kit::ImageView>(viewWithTag(kFirstStepTag + step));
        if (!stepView) continue;
        // `index` is unsigned, so 0 is ruled out before the subtraction. Index 3 gives 2, which
        // turns "出游" orange.
        const bool current = index >= 1 && index - 1 == static_cast<std::uint64_t>(step);
        stepView->setImage(stepBackground(step, ColorRGBWithString(current ? "#ff9900" : "#3ba5cc")));
    }
}

}  // namespace ravo
