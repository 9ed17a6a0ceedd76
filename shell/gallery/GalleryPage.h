#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/ViewController.h"

namespace kit {
class Button;
class Label;
class ScrollView;
class View;
}  // namespace kit

namespace ravo::shell {

// A page of the kit gallery: a titled screen below the navigation bar whose views stand one
// under the other in a scroll view, with a caption above each group.
class GalleryPage : public kit::ViewController {
public:
    explicit GalleryPage(const std::string& title);

    void viewDidLoad() override;

    // The fixture's name for its scene picture `number` (1 to 16): "scene01.png", "scene10.png".
    static std::string scenePictureName(int number);

protected:
    // Builds the page's views with the helpers below (called once, from viewDidLoad).
    virtual void build() = 0;

    // Places `view` below the previous one, `height` high, across the page less its margins.
    void append(const std::shared_ptr<kit::View>& view, double height);
    std::shared_ptr<kit::Label> appendCaption(const std::string& text);
    // A wide rounded button in the house blue.
    std::shared_ptr<kit::Button> appendButton(const std::string& title, std::function<void()> action);

    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scroll_; }
    double contentWidth() const;

    static constexpr double kMargin = 16;

private:
    std::shared_ptr<kit::ScrollView> scroll_;
    double bottom_ = kMargin;
};

}  // namespace ravo::shell
