// The HTML query: parsing from memory, XPath, walking nodes; nothing is read from the network.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/HtmlDocument.h"
#include "support/http/PageServer.h"

namespace {

// Reduces nodes to their names in the given order, so one comparison checks both the kind and the
// sequence of children.
std::vector<std::string> names(const std::vector<kit::HtmlNode>& nodes) {
    std::vector<std::string> out;
    for (const auto& node : nodes) out.push_back(node.name());
    return out;
}

TEST(HtmlDocumentTest, QueriesTheBodyAndWalksItsChildren) {
    // Malformed markup is accepted: an unclosed <p> and a stray </i>.
    auto document = kit::HtmlDocument::parse(
        "<html><body>A<font color=blue>B<b>C</b></font></i><p>D<span>E</span>");
    ASSERT_TRUE(document);
    const auto bodies = document->query("//body");
    ASSERT_EQ(bodies.size(), 1u);
    const auto children = bodies.front().children();
    // Loose text counts as a child of its own and goes by the name "text".
    EXPECT_EQ(names(children), (std::vector<std::string>{"text", "font", "p"}));
    EXPECT_TRUE(children[0].isText());
    EXPECT_FALSE(children[1].isText());
    EXPECT_EQ(children[0].content(), "A");
    // The content of an element joins the text of all its descendants: "B" from the font itself
    // and "C" from the nested b.
    EXPECT_EQ(children[1].content(), "BC");
    EXPECT_EQ(names(children[1].children()), (std::vector<std::string>{"text", "b"}));

    EXPECT_TRUE(document->query("//table").empty());
    EXPECT_TRUE(document->query("count(//p)").empty());  // not a node set
    EXPECT_TRUE(document->query("//[").empty());         // no expression at all
}

TEST(HtmlDocumentTest, NodesKeepTheirDocumentAlive) {
    std::vector<kit::HtmlNode> texts;
    {
        auto document = kit::HtmlDocument::parse("<body><p>一</p><p>二</p></body>");
        ASSERT_TRUE(document);
        // Keeps the text node inside each p rather than the p, so what outlives the block is a
        // node two steps away from the query's document.
        for (const auto& p : document->query("//p")) texts.push_back(p.children().front());
    }
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].content(), "二");
}

TEST(HtmlDocumentTest, ExternalEntitiesAndDocumentTypesAreNeverFetched) {
    ravo::test::PageServer server;
    server.page("/entity", "外部");
    server.page("/dtd", "<!ENTITY x \"外部\">");
    // The document type names an outside subset at /dtd, and its inner part declares the entity e
    // at /entity, so parsing has two separate reasons to fetch.
    const std::string html = "<!DOCTYPE html SYSTEM \"" + server.address("/dtd") +
                             "\" [<!ENTITY e SYSTEM \"" + server.address("/entity") +
                             "\">]><html><body>甲&e;乙</body></html>";
    auto document = kit::HtmlDocument::parse(html);
    ASSERT_TRUE(document);
    const auto bodies = document->query("//body");
    ASSERT_EQ(bodies.size(), 1u);
    // The entity is used between two characters of the body, so a fetched answer would show up
    // here; the request counts below also catch a fetch whose text was dropped.
    EXPECT_EQ(bodies.front().content().find("外部"), std::string::npos);
    EXPECT_EQ(server.requestCount("/dtd"), 0u);
    EXPECT_EQ(server.requestCount("/entity"), 0u);
}

}  // namespace
