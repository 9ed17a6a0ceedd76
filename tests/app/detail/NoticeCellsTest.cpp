// The notices' HTML as coloured text.
#include <gtest/gtest.h>

#include <string>

#include "detail/RVFTXZContentCell.h"
#include "foundation/ColorHelpers.h"

namespace ravo {
namespace {

std::optional<gfx::Color> colourOf(const gfx::AttributedString& text, const std::string& piece) {
    return text.attributesAt(text.rangeOf(piece).location).foreground;
}

TEST(NoticeTextTest, TheBodysTextIsGreyItsFontTextRedAndDeeperTextDropped) {
    const gfx::Color grey = ColorRGBWithString("#666666");
    // The font's colour attribute is not read; text inside a paragraph's font is dropped.
    const auto text = RVFTXZContentCell::formatToAttributeWithString(
        "<font color=blue size=5>出发前请确认护照。</font>景点可能调整。<p>集合以通知为准。<font>丢弃</font></p>"
        "<br><img src=x.png><table><tr><td>也丢弃</td></tr></table>");
    EXPECT_EQ(text.string(), "出发前请确认护照。景点可能调整。集合以通知为准。");
    EXPECT_EQ(colourOf(text, "出发"), gfx::Color::redColor());
    EXPECT_EQ(colourOf(text, "景点"), grey);
    EXPECT_EQ(colourOf(text, "集合"), grey);

    // Leading text opens an implied paragraph, so a font after it is one level too deep.
    EXPECT_EQ(RVFTXZContentCell::formatToAttributeWithString("甲<font>乙</font>丙").string(), "甲丙");
    for (const auto& nothing : {std::optional<std::string>(), std::optional<std::string>(""),
                                std::optional<std::string>("<br><img src=a.png>")}) {
        EXPECT_EQ(RVFTXZContentCell::formatToAttributeWithString(nothing).string(), "");
    }
}

}  // namespace
}  // namespace ravo
