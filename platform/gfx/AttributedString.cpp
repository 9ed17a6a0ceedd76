/*
 * Keeps UTF-8 text beside a list of attribute runs counted in UTF-16 units. Appending adds runs at
 * the end; an attribute change splits runs at the edges of its range and alters those inside. Both
 * finish by merging equal neighbours. The length is read from the last run, so text and runs must
 * change together.
 */
#include "gfx/AttributedString.h"

#include <algorithm>
#include <climits>

#include "gfx/TextIndex.h"

namespace gfx {

namespace {

// Unset attributes leave the target's value alone. Underline and strikethrough can therefore be
// switched on here but not off; that takes setAttributes.
void merge(TextAttributes& into, const TextAttributes& from) {
    if (from.font) into.font = from.font;
    if (from.foreground) into.foreground = from.foreground;
    if (from.background) into.background = from.background;
    if (from.alignment) into.alignment = from.alignment;
    if (from.lineSpacing) into.lineSpacing = from.lineSpacing;
    if (from.underline) into.underline = true;
    if (from.strikethrough) into.strikethrough = true;
    // The size has no unset state of its own, so it is copied only along with its image.
    if (from.attachment) {
        into.attachment = from.attachment;
        into.attachmentSize = from.attachmentSize;
    }
}

// End of a range, saturated instead of overflowing.
long end(const Range& r) {
    long e;
    if (__builtin_add_overflow(r.location, r.length, &e)) return r.length > 0 ? LONG_MAX : LONG_MIN;
    return e;
}

}  // namespace

AttributedString::AttributedString(std::string text, TextAttributes attributes) {
    append(text, attributes);
}

AttributedString AttributedString::withAttachment(std::shared_ptr<const Image> image, Size size) {
    TextAttributes attributes;
    attributes.attachment = std::move(image);
    attributes.attachmentSize = size;
    return AttributedString("\xEF\xBF\xBC", attributes);
}

long AttributedString::length() const {
    return runs_.empty() ? 0 : end(runs_.back().range);
}

void AttributedString::append(const AttributedString& other) {
    // Taken before the loop, because each run pushed there changes length().
    long offset = length();
    text_ += other.text_;
    for (Run run : other.runs_) {
        run.range.location += offset;
        runs_.push_back(std::move(run));
    }
    normalize();
}

void AttributedString::append(const std::string& text, const TextAttributes& attributes) {
    std::string valid = detail::validUtf8(text);
    long units = detail::utf16Length(valid);
    // Empty text is dropped with its attributes, so no run of zero length is stored.
    if (units == 0) return;
    runs_.push_back({{length(), units}, attributes});
    text_ += valid;
    normalize();
}

void AttributedString::addAttributes(Range range, const TextAttributes& attributes) {
    edit(range, [&](TextAttributes& a) { merge(a, attributes); });
}

void AttributedString::setAttributes(Range range, const TextAttributes& attributes) {
    edit(range, [&](TextAttributes& a) { a = attributes; });
}

// Clamps the range to the text first: location -2 with length 5 covers units 0 to 2. A zero or
// negative length changes nothing.
void AttributedString::edit(Range range, const std::function<void(TextAttributes&)>& change) {
    long from = std::max(0L, range.location);
    long to = std::min(length(), range.length > 0 ? end(range) : from);
    if (from >= to) return;
    splitAt(from);
    splitAt(to);
    for (Run& run : runs_) {
        // After the two splits no run crosses an edge of the range, so each lies wholly inside or
        // outside it.
        if (run.range.location >= from && end(run.range) <= to) change(run.attributes);
    }
    normalize();
}

// Splitting {0, 10} at 4 gives {0, 4} and {4, 6} with equal attributes. An index on a run's edge
// or outside the text changes nothing.
void AttributedString::splitAt(long index) {
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        Run& run = runs_[i];
        if (index > run.range.location && index < end(run.range)) {
            // The tail is built first, since shortening the run moves its end. The insertion may
            // invalidate the reference, so the run is not touched after it.
            Run tail{{index, end(run.range) - index}, run.attributes};
            run.range.length = index - run.range.location;
            runs_.insert(runs_.begin() + static_cast<long>(i) + 1, std::move(tail));
            return;
        }
    }
}

// Adding the lengths is enough because runs follow each other without gaps.
void AttributedString::normalize() {
    std::vector<Run> merged;
    for (Run& run : runs_) {
        if (!merged.empty() && merged.back().attributes == run.attributes) {
            merged.back().range.length += run.range.length;
        } else {
            merged.push_back(std::move(run));
        }
    }
    runs_ = std::move(merged);
}

TextAttributes AttributedString::attributesAt(long index) const {
    for (const Run& run : runs_) {
        if (index >= run.range.location && index < end(run.range)) return run.attributes;
    }
    return {};
}

Range AttributedString::rangeOf(const std::string& needle) const {
    if (needle.empty()) return {Range::kNotFound, 0};
    std::string valid = detail::validUtf8(needle);
    // The search counts bytes, so the hit is converted: in "é!" the "!" is at byte 2 but at unit
    // 1.
    auto at = text_.find(valid);
    if (at == std::string::npos) return {Range::kNotFound, 0};
    return {detail::utf16Index(text_, at), detail::utf16Length(valid)};
}

// Comparing runs directly works because merging leaves one form for the same text and attributes,
// however they were put together.
bool AttributedString::operator==(const AttributedString& o) const {
    return text_ == o.text_ && runs_ == o.runs_;
}

}  // namespace gfx
