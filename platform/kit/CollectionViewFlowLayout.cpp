/*
 * Computes the frames of a vertical flow of sections once and answers queries from the stored
 * result. prepareLayout walks the sections with a running y: header, then the items broken into
 * rows by flow, then the footer, each starting where the one before ended. Setters only mark the
 * result stale; the collection view checks isValid in its layout pass and calls prepareLayout
 * before it reads frames or the content size. Until then queries still answer from the previous
 * computation.
 */
#include "kit/CollectionViewFlowLayout.h"

#include <algorithm>
#include <cmath>

#include "kit/CollectionView.h"
#include "kit/CollectionViewDataSource.h"
#include "kit/CollectionViewDelegateFlowLayout.h"

namespace kit {

namespace {

// Rounding slack, so that two items of half the width share a row.
constexpr double kFitSlack = 1e-6;

// NaN and infinity become 0, since a single one would spread through the running sums to the
// frames that follow.
double nonNegative(double value) {
    return std::isfinite(value) ? std::max(0.0, value) : 0.0;
}

Size nonNegative(Size size) {
    return {nonNegative(size.width), nonNegative(size.height)};
}

// The vertical band of `rect` holds the frame; a frame of no height counts when its top is in it.
bool meets(const Rect& frame, const Rect& rect) {
    if (frame.height() <= 0) return frame.minY() >= rect.minY() && frame.minY() < rect.maxY();
    // The strict comparisons leave out a frame that merely touches: one ending at y 100 does not
    // meet a rectangle starting at 100.
    return frame.minY() < rect.maxY() && frame.maxY() > rect.minY();
}

struct Row {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Fills rows greedily. With width 320, spacing 10 and items 100 wide, the used width runs 100,
// 210, 320, and a fourth item would need 430, so it opens a new row. The test on row.begin lets
// the first item of a row in even when it is wider than the row, so no row comes out empty. No
// sizes give no rows.
std::vector<Row> breakIntoRows(const std::vector<Size>& sizes, double width, double interitem) {
    std::vector<Row> rows;
    Row row;
    double used = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        double w = sizes[i].width;
        if (i > row.begin && used + interitem + w > width + kFitSlack) {
            row.end = i;
            rows.push_back(row);
            row.begin = i;
            used = w;
        } else {
            used += (i > row.begin ? interitem : 0) + w;
        }
    }
    row.end = sizes.size();
    if (row.end > row.begin) rows.push_back(row);
    return rows;
}

// Frames of items of `sizes` flowed into rows from (left, top) within `width`; `bottom` gets
// the lower edge of the last row.
std::vector<Rect> flow(const std::vector<Size>& sizes, double left, double top, double width,
                       double lineSpacing, double interitem, double& bottom) {
    std::vector<Rect> frames(sizes.size());
    auto rows = breakIntoRows(sizes, width, interitem);
    // Remembers the spacing of the latest justified row so that the last row lines up with it.
    // Five items 90 wide in 320 with spacing 10 make rows of three and two: the first spreads to
    // (320 - 270) / 2 = 25, and the last uses 25 too, not the 140 that would push its second item
    // to the right edge.
    double gap = interitem;
    double y = top;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        std::size_t count = row.end - row.begin;
        double itemsWidth = 0, height = 0;
        for (std::size_t i = row.begin; i < row.end; ++i) {
            itemsWidth += sizes[i].width;
            height = std::max(height, sizes[i].height);
        }
        double rowGap = gap;
        // A row of one item stays at the left edge, and the division by count - 1 is avoided.
        if (count > 1) {
            double spread = (width - itemsWidth) / double(count - 1);
            bool last = r + 1 == rows.size();
            // Rows before the last are justified to the full width. The last row takes the
            // remembered gap, or less if its items are wider, but not under the minimum; when it
            // is the sole row, that gap is the minimum itself.
            rowGap = last ? std::max(interitem, std::min(gap, spread)) : std::max(interitem, spread);
            if (!last) gap = rowGap;
        }
        double x = left;
        for (std::size_t i = row.begin; i < row.end; ++i) {
            // Centres the item vertically in its row: beside an item 60 high, one 40 high starts
            // 10 lower.
            frames[i] = Rect(x, y + (height - sizes[i].height) / 2, sizes[i].width, sizes[i].height);
            x += sizes[i].width + rowGap;
        }
        y += height;
        if (r + 1 < rows.size()) y += lineSpacing;
    }
    bottom = y;
    return frames;
}

}  // namespace

void CollectionViewFlowLayout::setItemSize(const Size& size) {
    itemSize_ = size;
    valid_ = false;
}

void CollectionViewFlowLayout::setMinimumLineSpacing(double spacing) {
    lineSpacing_ = spacing;
    valid_ = false;
}

void CollectionViewFlowLayout::setMinimumInteritemSpacing(double spacing) {
    interitemSpacing_ = spacing;
    valid_ = false;
}

void CollectionViewFlowLayout::setHeaderReferenceSize(const Size& size) {
    headerSize_ = size;
    valid_ = false;
}

void CollectionViewFlowLayout::setFooterReferenceSize(const Size& size) {
    footerSize_ = size;
    valid_ = false;
}

void CollectionViewFlowLayout::setSectionInset(const EdgeInsets& inset) {
    sectionInset_ = inset;
    valid_ = false;
}

void CollectionViewFlowLayout::prepareLayout(CollectionView& collectionView) {
    sections_.clear();
    // Set before the questions are asked, so a setting changed from within one of those calls
    // leaves the layout stale instead of being overwritten at the end.
    valid_ = true;
    auto source = collectionView.dataSource();
    auto flowDelegate =
        std::dynamic_pointer_cast<CollectionViewDelegateFlowLayout>(collectionView.collectionDelegate());
    double width = collectionView.bounds().width();
    double y = 0;
    int sectionCount = source ? std::max(0, source->numberOfSectionsInCollectionView(collectionView)) : 0;
    for (int s = 0; s < sectionCount; ++s) {
        Section section;
        // Places an element at the current y and moves y past it, so the header call must come
        // before the items and the footer call after them. Without a positive height nothing is
        // placed and y stays.
        auto supplementary = [&](const char* kind, std::optional<Size> asked,
                                 const Size& fallback) -> std::optional<CollectionViewLayoutAttributes> {
            double height = nonNegative(asked.value_or(fallback).height);
            if (height <= 0) return std::nullopt;
            CollectionViewLayoutAttributes attributes{{s, 0}, kind, Rect(0, y, width, height)};
            y += height;
            return attributes;
        };
        section.header = supplementary(
            kCollectionElementKindSectionHeader,
            flowDelegate ? flowDelegate->referenceSizeForHeaderInSection(collectionView, *this, s)
                         : std::nullopt,
            headerSize_);
        int count = std::max(0, source->numberOfItemsInSection(collectionView, s));
        // A section without items takes no insets either; with a header 30 high and no footer it
        // adds exactly 30.
        if (count > 0) {
            // Takes the question as a pointer to member, so the inset and both spacings share one
            // fallback rule.
            auto ask = [&](auto question, auto fallback) {
                return flowDelegate
                           ? (flowDelegate.get()->*question)(collectionView, *this, s).value_or(fallback)
                           : fallback;
            };
            EdgeInsets inset = ask(&CollectionViewDelegateFlowLayout::insetForSectionAtIndex, sectionInset_);
            double lineSpacing = nonNegative(
                ask(&CollectionViewDelegateFlowLayout::minimumLineSpacingForSectionAtIndex, lineSpacing_));
            double interitem =
                nonNegative(ask(&CollectionViewDelegateFlowLayout::minimumInteritemSpacingForSectionAtIndex,
                                interitemSpacing_));
            std::vector<Size> sizes;
            sizes.reserve(std::size_t(count));
            for (int item = 0; item < count; ++item) {
                auto asked = flowDelegate
                                 ? flowDelegate->sizeForItemAtIndexPath(collectionView, *this, {s, item})
                                 : std::nullopt;
                sizes.push_back(nonNegative(asked.value_or(itemSize_)));
            }
            double bottom = 0;
            auto frames = flow(sizes, inset.left, y + inset.top, width - inset.left - inset.right,
                               lineSpacing, interitem, bottom);
            for (int item = 0; item < count; ++item) {
                section.items.push_back({{s, item}, {}, frames[std::size_t(item)]});
            }
            // bottom is the lower edge of the last row, with no line spacing after it.
            y = bottom + inset.bottom;
        }
        section.footer = supplementary(
            kCollectionElementKindSectionFooter,
            flowDelegate ? flowDelegate->referenceSizeForFooterInSection(collectionView, *this, s)
                         : std::nullopt,
            footerSize_);
        sections_.push_back(std::move(section));
    }
    // The width is that of the bounds, which boundsSizeChanged relies on to tell whether the rows
    // still fit.
    contentSize_ = {width, y};
}

int CollectionViewFlowLayout::numberOfItemsInSection(int section) const {
    if (section < 0 || section >= numberOfSections()) return 0;
    return static_cast<int>(sections_[std::size_t(section)].items.size());
}

// Scans the sections in order, so results come as header, items, footer, section by section.
// Horizontal position is ignored, so callers needing a precise hit must test the frame themselves.
std::vector<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForElementsInRect(
    const Rect& rect) const {
    std::vector<CollectionViewLayoutAttributes> out;
    auto take = [&](const CollectionViewLayoutAttributes& attributes) {
        if (meets(attributes.frame, rect)) out.push_back(attributes);
    };
    for (const auto& section : sections_) {
        if (section.header) take(*section.header);
        for (const auto& item : section.items) take(item);
        if (section.footer) take(*section.footer);
    }
    return out;
}

std::optional<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(
    const IndexPath& indexPath) const {
    // numberOfItemsInSection gives 0 for a section out of range, so the row test rejects a bad
    // section as well and the indexing below stays in bounds.
    if (indexPath.row < 0 || indexPath.row >= numberOfItemsInSection(indexPath.section)) return std::nullopt;
    return sections_[std::size_t(indexPath.section)].items[std::size_t(indexPath.row)];
}

std::optional<CollectionViewLayoutAttributes>
CollectionViewFlowLayout::layoutAttributesForSupplementaryViewOfKind(const std::string& kind,
                                                                     const IndexPath& indexPath) const {
    // The row of the index path plays no part, as a section has at most one header and one footer.
    if (indexPath.section < 0 || indexPath.section >= numberOfSections()) return std::nullopt;
    const Section& section = sections_[std::size_t(indexPath.section)];
    if (kind == kCollectionElementKindSectionHeader) return section.header;
    if (kind == kCollectionElementKindSectionFooter) return section.footer;
    return std::nullopt;
}

}  // namespace kit
