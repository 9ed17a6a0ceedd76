#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace kit {

class HtmlDocument;

// One node of a parsed HTML document; it keeps its document alive.
class HtmlNode {
public:
    // The element's tag name, "text" for a text node.
    std::string name() const;
    bool isText() const;
    // The text of the node and everything inside it.
    std::string content() const;
    std::vector<HtmlNode> children() const;

private:
    friend class HtmlDocument;
    HtmlNode(std::shared_ptr<_xmlDoc> document, _xmlNode* node) : document_(std::move(document)), node_(node) {}

    std::shared_ptr<_xmlDoc> document_;
    _xmlNode* node_;
};

// HTML text (UTF-8) parsed with libxml2's lenient HTML parser from memory, with no network
// access and no entities loaded, and queried with XPath. The document is freed with the last
// document or node that holds it.
class HtmlDocument {
public:
    // None when the text forms no document.
    static std::optional<HtmlDocument> parse(std::string_view utf8);

    // The nodes an XPath expression selects, in document order; none for an expression that
    // does not evaluate to nodes.
    std::vector<HtmlNode> query(const std::string& xpath) const;

private:
    explicit HtmlDocument(std::shared_ptr<_xmlDoc> document) : document_(std::move(document)) {}

    std::shared_ptr<_xmlDoc> document_;
};

}  // namespace kit
