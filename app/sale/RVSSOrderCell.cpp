/*
 * Builds the product row of the order form and fills it from a product. registerNib ties the
 * builder to the nib name by which create loads a cell, and setDataSource then writes the photo
 * and texts. It leaves goDateLabel alone, which the order form sets afterwards, and the form also
 * writes its own price over the one set here.
 */
#include "sale/RVSSOrderCell.h"

#include <nlohmann/json.hpp>

#include "foundation/JsonRead.h"
#include "foundation/PriceText.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "model/RVTemaiProductDetail5_3.h"
#include "parts/RVBaseImageView.h"
#include "sale/CellNib.h"
#include "sale/RowParts.h"

namespace ravo {

namespace {

std::shared_ptr<RVSSOrderCell> buildCell() {
    const double width = kit::Screen::bounds().width();
    const gfx::Color grey = gfx::Color::fromRGB255(0x99, 0x99, 0x99);
    auto cell = std::make_shared<RVSSOrderCell>(kit::Rect(0, 0, width, 70), RVSSOrderCell::kReuseIdentifier);
    auto& content = *cell->contentView();
    auto photo = std::make_shared<RVBaseImageView>(kit::Rect(10, 8, 72, 54));
    content.addSubview(photo);
    cell->productImageView = photo;
    // At a width of 320 the name runs from 92 to 310 and the price below it from 220 to 310.
    cell->productNameLabel = addLabel(content, kit::Rect(92, 6, width - 102, 20), 14, gfx::Color::black());
    cell->startCityLabel = addLabel(content, kit::Rect(92, 27, width - 180, 18), 12, grey);
    cell->goDateLabel = addLabel(content, kit::Rect(92, 46, width - 180, 18), 12, gfx::Color::orange());
    auto price = addLabel(content, kit::Rect(width - 100, 38, 90, 26), 14, gfx::Color::orange());
    price->setTextAlignment(gfx::TextAlignment::Right);
    cell->productPriceLabel = price;
    cell->setBackgroundColor(gfx::Color::whiteColor());
    return cell;
}

}  // namespace

void RVSSOrderCell::registerNib() {
    registerCellNib<RVSSOrderCell>("RVSSOrderCell", buildCell);
}

std::shared_ptr<RVSSOrderCell> RVSSOrderCell::create() {
    return loadCell<RVSSOrderCell>("RVSSOrderCell");
}

void RVSSOrderCell::setDataSource(const RVTemaiProductDetail5_3& product) {
    // Only the first picture is used. With no pictures the image view is left untouched.
    const auto photos = jsonElements(product.RavoProductPicUrl.get());
    if (auto photo = productImageView.lock(); photo && !photos.empty())
        photo->setImageWithUrlStr(textField(*photos.front(), "imgPath").value_or(""));
    if (auto label = productNameLabel.lock()) label->setText(product.RavoProductName.value_or(""));
    if (auto label = productPriceLabel.lock())
        label->setAttributedText(getUnitAttributedstr("￥", product.MinPrice.value_or("")));
    // The bar is written even when a side is missing: a product with only the city "北京" reads
    // "|北京".
    if (auto label = startCityLabel.lock())
        label->setText(product.ProductTypeName.value_or("") + "|" + product.StartCity.value_or(""));
}

}  // namespace ravo
