#pragma once

#include <optional>

#include "gfx/Color.h"
#include "kit/Control.h"

namespace kit {

// A row of dots, one per page, centred in the bounds; the current page's dot in its own colour.
// A tap left of the current dot goes one page back, right of it one page on, and sends
// ValueChanged when the page changed; setting the page by code sends nothing. The current page
// stays within the pages (0 without pages).
class PageControl : public Control {
public:
    explicit PageControl(const Rect& frame = Rect());

    int numberOfPages() const { return pages_; }
    void setNumberOfPages(int pages);
    int currentPage() const { return current_; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides);
    // White, a fifth opaque, until set.
    gfx::Color pageIndicatorTintColor() const { return dotColor_.value_or(gfx::Color::white(1, 0.2)); }
    void setPageIndicatorTintColor(const std::optional<gfx::Color>& color);
    // White until set.
    gfx::Color currentPageIndicatorTintColor() const {
        return currentDotColor_.value_or(gfx::Color::whiteColor());
    }
    void setCurrentPageIndicatorTintColor(const std::optional<gfx::Color>& color);

    // The size the dots of `pages` pages take.
    static Size sizeForNumberOfPages(int pages);
    // Where the dot of a page lies in the bounds.
    Rect rectForDot(int page) const;

    Size sizeThatFits(Size size) const override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void drawOwnContent(gfx::Canvas& canvas) const override;

    static constexpr double kDotDiameter = 7;
    static constexpr double kDotSpacing = 9;
    static constexpr double kHeight = 37;

private:
    int pages_ = 0;
    int current_ = 0;
    bool hidesForSinglePage_ = false;
    std::optional<gfx::Color> dotColor_;
    std::optional<gfx::Color> currentDotColor_;
};

}  // namespace kit
