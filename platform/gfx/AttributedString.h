#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/Color.h"
#include "gfx/Geometry.h"
#include "gfx/TextStyle.h"

namespace gfx {

class Image;

// Attributes of one run. Unset attributes fall back to the holder's defaults
// (the label's font and colour).
struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> foreground;
    std::optional<Color> background;
    std::optional<TextAlignment> alignment;
    std::optional<double> lineSpacing;
    bool underline = false;
    bool strikethrough = false;
    // An inline image drawn in place of the run's text (one object-replacement character).
    std::shared_ptr<const Image> attachment;
    Size attachmentSize;
    bool operator==(const TextAttributes&) const = default;
};

// Text with attribute runs. Ranges count UTF-16 code units, as the platform's do. Malformed
// UTF-8 is kept as U+FFFD (one unit a bad byte).
class AttributedString {
public:
    struct Run {
        Range range;
        TextAttributes attributes;
        bool operator==(const Run&) const = default;
    };

    AttributedString() = default;
    explicit AttributedString(std::string text, TextAttributes attributes = {});

    // One object-replacement character (U+FFFC) drawn as `image` in `size` points, its bottom
    // on the baseline.
    static AttributedString withAttachment(std::shared_ptr<const Image> image, Size size);

    const std::string& string() const { return text_; }
    long length() const;  // UTF-16 units

    void append(const AttributedString& other);
    void append(const std::string& text, const TextAttributes& attributes = {});
    // Sets (merges) attributes over a range; out-of-range parts are ignored.
    void addAttributes(Range range, const TextAttributes& attributes);
    void setAttributes(Range range, const TextAttributes& attributes);

    // Attribute runs covering the whole text, in order, adjacent equal runs merged.
    std::vector<Run> runs() const { return runs_; }
    TextAttributes attributesAt(long index) const;

    // First occurrence of `needle` (UTF-16 range); location Range::kNotFound and length 0 when
    // absent or empty.
    Range rangeOf(const std::string& needle) const;

    bool operator==(const AttributedString& o) const;

private:
    void edit(Range range, const std::function<void(TextAttributes&)>& change);
    void splitAt(long index);
    void normalize();

    std::string text_;
    std::vector<Run> runs_;  // cover the text in order, adjacent runs differ
};

}  // namespace gfx
