/*
 * Builds a libxml2 tree from text, selects nodes with XPath and reads names, text and children
 * from the tree on demand. Each HtmlNode made here gets the shared document pointer along with its
 * raw node pointer, so nodes stay usable after the HtmlDocument that produced them is gone.
 */
#include "kit/HtmlDocument.h"

#include <libxml/xpath.h>

#include "kit/detail/HtmlParse.h"

namespace kit {

namespace {

struct XPathContextFree {
    void operator()(xmlXPathContext* context) const { xmlXPathFreeContext(context); }
};
struct XPathObjectFree {
    void operator()(xmlXPathObject* object) const { xmlXPathFreeObject(object); }
};

}  // namespace

std::string HtmlNode::name() const {
    return node_->name ? reinterpret_cast<const char*>(node_->name) : std::string();
}

bool HtmlNode::isText() const {
    return node_->type == XML_TEXT_NODE;
}

std::string HtmlNode::content() const {
    xmlChar* value = xmlNodeGetContent(node_);
    // xmlNodeGetContent returns an allocated copy or null; the copy belongs to the caller and goes
    // back through xmlFree.
    if (!value) return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

std::vector<HtmlNode> HtmlNode::children() const {
    std::vector<HtmlNode> nodes;
    for (xmlNode* child = node_->children; child; child = child->next) nodes.push_back(HtmlNode(document_, child));
    return nodes;
}

std::optional<HtmlDocument> HtmlDocument::parse(std::string_view utf8) {
    detail::HtmlDocPtr parsed = detail::parseHtml(utf8, "UTF-8");
    if (!parsed) return std::nullopt;
    // The deleter must be passed on, since a shared_ptr would otherwise use plain delete on a
    // libxml2 tree.
    return HtmlDocument(std::shared_ptr<xmlDoc>(parsed.release(), detail::HtmlDocFree()));
}

std::vector<HtmlNode> HtmlDocument::query(const std::string& xpath) const {
    std::vector<HtmlNode> nodes;
    std::unique_ptr<xmlXPathContext, XPathContextFree> context(xmlXPathNewContext(document_.get()));
    if (!context) return nodes;
    std::unique_ptr<xmlXPathObject, XPathObjectFree> result(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath.c_str()), context.get()));
    // An expression such as count(//a) evaluates to a number and a malformed one to null; both
    // give an empty list.
    if (!result || result->type != XPATH_NODESET || !result->nodesetval) return nodes;
    const xmlNodeSet& set = *result->nodesetval;
    for (int i = 0; i < set.nodeNr; ++i) nodes.push_back(HtmlNode(document_, set.nodeTab[i]));
    return nodes;
}

}  // namespace kit
