/*
 * Writes one product into a list row and then lays out the labels that compete for space. Texts
 * and styles are set first, because the widths at the end are measured from the final text and
 * font. The saving label and the phone-discount label double as slots for tags, so their
 * visibility depends on the saving, the discount and the tag list together. Rows can be filled
 * repeatedly, so what one product shows or hides is set again for the next.
 */
#include "parts/ListPageRows.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

#include "foundation/ColorHelpers.h"
#include "foundation/Conversion.h"
#include "foundation/TextHelpers.h"
#include "gfx/TextLayout.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "model/RVProductDetailList.h"
#include "parts/RVBaseImageView.h"
#include "parts/RVListPageCell.h"
#include "sys/Device.h"
#include "sys/NumberScan.h"
#include "sys/Text.h"

namespace ravo {

namespace {

// Counts pieces, which is one more than the separators found: "a,b,c" gives 3 for ",".
std::size_t parts(const std::string& text, const std::string& separator) {
    return sys::componentsSeparatedBy(text, separator).size();
}

// A missing value or one that is not an array gives no tags.
std::vector<std::string> tagTexts(const JsonValue& tags) {
    std::vector<std::string> texts;
    if (!tags || !tags->is_array()) return texts;
    for (const auto& tag : *tags) texts.push_back(toString(&tag).value_or(""));
    return texts;
}

constexpr double kTagGap = 5;

// Where a right-aligned label's text starts.
double textLeft(const kit::Label& label) {
    const kit::Rect frame = label.frame();
    // A hidden or empty label takes no room, so its right edge is returned and neighbours may
    // reach that far.
    if (label.isHidden() || label.text().empty()) return frame.maxX();
    // The text width is capped at the frame's. With a right edge of 300, a frame 100 wide and a
    // text 40 wide, the text starts at 260.
    return frame.maxX() - std::min(frame.width(), gfx::TextLayout::width(label.text(), label.font()));
}

// The label as wide as its text and a margin, up to `right`; where there is no room for that,
// its text is drawn smaller rather than cut.
void fitToText(kit::Label& label, double right) {
    kit::Rect frame = label.frame();
    const double wanted = gfx::TextLayout::width(label.text(), label.font()) + kTagGap;
    // A label at x 10 with a text 120 wide wants 125, but gets 90 when `right` is 100. A `right`
    // before the label's start gives width 0, not a negative one.
    frame.size.width = std::max(0.0, std::min(wanted, right - frame.x()));
    label.setFrame(frame);
    label.setAdjustsFontSizeToFitWidth(true);
    label.setMinimumScaleFactor(0.5);
}

void showTag(kit::Label& label, const std::string& text) {
    // The label may have been hidden just before for lack of its own text, so a tag has to show it
    // again.
    label.setHidden(false);
    label.setText(text);
    RVListPageCell::setNewStyleWithLabel(label);
}

}  // namespace

std::string listPageTravellerText(const std::optional<std::string>& goTravelNum) {
    const std::string count = stringWithReplace(goTravelNum.value_or(""), "已有");
    return count == "0人出行" ? std::string() : count;
}

std::string listPageGoDateText(const std::optional<std::string>& goDate) {
    std::string dates = shown(goDate);
    // Two commas already make three dates, and two "天天" make three pieces, which is why both tests
    // compare with 3. A missing date gets no dots.
    if (goDate && parts(*goDate, ",") >= 3 && parts(*goDate, "天天") < 3) dates += "...";
    return "班期:" + dates;
}

void fillListPageCell(RVListPageCell& cell, const RVProductDetailList& product,
                      const ListPageRowContext& context) {
    auto name = cell.lblName.lock();
    auto price = cell.lblPrice.lock();
    auto travellers = cell.lblGoTravelNum.lock();
    auto goDate = cell.lblGoDate.lock();
    auto saving = cell.lblSavePrice.lock();
    auto travelClass = cell.lblTravelClassID.lock();
    auto cheap = cell.lblMobileCheap.lock();
    auto startCity = cell.lblStartCity.lock();
    // The labels are held weakly. If one of them is gone the row is left untouched rather than
    // half filled; the picture alone is optional.
    if (!name || !price || !travellers || !goDate || !saving || !travelClass || !cheap || !startCity) return;

    cell.isOrvexProduct(sys::integerValue(product.IsPraise.value_or("")) != 0);
    if (auto picture = cell.imageProduct.lock()) picture->setImageWithUrlStr(product.ImgUrl.value_or(""));
    name->setText(product.ProductName.value_or(""));
    price->setText("¥" + shown(product.Price));
    travellers->setText(listPageTravellerText(product.GoTravelNum));
    goDate->setText(listPageGoDateText(product.GoDate));
    goDate->setTextAlignment(gfx::TextAlignment::Left);

    const std::string savePrice = product.SavePrice.value_or("");
    if (savePrice.empty()) {
        saving->setHidden(true);
    } else {
        saving->setHidden(false);
        // The width set here is replaced by fitToText further down, so it is the height that
        // lasts.
        if (sys::Device::majorVersion() >= 7) {
            const gfx::Size size = sizeofWithFont(savePrice, saving->font(), {60, 21});
            kit::Rect frame = saving->frame();
            frame.size = {size.width + 5, size.height + 5};
            saving->setFrame(frame);
        }
        RVListPageCell::setRedStlyeWithLabel(*saving);
    }
    // Set even when empty, so a reused row does not keep the previous product's saving.
    saving->setText(savePrice);

    // Special-sale rows carry the class number 41 where others carry the type's name.
    const std::string classText =
        product.RavoTravelClassID == "41" ? std::string("特卖会") : product.RavoTravelClassID.value_or("");
    travelClass->setText(classText);
    travelClass->setBackgroundColor(ColorRGBWithString(classText == "跟团游" ? "#3ba5cc" : "#3188eb"));

    const std::string mobileCheap = product.MobileCheap.value_or("");
    if (mobileCheap.empty()) {
        cheap->setHidden(true);
    } else {
        cheap->setHidden(false);
        cheap->setText(mobileCheap);
        RVListPageCell::setBlueStyleWithLabel(*cheap);
    }

    const std::vector<std::string> tags = tagTexts(product.Tag);
    // Tags take the free slots. Without a saving, the first tag goes into the saving label and a
    // second replaces the phone discount; with a saving, the first tag replaces the phone discount
    // and the rest are not shown.
    if (!tags.empty()) {
        if (savePrice.empty()) {
            showTag(*saving, tags[0]);
            if (tags.size() >= 2) showTag(*cheap, tags[1]);
        } else {
            showTag(*cheap, tags[0]);
        }
    }
    // Each tag as wide as its text in the font it ended with, so that none is cut.
    const double room = textLeft(*travellers) - kTagGap;
    if (!saving->isHidden()) fitToText(*saving, room);
    if (!cheap->isHidden()) {
        kit::Rect frame = cheap->frame();
        // Placed from the saving label's right edge, so the saving label has to be fitted first.
        frame.origin.x = saving->frame().maxX() + 10;
        cheap->setFrame(frame);
        fitToText(*cheap, room);
    }

    startCity->setHidden(!context.isNationwide);
    if (context.isNationwide) startCity->setText(product.StartCity.value_or(""));
    goDate->setHidden(context.travelClassID != "238");
    // The dates reach up to the price's text, so that the three the row ends with "..." show.
    fitToText(*goDate, textLeft(*price) - kTagGap);
    cell.setSelectionStyle(kit::TableViewCellSelectionStyle::None);
}

}  // namespace ravo
