#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/View.h"

namespace kit {

class TextField;
class WebDocument;

// A parsed page as views, inside a web view's scroll view: its text as labels, its links as
// buttons in the link colour, its visible form fields as editable text fields and its submit
// buttons as bordered buttons, one under the other within the body's margins, all in the page's
// font size (headings larger and bold).
//
// Height model (the scroll view's content height and the page's scroll height): the body's top
// and bottom margins plus the blocks; a text block is as high as gfx::TextLayout measures its
// lines at the body's width, rounded up to a whole point; a link is one line with 4 points above
// and below, a field or a button one line with 6 points inside and 4 points above and below.
class WebContentView : public View {
public:
    struct Actions {
        std::function<void(std::size_t link)> openLink;
        std::function<void(std::size_t form, std::size_t button)> pressButton;
    };

    WebContentView(std::shared_ptr<const WebDocument> document, Actions actions);

    // Places the blocks for a page `width` points wide, sizes the view and returns its height.
    double layOutForWidth(double width);
    // A form's values in field order, as shown now (what a person typed included).
    std::vector<std::string> formValues(std::size_t form) const;

private:
    std::shared_ptr<const WebDocument> document_;
    std::vector<std::shared_ptr<View>> blockViews_;
    // The visible field of each form field, by form then field (none for hidden fields).
    std::vector<std::vector<std::shared_ptr<TextField>>> fields_;
};

}  // namespace kit
