#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/Request.h"
#include "net/URL.h"

namespace kit {

struct WebLink {
    // None when the reference forms no absolute address (a relative one on a page without base).
    std::optional<net::URL> url;
    std::string text;
};

struct WebFormField {
    std::string name;
    std::string value;
    bool visible = false;  // shown as an editable field
};

// A submit button of a form; its name and value go with the submission when it has a name.
struct WebFormButton {
    std::string name;
    std::string value;
    std::string title;
};

struct WebForm {
    std::optional<net::URL> action;
    std::string method = "GET";  // "GET" or "POST"
    std::vector<WebFormField> fields;
    std::vector<WebFormButton> buttons;

    // The request that submits the form with one value per field (in field order) and the
    // pressed button, if any: a GET to the action with the pairs as its query, or a POST of
    // the pairs form-encoded. None when the action is no address.
    std::optional<net::Request> submission(const std::vector<std::string>& values,
                                           const WebFormButton* pressed) const;
};

// One piece of a page's body as the web view shows it, top to bottom.
struct WebBlock {
    enum class Kind { Text, Link, Field, Button };
    Kind kind = Kind::Text;
    std::string text;  // Text: the lines ("\n" between them)
    bool bold = false;
    double scale = 1;       // of the page's font size (headings are larger)
    std::size_t index = 0;  // Link: into links(); Field / Button: into the form's fields / buttons
    std::size_t form = 0;   // Field / Button
};

// A page parsed with libxml2's HTML parser (no network access, no entity loading): its title,
// text, links and forms, and the two style values its layout uses. There is no script engine.
//
// Text follows the HTML whitespace rules: runs of white space are one blank, line breaks come
// from <br> ("</br>" counts as one too) and from the edges of block elements. Decision: a link,
// a field and a button are blocks of their own, so inline links break the text around them.
class WebDocument {
public:
    static constexpr double kDefaultFontSize = 16;
    static constexpr double kDefaultMargin = 8;

    WebDocument() = default;

    // `base` resolves relative references (none: only absolute ones lead anywhere); `charset` is
    // the reply's (empty means UTF-8).
    static WebDocument parse(std::string_view html, const std::optional<net::URL>& base,
                             const std::string& charset = {});

    const std::string& title() const { return title_; }
    // The visible text, one line per text line or block.
    std::string text() const;
    const std::vector<WebBlock>& blocks() const { return blocks_; }
    const std::vector<WebLink>& links() const { return links_; }
    const std::vector<WebForm>& forms() const { return forms_; }

    // From the body's style ("font-size: 12.000000" with or without "px" or "pt"; "margin" with one
    // to four lengths), set in a <style> rule for "body" or in the body's style attribute.
    double fontSize() const { return fontSize_; }
    // Top, right, bottom and left margins of the body.
    struct Margins {
        double top = kDefaultMargin, right = kDefaultMargin, bottom = kDefaultMargin, left = kDefaultMargin;
    };
    const Margins& margins() const { return margins_; }

private:
    friend class WebDocumentBuilder;

    std::string title_;
    std::vector<WebBlock> blocks_;
    std::vector<WebLink> links_;
    std::vector<WebForm> forms_;
    double fontSize_ = kDefaultFontSize;
    Margins margins_;
};

}  // namespace kit
