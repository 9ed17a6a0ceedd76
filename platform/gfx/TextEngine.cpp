/*
 * Lays out text with Pango and paints it through Cairo, with one engine and one set of caches per
 * thread. Plain text enters at layText, which keeps recent layouts in a list ordered by use with a
 * map into it; attributed text enters at layAttributed and is laid out anew on each call. Both
 * build the layout in newLayout and end in fit, which decides how many lines show, truncates the
 * last one if asked and measures the result. draw then paints those lines. A constraint side that
 * is zero or not finite means no limit on that side.
 */
#include "gfx/TextEngine.h"

#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>

#include "gfx/CairoPaint.h"
#include "gfx/ClosingPunctuation.h"
#include "gfx/Image.h"
#include "gfx/PinnedFont.h"
#include "gfx/TextIndex.h"

namespace gfx::detail {

namespace {

constexpr std::size_t kCacheCapacity = 512;
constexpr double kMinFontSize = 0.1;
constexpr double kMaxFontSize = 4096;

// Pango calls this with the current point on the baseline at the left of the shape. The rect is
// the box set in layAttributed, whose y is negative, so the image stands on the baseline.
// attr->data is the borrowed Image; when Pango asks for a path there is nothing to add.
void renderAttachment(cairo_t* cr, PangoAttrShape* attr, gboolean doPath, gpointer) {
    if (doPath || !attr->data || !cairo_has_current_point(cr)) return;
    double x = 0, y = 0;
    cairo_get_current_point(cr, &x, &y);
    const PangoRectangle& r = attr->logical_rect;
    Rect rect(x + r.x / double(PANGO_SCALE), y + r.y / double(PANGO_SCALE), r.width / double(PANGO_SCALE),
              r.height / double(PANGO_SCALE));
    paintImage(cr, *static_cast<const Image*>(attr->data), rect, 1.0);
}

// The clamp comes before the cast, so large sizes stay within int and negative ones become 0. With
// 1024 units to a point, 1.5 points give 1536.
int pangoUnits(double points) {
    double units = std::round(points * PANGO_SCALE);
    return static_cast<int>(std::clamp(units, 0.0, 1e9));
}

double points(int units) {
    return units / double(PANGO_SCALE);
}

// The style's line spacing, made usable (NaN would also break the cache's key equality).
double extraSpacing(const TextStyle& style) {
    return std::isfinite(style.lineSpacing) ? std::clamp(style.lineSpacing, 0.0, 1e6) : 0;
}

bool truncates(LineBreakMode mode) {
    return mode == LineBreakMode::TruncateHead || mode == LineBreakMode::TruncateMiddle ||
           mode == LineBreakMode::TruncateTail;
}

PangoEllipsizeMode ellipsizeMode(LineBreakMode mode) {
    switch (mode) {
        case LineBreakMode::TruncateHead:
            return PANGO_ELLIPSIZE_START;
        case LineBreakMode::TruncateMiddle:
            return PANGO_ELLIPSIZE_MIDDLE;
        case LineBreakMode::TruncateTail:
            return PANGO_ELLIPSIZE_END;
        default:
            return PANGO_ELLIPSIZE_NONE;
    }
}

guint16 channel(double v) {
    return static_cast<guint16>(std::lround(std::clamp(v, 0.0, 1.0) * 65535));
}

// Offsets are in bytes, the end not included. The list takes ownership of attr, so callers must
// not free it.
void insert(PangoAttrList* list, PangoAttribute* attr, std::size_t start, std::size_t end) {
    attr->start_index = static_cast<guint>(start);
    attr->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attr);
}

// Character wrapping breaks at any character; Pango's own rules, which keep such punctuation
// with the character before it, apply only between words. Glue the two together.
void keepClosingPunctuationOffLineStarts(PangoAttrList* list, const std::string& text) {
    // Stepping by g_utf8_next_char relies on valid UTF-8; both callers of newLayout see to that.
    const char* begin = text.data();
    const char* end = begin + text.size();
    const char* previous = nullptr;
    for (const char* p = begin; p < end; p = g_utf8_next_char(p)) {
        // The range covers both characters: in "ab," the comma at byte 2 forbids breaks over bytes
        // 1 to 3. Several marks in a row chain together, as each is tied to the one before. A mark
        // that opens the text has nothing to hold on to.
        if (previous && closesLine(static_cast<char32_t>(g_utf8_get_char(p))))
            insert(list, pango_attr_allow_breaks_new(FALSE), static_cast<std::size_t>(previous - begin),
                   static_cast<std::size_t>(g_utf8_next_char(p) - begin));
        previous = p;
    }
}

void addColor(PangoAttrList* list, const Color& c, bool background, std::size_t start, std::size_t end) {
    guint16 r = channel(c.red()), g = channel(c.green()), b = channel(c.blue());
    insert(list, background ? pango_attr_background_new(r, g, b) : pango_attr_foreground_new(r, g, b), start,
           end);
    // Pango colours carry no alpha, so a translucent one needs a second attribute over the same
    // range.
    if (c.alpha() < 1) {
        guint16 a = std::max<guint16>(1, channel(c.alpha()));  // 0 would mean "unset" to Pango
        insert(list, background ? pango_attr_background_alpha_new(a) : pango_attr_foreground_alpha_new(a),
               start, end);
    }
}

template <class T>
void hashInto(std::size_t& seed, const T& value) {
    seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

std::size_t TextEngine::Hash::operator()(const FontKey& k) const {
    std::size_t seed = 0;
    hashInto(seed, k.size);
    hashInto(seed, k.bold);
    hashInto(seed, k.italic);
    return seed;
}

// The height limit and numberOfLines are left out of the key because fit applies them after the
// lookup. Anything else that changes what newLayout builds for plain text must be part of the key,
// or a layout made for another style would be returned.
std::size_t TextEngine::Hash::operator()(const Key& k) const {
    std::size_t seed = (*this)(k.font);
    hashInto(seed, k.text);
    hashInto(seed, static_cast<int>(k.alignment));
    hashInto(seed, static_cast<int>(k.lineBreak));
    hashInto(seed, k.width);
    hashInto(seed, k.lineSpacing);
    return seed;
}

// Made on a thread's first call and destroyed when the thread ends. As no engine is shared, the
// caches need no lock.
TextEngine& TextEngine::current() {
    thread_local TextEngine engine;
    return engine;
}

TextEngine::TextEngine() {
    // Before the font map, which would start loading the system's configuration otherwise.
    FcConfig* config = PinnedFont::config();
    fontMap_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    // The font map takes its own reference.
    if (config) pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config);
    context_ = pango_font_map_create_context(fontMap_);
    cairo_font_options_t* options = cairo_font_options_create();
    // Without hinting, and with glyph positions left unrounded below, text keeps its proportions
    // at any scale.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    // At 72 dots per inch a point is one Cairo unit.
    pango_cairo_context_set_resolution(context_, 72);
    pango_context_set_round_glyph_positions(context_, FALSE);
    pango_context_set_language(context_, pango_language_from_string("zh-cn"));
    pango_context_set_base_dir(context_, PANGO_DIRECTION_LTR);
    // Without this renderer an attachment would take up its room but nothing would be painted
    // there.
    pango_cairo_context_set_shape_renderer(context_, renderAttachment, nullptr, nullptr);
}

// The cached layouts go before the context and font map they were made from. A layout still held
// by a LaidText keeps its own references and outlives the engine.
TextEngine::~TextEngine() {
    cache_.clear();
    lru_.clear();
    for (auto& [key, description] : descriptions_) pango_font_description_free(description);
    g_object_unref(context_);
    g_object_unref(fontMap_);
}

// Clamped so that NaN never enters a key, where it would not equal itself and would miss on each
// lookup. A size of 0 becomes 0.1, and 5000 becomes 4096.
TextEngine::FontKey TextEngine::keyOf(const Font& font) {
    double size = font.pointSize();
    size = std::isfinite(size) ? std::clamp(size, kMinFontSize, kMaxFontSize) : kMinFontSize;
    return {size, font.isBold(), font.isItalic()};
}

// The engine owns the returned description and frees it in its destructor, so callers must not.
// Entries are not evicted.
const PangoFontDescription* TextEngine::description(const Font& font) {
    FontKey key = keyOf(font);
    auto it = descriptions_.find(key);
    if (it != descriptions_.end()) return it->second;
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family_static(d, PinnedFont::kFamily);
    // An absolute size is not scaled by the resolution: 12 points are set as 12 x 1024 = 12288.
    pango_font_description_set_absolute_size(d, key.size * PANGO_SCALE);
    pango_font_description_set_weight(d, key.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, key.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    descriptions_.emplace(key, d);
    return d;
}

FontMetrics TextEngine::metrics(const Font& font) {
    FontKey key = keyOf(font);
    auto it = metrics_.find(key);
    if (it != metrics_.end()) return it->second;
    PangoFontMetrics* m = pango_context_get_metrics(context_, description(font), nullptr);
    FontMetrics result;
    result.ascent = points(pango_font_metrics_get_ascent(m));
    result.descent = points(pango_font_metrics_get_descent(m));
    // What the font's line height has beyond ascent and descent, at least 0: a height of 18 with
    // 12 and 4 leaves 2.
    result.leading = std::max(0.0, points(pango_font_metrics_get_height(m)) - result.ascent - result.descent);
    pango_font_metrics_unref(m);
    metrics_.emplace(key, result);
    return result;
}

LayoutRef TextEngine::newLayout(const std::string& validText, const TextStyle& style, double width,
                                double leading, PangoAttrList* attributes) {
    LayoutRef layout(pango_layout_new(context_), g_object_unref);
    PangoLayout* l = layout.get();
    pango_layout_set_auto_dir(l, FALSE);
    pango_layout_set_font_description(l, description(style.font));
    // Pango takes -1 as no width limit. A tiny positive width could round to 0 units, so it is
    // raised to 1.
    pango_layout_set_width(l, width > 0 ? std::max(1, pangoUnits(width)) : -1);
    pango_layout_set_wrap(
        l, style.lineBreak == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    switch (style.alignment) {
        case TextAlignment::Center:
            pango_layout_set_alignment(l, PANGO_ALIGN_CENTER);
            break;
        case TextAlignment::Right:
            pango_layout_set_alignment(l, PANGO_ALIGN_RIGHT);
            break;
        case TextAlignment::Justified:
            pango_layout_set_justify(l, TRUE);
            break;
        default:
            pango_layout_set_alignment(l, PANGO_ALIGN_LEFT);
            break;
    }
    // Pango puts this spacing between lines but not after the last one; fit adds the leading to
    // each line's bottom to make up for that.
    pango_layout_set_spacing(l, pangoUnits(extraSpacing(style) + leading));
    pango_layout_set_text(l, validText.data(), static_cast<int>(validText.size()));
    // With attributes given, the list is the caller's own and the insertions below go into it. The
    // extra reference lets the unref further down serve both cases.
    PangoAttrList* list = attributes ? pango_attr_list_ref(attributes) : pango_attr_list_new();
    // Lines broken inside words get no hyphen, as on the platform.
    pango_attr_list_insert(list, pango_attr_insert_hyphens_new(FALSE));
    if (style.lineBreak == LineBreakMode::CharWrap) keepClosingPunctuationOffLineStarts(list, validText);
    pango_layout_set_attributes(l, list);
    pango_attr_list_unref(list);
    return layout;
}

LaidText TextEngine::layText(const std::string& text, const TextStyle& style, Size constraint) {
    if (text.empty()) return {};
    double width = std::isfinite(constraint.width) ? constraint.width : 0;
    // Keyed by the text as given, so validation and repair are needed only on a miss.
    Key key{text, keyOf(style.font), style.alignment, style.lineBreak, width, extraSpacing(style)};
    double leading = metrics(style.font).leading;
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        // Moving the node to the front keeps the iterators stored in cache_ valid.
        lru_.splice(lru_.begin(), lru_, it->second);
    } else {
        bool valid = g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
        LayoutRef layout = newLayout(valid ? text : validUtf8(text), style, width, leading);
        lru_.push_front(Entry{key, std::move(layout), nullptr, 0});
        it = cache_.emplace(std::move(key), lru_.begin()).first;
        if (lru_.size() > kCacheCapacity) {
            // The map entry goes first, since its key is read from the list node that pop_back
            // destroys. A LaidText that shares the evicted layout keeps it alive.
            cache_.erase(lru_.back().key);
            lru_.pop_back();
        }
    }
    Entry& entry = *it->second;
    return fit(entry.layout, style, constraint, leading, &entry);
}

LaidText TextEngine::layAttributed(const AttributedString& text, const TextStyle& defaults, Size constraint) {
    const std::string& s = text.string();  // kept valid UTF-8 by AttributedString
    if (s.empty()) return {};
    std::vector<AttributedString::Run> runs = text.runs();
    TextStyle style = defaults;
    // Paragraph attributes apply to the whole layout, taken from its first character.
    if (runs.front().attributes.alignment) style.alignment = *runs.front().attributes.alignment;
    if (runs.front().attributes.lineSpacing) style.lineSpacing = *runs.front().attributes.lineSpacing;

    // Grows to the largest leading among the runs' fonts, so one value serves all the lines.
    double leading = metrics(defaults.font).leading;
    PangoAttrList* list = pango_attr_list_new();
    for (const auto& run : runs) {
        const TextAttributes& a = run.attributes;
        // Pango places attributes by byte, so both ends of the run are converted.
        std::size_t start = byteOffset(s, run.range.location);
        std::size_t end = byteOffset(s, run.range.location + run.range.length);
        if (a.font) {
            insert(list, pango_attr_font_desc_new(description(*a.font)), start, end);
            leading = std::max(leading, metrics(*a.font).leading);
        }
        if (a.foreground) addColor(list, *a.foreground, false, start, end);
        if (a.background) addColor(list, *a.background, true, start, end);
        if (a.underline) insert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), start, end);
        if (a.strikethrough) insert(list, pango_attr_strikethrough_new(TRUE), start, end);
        if (a.attachment) {
            // A 20 x 10 point attachment gives {0, -10240, 20480, 10240}: its top lies 10 points
            // above the baseline and its bottom on it.
            PangoRectangle box{0, -pangoUnits(a.attachmentSize.height), pangoUnits(a.attachmentSize.width),
                               pangoUnits(a.attachmentSize.height)};
            // Borrowed: the layout lives only while `text` does.
            auto* image = const_cast<Image*>(a.attachment.get());
            insert(list, pango_attr_shape_new_with_data(&box, &box, image, nullptr, nullptr), start, end);
        }
    }
    double width = std::isfinite(constraint.width) ? constraint.width : 0;
    LayoutRef layout = newLayout(s, style, width, leading, list);
    pango_attr_list_unref(list);
    return fit(layout, style, constraint, leading, nullptr);
}

LaidText TextEngine::fit(const LayoutRef& layout, const TextStyle& style, Size constraint, double leading,
                         Entry* entry) {
    double maxHeight = std::isfinite(constraint.height) ? constraint.height : 0;
    double maxWidth = std::isfinite(constraint.width) ? constraint.width : 0;
    std::vector<double> bottoms;
    PangoLayoutIter* iter = pango_layout_get_iter(layout.get());
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        bottoms.push_back(points(logical.y + logical.height) + leading);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);

    int lines = static_cast<int>(bottoms.size());
    int visible = lines;
    if (style.numberOfLines > 0) visible = std::min(visible, style.numberOfLines);
    if (maxHeight > 0) {
        // Counts the bottoms within the limit: with 18, 36 and 54, a height of 40 fits 2. The
        // small allowance keeps rounding from losing a line that fits exactly.
        int fitting = static_cast<int>(std::upper_bound(bottoms.begin(), bottoms.end(), maxHeight + 1e-6) -
                                       bottoms.begin());
        // One line shows even when the height is too small for it; the size reported below is
        // still cut to the limit.
        visible = std::min(visible, std::max(1, fitting));
    }

    LaidText laid{layout, visible, leading, {}};
    if (visible < lines && truncates(style.lineBreak) && maxWidth > 0) {
        // Width and truncation mode are part of the entry's key, so the line count is all that
        // must match for the earlier copy to be reused.
        if (entry && entry->truncated && entry->truncatedLines == visible) {
            laid.layout = entry->truncated;
        } else {
            // Truncation works on a copy, as the full layout may be cached and must still serve
            // other heights. In the example above, two visible lines set a height of 36 - 2 = 34
            // points and one unit.
            laid.layout = LayoutRef(pango_layout_copy(layout.get()), g_object_unref);
            pango_layout_set_ellipsize(laid.layout.get(), ellipsizeMode(style.lineBreak));
            // Pango fits lines into this height and ellipsizes the last one it keeps.
            pango_layout_set_height(laid.layout.get(), pangoUnits(bottoms[visible - 1] - leading) + 1);
            if (entry) {
                entry->truncated = laid.layout;
                entry->truncatedLines = visible;
            }
        }
        // Pango may keep fewer lines than asked for, and bottoms is indexed by this count below.
        laid.visibleLines = std::min(visible, pango_layout_get_line_count(laid.layout.get()));
    }

    double width = 0;
    iter = pango_layout_get_iter(laid.layout.get());
    for (int i = 0; i < laid.visibleLines; ++i) {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        width = std::max(width, points(logical.width));
        if (!pango_layout_iter_next_line(iter)) break;
    }
    pango_layout_iter_free(iter);
    double height = bottoms[laid.visibleLines - 1];
    laid.size = {maxWidth > 0 ? std::min(width, maxWidth) : width,
                 maxHeight > 0 ? std::min(height, maxHeight) : height};
    return laid;
}

void TextEngine::draw(cairo_t* cr, const LaidText& laid, Point origin) {
    if (!laid.layout || laid.visibleLines == 0) return;
    PangoLayoutIter* iter = pango_layout_get_iter(laid.layout.get());
    for (int i = 0; i < laid.visibleLines; ++i) {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        // Pango draws a line from its left end on the baseline; logical.x carries the shift from
        // centre or right alignment. Going line by line leaves out those past visibleLines.
        cairo_move_to(cr, origin.x + points(logical.x),
                      origin.y + points(pango_layout_iter_get_baseline(iter)));
        pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(iter));
        if (!pango_layout_iter_next_line(iter)) break;
    }
    pango_layout_iter_free(iter);
    // Drops the current point left by cairo_move_to, so the caller's next path doesn't start from
    // it.
    cairo_new_path(cr);
}

}  // namespace gfx::detail

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a macro, Clang through __has_feature, hence the two
// branches.
#define RAVO_GFX_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RAVO_GFX_LEAK_CHECKED 1
#endif
#endif

#ifdef RAVO_GFX_LEAK_CHECKED
// The pinned font configuration is never released (see PinnedFont), and fontconfig stores
// some of its pointers as offsets, so the leak checker would report its contents. Stacks of
// allocations made inside fontconfig are cut short there (fast unwinding), so they can only
// be matched by the library.
extern "C" const char* __lsan_default_suppressions() {
    // The sanitizer's runtime looks this function up by its C name and leaves out leaks whose
    // stack passes through the named library.
    return "leak:libfontconfig.so\n";
}
#endif
