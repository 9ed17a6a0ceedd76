/*
 * Builds and fills the photo header of the special-sale detail. `registerNib` registers
 * `buildCell` as the source of new cells, and `setDataSource` then fills one: first the tag, then
 * the photos, then the name and price, and last the favourite mark. Positions that depend on text
 * are measured again at each fill, from the screen width and the fonts in use. The favourite tap
 * travels from the button through `ClickSaveButton` to the block stored by the latest fill.
 */
#include "sale/RVSSProductheaderCell.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "foundation/JsonRead.h"
#include "foundation/PriceText.h"
#include "foundation/TextHelpers.h"
#include "gfx/Image.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "model/RVTemaiProductDetail5_3.h"
#include "parts/RVBaseImageView.h"
#include "sale/CellNib.h"
#include "sale/RowParts.h"

namespace ravo {

namespace {

// Most outlets are weak, so the content view has to keep these views alive; only the pager is also
// held by the cell. The pager is added first so that the tag, the strip, the labels and the button
// lie over the photos.
std::shared_ptr<RVSSProductheaderCell> buildCell() {
    const double width = kit::Screen::bounds().width();
    const double height = RVSSProductheaderCell::kRowHeight;
    auto cell = std::make_shared<RVSSProductheaderCell>(kit::Rect(0, 0, width, height),
                                                        RVSSProductheaderCell::kReuseIdentifier);
    auto& content = *cell->contentView();
    auto pager = std::make_shared<kit::ScrollView>(kit::Rect(0, 0, width, height));
    pager->setPagingEnabled(true);
    pager->setShowsHorizontalScrollIndicator(false);
    content.addSubview(pager);
    cell->scrollViews = pager;
    auto tag = std::make_shared<kit::View>(kit::Rect(10, 12, 120, 24));
    tag->setBackgroundColor(gfx::Color::white(0, 0.5));
    content.addSubview(tag);
    cell->bgHeaderView = tag;
    cell->startCityLabel = addLabel(content, kit::Rect(22, 12, width - 80, 24), 13, gfx::Color::whiteColor());
    auto strip = std::make_shared<kit::View>(kit::Rect(0, height - 40, width, 40));
    content.addSubview(strip);
    cell->bgProductNameView = strip;
    cell->productNameLabel = addLabel(content, kit::Rect(10, height - 40, width - 100, 40), 16, gfx::Color::whiteColor());
    auto price = addLabel(content, kit::Rect(width - 100, height - 40, 100, 40), 16, gfx::Color::orange());
    cell->productPriceLabel = price;
    auto save = std::make_shared<kit::Button>(kit::Rect(width - 50, 8, 40, 40), kit::ButtonType::Custom);
    // The cell's view tree holds the button and the button holds this handler, so a strong capture
    // would make a cycle and the cell would never be freed.
    save->addTarget(kit::ControlEvent::TouchUpInside, [weak = std::weak_ptr(cell)] {
        if (auto self = weak.lock()) self->ClickSaveButton();
    });
    content.addSubview(save);
    cell->saveSSButton = save;
    return cell;
}

std::string text(const std::optional<std::string>& value) {
    return value.value_or("");
}

}  // namespace

// The name given here has to match the one `create` loads by.
void RVSSProductheaderCell::registerNib() {
    registerCellNib<RVSSProductheaderCell>("RVSSProductheaderCell", buildCell);
}

std::shared_ptr<RVSSProductheaderCell> RVSSProductheaderCell::create() {
    return loadCell<RVSSProductheaderCell>("RVSSProductheaderCell");
}

// Can be called again on a reused cell. The block is replaced each time, so a tap reaches the
// screen that filled the cell last.
void RVSSProductheaderCell::setDataSource(const RVTemaiProductDetail5_3& product, Block block) {
    if (auto tag = bgHeaderView.lock()) {
        tag->layer().setCornerRadius(6);
        tag->setClipsToBounds(true);
    }
    saveBlock = std::move(block);
    if (auto label = startCityLabel.lock()) {
        const std::string tagText = text(product.ProductTypeName) + "|" + text(product.StartCity);
        label->setText(tagText);
        if (auto tag = bgHeaderView.lock()) {
            const kit::Rect frame = tag->frame();
            const double width = sizeofWithFont(tagText, label->font(), {0, frame.height()}).width;
            // Only the tag's background is resized, not the label. A text 70 points wide gives 70
            // + 25 + 11 = 106: the label starts 12 points inside the tag, which leaves 24 points
            // after the text.
            tag->setFrame(kit::Rect(frame.x(), frame.y(), width + 25 + 11, frame.height()));
        }
    }
    layoutPhotos(product);
    layoutNameAndPrice(product);
    if (auto save = saveSSButton.lock()) {
        // Only "0" counts as unmarked; any other value gets the selected image.
        const bool unmarked = product.IsFavoriteProduct == "0";
        save->setImage(gfx::Image::named(unmarked ? "btn_save.png" : "btn_saveSelected.png"), kit::ControlState::Normal);
        const kit::Rect frame = save->frame();
        // Keeps the mark 10 points from the right edge whatever its width: 40 points on a 375
        // point screen puts it at x = 325.
        save->setFrame(kit::Rect(kit::Screen::bounds().width() - frame.width() - 10, frame.y(), frame.width(),
                                 frame.height()));
    }
}

// Lays the photos side by side, one screen width each, so that paging stops on whole photos. On a
// 375 point screen three photos make the content 1125 points wide, and the third starts at 750.
void RVSSProductheaderCell::layoutPhotos(const RVTemaiProductDetail5_3& product) {
    // A null (or missing) photo list leaves the pager as it was.
    if (!product.RavoProductPicUrl || product.RavoProductPicUrl->is_null() || !scrollViews) return;
    // The old photos must leave the pager before the list is cleared; clearing alone would drop
    // the only record of them here while they stayed on screen under the new ones.
    for (const auto& photo : photos_) photo->removeFromSuperview();
    photos_.clear();
    const double width = kit::Screen::bounds().width();
    const kit::Rect frame = scrollViews->frame();
    scrollViews->setFrame(kit::Rect(frame.x(), frame.y(), width, frame.height()));
    const auto entries = jsonElements(product.RavoProductPicUrl.get());
    scrollViews->setContentSize({width * double(entries.size()), frame.height()});
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto photo = std::make_shared<RVBaseImageView>(kit::Rect(width * double(i), 0, width, frame.height()));
        // An entry without "imgPath" still takes up its page and passes an empty address, so the
        // page count matches the content width set above.
        photo->setImageWithUrlStr(textField(*entries[i], "imgPath").value_or(""));
        scrollViews->addSubview(photo);
        photos_.push_back(photo);
    }
}

// Measures the price first, because the name may wrap only in what the price leaves free. With a
// 375 point screen and a price of 60, the name gets 375 - 60 - 20 = 295 points. Name, strip and
// price then share one top and one height.
void RVSSProductheaderCell::layoutNameAndPrice(const RVTemaiProductDetail5_3& product) {
    auto name = productNameLabel.lock();
    auto price = productPriceLabel.lock();
    if (!name || !price) return;
    const double width = kit::Screen::bounds().width();
    const double height = bounds().height();
    double priceWidth = 0;
    // A price of "0" is replaced by the request to phone, measured in the label's own font; a real
    // price is measured at 20 points.
    if (product.MinPrice == "0") {
        price->setText("请电询");
        priceWidth = sizeofWithFont("请电询", price->font(), {100, 2000}).width;
    } else {
        priceWidth = sizeofWithFont("￥" + text(product.MinPrice), gfx::Font::systemFont(20), {100, 2000}).width;
        price->setAttributedText(getUnitAttributedstr("￥", text(product.MinPrice)));
    }
    // At most two lines of the name's font before it becomes 14 points.
    const gfx::Size nameSize = sizeofWithFont(text(product.RavoProductName), name->font(), {width - priceWidth - 20, 0});
    const double line = sizeofWithFont("a", name->font(), {width - priceWidth - 20, 0}).height;
    // With a line of 19 points, a name that needs 57 is cut to 38. In a row of 240 the top is then
    // 240 - 38 - 5 = 197 and the strip is 43 high, so it ends at the row's bottom edge.
    const double nameHeight = std::min(nameSize.height, 2 * line);
    const double top = height - nameHeight - 5;
    name->setNumberOfLines(0);
    name->setFrame(kit::Rect(name->frame().x(), top, nameSize.width, nameHeight + 5));
    name->setFont(gfx::Font::systemFont(14));
    name->setText(text(product.RavoProductName));
    if (auto strip = bgProductNameView.lock()) {
        strip->setFrame(kit::Rect(strip->frame().x(), top, width, nameHeight + 5));
        strip->setBackgroundColor(gfx::Color::white(0, 0.6));
        strip->layer().setCornerRadius(0);
        strip->setClipsToBounds(false);
        strip->layer().setBorderWidth(0);
        strip->layer().setBorderColor(gfx::Color::whiteColor());
    }
    price->setFrame(kit::Rect(width - priceWidth - 8, top, priceWidth + 8, nameHeight + 5));
}

// Does nothing until a fill has supplied a block. The image isn't changed here, so a new state
// shows only after the next `setDataSource`.
void RVSSProductheaderCell::ClickSaveButton() {
    if (saveBlock) saveBlock();
}

}  // namespace ravo
