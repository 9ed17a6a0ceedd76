#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

// Plain pages of the agency's web hosts: a title, text, links and forms, no script needed
// (one page defines the function the app calls after a contact pick).
class Html {
public:
    explicit Html(std::string title);

    Html& heading(std::string_view text);
    Html& paragraph(std::string_view text);
    Html& link(std::string_view href, std::string_view text);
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
