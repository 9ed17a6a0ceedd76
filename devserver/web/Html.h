#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

// Pages of the agency's mobile web hosts: a viewport for phones, the agency's style sheet, a
// title bar, text, links, script buttons and forms (some pages check their form in script, one
// defines the function the app calls after a contact pick).
class Html {
public:
    explicit Html(std::string title);

    Html& heading(std::string_view text);
    Html& paragraph(std::string_view text);
    Html& link(std::string_view href, std::string_view text);
    // A button whose script goes to `href`, as the agency's pages reach the app's markers too.
    Html& scriptButton(std::string_view href, std::string_view text);
    // A POST form with hidden and visible text fields and one submit button.
    struct Field {
        std::string name;
        std::string label;  // empty: a hidden field
        std::string value;
    };
    Html& form(std::string_view action, const std::vector<Field>& fields, std::string_view submit);
    Html& script(std::string_view code);
    Html& style(std::string_view css);
    // Markup from a trusted source (the fixtures' own HTML texts).
    Html& raw(std::string_view markup);

    std::string text() const;

    static std::string escape(std::string_view text);

private:
    std::string title_;
    std::string body_;
    std::string head_;
};

}  // namespace devserver
