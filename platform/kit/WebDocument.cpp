/*
 * Turns HTML into a flat list of blocks with its links, forms, title and body style, and builds
 * the request that a form sends. WebDocument::parse mends the markup, has it parsed into a libxml2
 * tree and lets WebDocumentBuilder walk that tree. The builder collects running text in line_, and
 * flush closes it into a text block before anything that must stand apart. Blocks point to links,
 * fields and buttons by index, so those lists may grow but must not be reordered. Once the walk is
 * over, text and submission work from the stored data alone.
 */
#include "kit/WebDocument.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>

#include "kit/detail/HtmlParse.h"
#include "kit/detail/WebBodyStyle.h"
#include "net/PercentEncoding.h"

namespace kit {

namespace {

// ASCII white space only: a no-break space is not matched and survives collapsing.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Works byte by byte; the unsigned char parameter matters because std::tolower is undefined for
// negative values.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// "</br>" is not HTML, but pages write it for a break and browsers honour it; the parser drops it.
std::string withBreaksMended(std::string_view html) {
    std::string out;
    out.reserve(html.size());
    std::size_t at = 0;
    while (at < html.size()) {
        // The bound makes sure the shortest match, the five characters of "</br>", fits. "</BR >"
        // becomes "<br>", while "</broken>" fails at the "o" and is copied as it is.
        if (html[at] == '<' && at + 4 < html.size() && html[at + 1] == '/' &&
            std::tolower(static_cast<unsigned char>(html[at + 2])) == 'b' &&
            std::tolower(static_cast<unsigned char>(html[at + 3])) == 'r') {
            auto end = at + 4;
            while (end < html.size() && isSpace(html[end])) ++end;
            if (end < html.size() && html[end] == '>') {
                out += "<br>";
                at = end + 1;
                continue;
            }
        }
        out += html[at++];
    }
    return out;
}

// A missing attribute and an empty one both give an empty string; hasAttribute tells them apart.
// libxml2 hands over an allocated copy, which has to be freed here.
std::string attribute(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

bool hasAttribute(xmlNode* node, const char* name) {
    return xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

// Includes the text of all descendants, so "<b>a</b>c" inside the node gives "ac".
std::string content(xmlNode* node) {
    xmlChar* value = xmlNodeGetContent(node);
    if (!value) return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

// White space runs as one blank, none at the ends.
std::string collapsed(std::string_view text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (isSpace(c)) {
            space = true;
            continue;
        }
        // The blank is written only once another character follows, which drops white space at the
        // end: " a \n b " becomes "a b".
        if (space && !out.empty()) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// Elements that end the running text both where they open and where they close. Headings, forms
// and links are absent because the builder flushes for them separately.
const std::set<std::string>& blockElements() {
    static const std::set<std::string> names = {
        "address", "article",  "aside",  "blockquote", "body",    "center", "dd",     "div", "dl",
        "dt",      "fieldset", "figure", "footer",     "header",  "hr",     "legend", "li",  "main",
        "nav",     "ol",       "p",      "pre",        "section", "table",  "tr",     "ul"};
    return names;
}

// Nothing below these elements is walked, so script source or fallback text never shows up as page
// text.
const std::set<std::string>& skippedElements() {
    static const std::set<std::string> names = {"audio",  "canvas",   "embed",    "iframe",
                                                "img",    "noscript", "object",   "option",
                                                "script", "svg",      "template", "video"};
    return names;
}

// Font scale of a heading element, none for other elements.
std::optional<double> headingScale(const std::string& name) {
    // The h4 scale of 1.0 still counts as a heading, so its text is bold at the normal size. Names
    // must already be in lower case.
    static const std::pair<const char*, double> scales[] = {{"h1", 2.0}, {"h2", 1.5},  {"h3", 1.17},
                                                            {"h4", 1.0}, {"h5", 0.83}, {"h6", 0.67}};
    for (const auto& [heading, scale] : scales) {
        if (name == heading) return scale;
    }
    return std::nullopt;
}

std::string formEncoded(const std::string& text) {
    return net::addingPercentEscapes(text, net::kReservedCharacters);
}

}  // namespace

// Walks the parsed tree once, in document order, without recursion (pages may nest deeply).
class WebDocumentBuilder {
public:
    WebDocumentBuilder(WebDocument& document, const std::optional<net::URL>& base)
        : doc_(document), base_(base) {}

    // Goes down while enter allows it, otherwise leaves the node and moves to its next sibling,
    // climbing until one is found. Every entered node is left exactly once, even when its children
    // were skipped. For "<p>a<b>c</b></p>" the order is enter p, a; leave a; enter b, c; leave c,
    // b, p.
    void build(xmlNode* root) {
        xmlNode* node = root;
        while (node) {
            if (enter(node) && node->children) {
                node = node->children;
                continue;
            }
            while (node) {
                leave(node);
                if (node == root) {
                    node = nullptr;
                } else if (node->next) {
                    node = node->next;
                    break;
                } else {
                    node = node->parent;
                }
            }
        }
        // Text after the last block element is still waiting in line_. The style is read only now
        // because a style sheet may come anywhere in the tree.
        flush();
        doc_.fontSize_ = style_.fontSize;
        doc_.margins_ = {style_.marginTop, style_.marginRight, style_.marginBottom, style_.marginLeft};
    }

private:
    // The look of running text; the top of styles_ applies when flush makes a block.
    struct TextStyle {
        bool bold = false;
        double scale = 1;
    };

    // Whether to walk the element's children.
    bool enter(xmlNode* node) {
        // Null content is replaced by an empty string, since a string_view cannot be built from a
        // null pointer.
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            addText(reinterpret_cast<const char*>(node->content ? node->content : BAD_CAST ""));
            return false;
        }
        if (node->type != XML_ELEMENT_NODE) return false;
        const std::string name = lower(reinterpret_cast<const char*>(node->name));
        if (name == "title") {
            // The first title with any text wins; later ones are ignored.
            if (doc_.title_.empty()) doc_.title_ = collapsed(content(node));
            return false;
        }
        if (name == "style") {
            style_.applyStyleSheet(content(node));
            return false;
        }
        if (skippedElements().count(name)) return false;
        if (name == "br") {
            lineBreak();
            return false;
        }
        if (name == "body") style_.applyDeclarations(attribute(node, "style"));
        // An anchor inside an open link, or one without href, is treated as ordinary inline text.
        // As links never nest, links_.back() stays the open link until closeLink fills in its
        // text.
        if (name == "a" && !linkNode_ && hasAttribute(node, "href")) {
            flush();
            linkNode_ = node;
            doc_.links_.push_back({resolve(attribute(node, "href")), {}});
            return true;
        }
        if (const auto scale = headingScale(name)) {
            // Text before the heading must become a block first, or it would take the heading's
            // style. A nested heading replaces the outer scale and does not multiply it.
            flush();
            styles_.push_back({true, *scale});
            return true;
        }
        if (name == "form") {
            flush();
            WebForm form;
            form.action = resolve(attribute(node, "action"));
            // Only "post", in any letter case, selects POST; a missing or unknown method means
            // GET.
            form.method = lower(attribute(node, "method")) == "post" ? "POST" : "GET";
            doc_.forms_.push_back(std::move(form));
            // The index is kept instead of a pointer because forms_ may reallocate as further
            // forms are added.
            openForms_.push_back({node, doc_.forms_.size() - 1});
            return true;
        }
        if (name == "input" || name == "textarea" || name == "select" || name == "button") {
            // The children are not walked, so a textarea's content or a button's caption does not
            // appear a second time as page text.
            addControl(node, name);
            return false;
        }
        if (blockElements().count(name)) flush();
        return true;
    }

    void leave(xmlNode* node) {
        if (node->type != XML_ELEMENT_NODE) return;
        const std::string name = lower(reinterpret_cast<const char*>(node->name));
        if (node == linkNode_) {
            closeLink();
        } else if (headingScale(name) && styles_.size() > 1) {
            // The flush comes before the pop, as the heading's text still needs the heading's
            // style. The size check keeps the base style on the stack.
            flush();
            styles_.pop_back();
        } else if (!openForms_.empty() && openForms_.back().first == node) {
            flush();
            openForms_.pop_back();
        } else if (blockElements().count(name)) {
            flush();
        }
    }

    // A control belongs to the innermost open form; outside any form it leaves neither a field nor
    // a block.
    void addControl(xmlNode* node, const std::string& name) {
        if (openForms_.empty()) return;
        const std::size_t formIndex = openForms_.back().second;
        WebForm& form = doc_.forms_[formIndex];
        const std::string fieldName = attribute(node, "name");
        if (name == "textarea") {
            addField(form, formIndex, {fieldName, content(node), true});
            return;
        }
        if (name == "select") {
            // The chosen option is sent with the form but gets no block, so it has no view on the
            // page.
            form.fields.push_back({fieldName, selectedOption(node), false});
            return;
        }
        const std::string type = lower(attribute(node, "type"));
        if (name == "button") {
            // A button element without a type counts as a submit button; other types are dropped.
            if (type.empty() || type == "submit") {
                addButton(form, formIndex, {fieldName, attribute(node, "value"), collapsed(content(node))});
            }
            return;
        }
        const std::string value = attribute(node, "value");
        if (type == "hidden") {
            form.fields.push_back({fieldName, value, false});
        } else if (type == "checkbox" || type == "radio") {
            // An unchecked box adds no field at all, so its name is absent from the request. A
            // checked one without a value sends "on".
            if (hasAttribute(node, "checked"))
                form.fields.push_back({fieldName, value.empty() ? "on" : value, false});
        } else if (type == "submit") {
            // The default caption affects only the title; the value sent stays empty.
            addButton(form, formIndex, {fieldName, value, value.empty() ? "提交" : value});
        } else if (type != "image" && type != "reset" && type != "button" && type != "file") {
            // Catches inputs with no type and types not named above, such as "email", as plain
            // text fields.
            addField(form, formIndex, {fieldName, value, true});
        }
    }

    // Takes the first option marked selected, else the first option, else an empty string. Only
    // direct children of the select are looked at.
    static std::string selectedOption(xmlNode* select) {
        xmlNode* chosen = nullptr;
        for (xmlNode* child = select->children; child; child = child->next) {
            if (child->type != XML_ELEMENT_NODE ||
                lower(reinterpret_cast<const char*>(child->name)) != "option") {
                continue;
            }
            if (!chosen || hasAttribute(child, "selected")) chosen = child;
            if (hasAttribute(child, "selected")) break;
        }
        if (!chosen) return {};
        // A value attribute wins even when it is empty; the option's text is used only when there
        // is none.
        return hasAttribute(chosen, "value") ? attribute(chosen, "value") : collapsed(content(chosen));
    }

    void addField(WebForm& form, std::size_t formIndex, WebFormField field) {
        // Puts the text before the field ahead of it in the block list. The field is stored next,
        // so its index is the new size minus one.
        flush();
        form.fields.push_back(std::move(field));
        doc_.blocks_.push_back({WebBlock::Kind::Field, {}, false, 1, form.fields.size() - 1, formIndex});
    }

    void addButton(WebForm& form, std::size_t formIndex, WebFormButton button) {
        flush();
        if (button.title.empty()) button.title = "提交";
        form.buttons.push_back(std::move(button));
        doc_.blocks_.push_back({WebBlock::Kind::Button, {}, false, 1, form.buttons.size() - 1, formIndex});
    }

    // A link without text, such as one around an image, shows its URL. With neither text nor URL
    // it gets no block, but its entry in links_ stays, so indexes of other links hold.
    void closeLink() {
        WebLink& link = doc_.links_.back();
        link.text = collapsed(linkText_);
        if (link.text.empty()) link.text = link.url ? link.url->absoluteString() : std::string();
        if (!link.text.empty()) {
            doc_.blocks_.push_back({WebBlock::Kind::Link, link.text, false, 1, doc_.links_.size() - 1, 0});
        }
        linkNode_ = nullptr;
        linkText_.clear();
    }

    void addText(std::string_view text) {
        // Inside a link line_ stays empty, because opening the link flushed it, so a flush by an
        // inner element adds no block.
        if (linkNode_) {
            linkText_.append(text);
            return;
        }
        for (char c : text) {
            if (isSpace(c)) {
                pendingSpace_ = true;
                continue;
            }
            // The pending blank outlives a text node, so "a <b>b</b>" gives "a b". It is dropped
            // at the start of a block and after a break.
            if (pendingSpace_ && !line_.empty() && line_.back() != '\n') line_ += ' ';
            pendingSpace_ = false;
            line_ += c;
        }
    }

    void lineBreak() {
        if (linkNode_) {
            // A link is a single line, so a break only separates words; closeLink collapses the
            // blanks.
            linkText_ += ' ';
            return;
        }
        line_ += '\n';
        pendingSpace_ = false;
    }

    // Ends the current run of text as a block. A break at its end makes no line of its own
    // (as in browsers), but a lone break is one empty line.
    void flush() {
        pendingSpace_ = false;
        if (line_.empty()) return;
        // "a\n" becomes "a" and "a\n\n" becomes "a\n". A lone "\n" is left empty here and turns
        // into one blank, which keeps a line's height.
        if (line_.back() == '\n') line_.pop_back();
        if (line_.empty()) line_ = " ";
        doc_.blocks_.push_back(
            {WebBlock::Kind::Text, std::move(line_), styles_.back().bold, styles_.back().scale, 0, 0});
        // A moved-from string has an unspecified value, so it is emptied before the next run.
        line_.clear();
    }

    // Without a base only a reference with its own scheme gives a URL; a relative one gives none,
    // and a form with such an action cannot be submitted.
    std::optional<net::URL> resolve(const std::string& reference) const {
        if (base_) return base_->resolve(reference);
        auto url = net::URL::fromString(reference);
        if (!url || url->scheme().empty()) return std::nullopt;
        return url;
    }

    WebDocument& doc_;
    std::optional<net::URL> base_;
    detail::WebBodyStyle style_;
    // The first entry is the style of normal text and is never popped, so back() is always valid.
    std::vector<TextStyle> styles_{TextStyle{}};
    std::vector<std::pair<xmlNode*, std::size_t>> openForms_;
    xmlNode* linkNode_ = nullptr;
    std::string linkText_;
    std::string line_;
    bool pendingSpace_ = false;
};

// An empty charset means UTF-8. Markup that yields no tree or no root gives a document without
// blocks. The tree stays owned by parsed while the builder uses its nodes.
WebDocument WebDocument::parse(std::string_view html, const std::optional<net::URL>& base,
                               const std::string& charset) {
    WebDocument document;
    auto parsed = detail::parseHtml(withBreaksMended(html), charset.empty() ? "UTF-8" : charset);
    if (xmlNode* root = parsed ? xmlDocGetRootElement(parsed.get()) : nullptr) {
        WebDocumentBuilder(document, base).build(root);
    }
    return document;
}

// One line per block with text, button captions included; fields add nothing, and empty pieces
// leave no blank line.
std::string WebDocument::text() const {
    std::string out;
    for (const auto& block : blocks_) {
        std::string piece;
        if (block.kind == WebBlock::Kind::Text || block.kind == WebBlock::Kind::Link) {
            piece = block.text;
        } else if (block.kind == WebBlock::Kind::Button) {
            piece = forms_[block.form].buttons[block.index].title;
        }
        if (piece.empty()) continue;
        if (!out.empty()) out += '\n';
        out += piece;
    }
    return out;
}

// Values are matched to fields by position: a missing one falls back to the field's parsed value
// and extra ones are ignored. No pressed button is allowed, and the form's other buttons are never
// sent.
std::optional<net::Request> WebForm::submission(const std::vector<std::string>& values,
                                                const WebFormButton* pressed) const {
    if (!action) return std::nullopt;
    std::string pairs;
    auto add = [&pairs](const std::string& name, const std::string& value) {
        // A control without a name is left out of the pairs.
        if (name.empty()) return;
        if (!pairs.empty()) pairs += '&';
        pairs += formEncoded(name) + "=" + formEncoded(value);
    };
    for (std::size_t i = 0; i < fields.size(); ++i)
        add(fields[i].name, i < values.size() ? values[i] : fields[i].value);
    if (pressed) add(pressed->name, pressed->value);
    if (method == "POST") {
        net::Request request(*action, "POST");
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        request.body = std::move(pairs);
        return request;
    }
    // The pairs replace the action's own query, and its fragment is dropped: an action ending in
    // "find?a=1#top" with q=x ends in "find?q=x". With no pairs it ends in a bare "?".
    std::string address = action->absoluteString();
    address = address.substr(0, address.find('#'));
    address = address.substr(0, address.find('?'));
    auto url = net::URL::fromString(address + "?" + pairs);
    if (!url) return std::nullopt;
    return net::Request(*url);
}

}  // namespace kit
