#pragma once

#include <memory>

#include "kit/TableViewCell.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

namespace ravo {

class RVBaseImageView;

// The row of one product (picture, name, price, departure dates, travellers, start city, class
// tag, two promotion tags and the parent-firm badge), laid out by its interface file
// "RVListPageCell". Fillers put the product's texts into the outlets and pick the tag styles.
class RVListPageCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    // The interface file's cell (with its own reuse identifier), whatever style and identifier
    // a table asks for.
    static std::shared_ptr<RVListPageCell> create();
    static void registerNib();
    static constexpr const char* kReuseIdentifier = "listPageCellidentifer";

    std::weak_ptr<kit::ImageView> isOrvexProductImageView;
    std::weak_ptr<kit::Label> lblTravelClassID;
    std::weak_ptr<RVBaseImageView> imageProduct;
    std::weak_ptr<kit::Label> lblName;
    std::weak_ptr<kit::Label> lblPrice;
    std::weak_ptr<kit::Label> lblGoDate;
    std::weak_ptr<kit::Label> lblGoTravelNum;
    std::weak_ptr<kit::Label> lblSavePrice;
    std::weak_ptr<kit::Label> lblStartCity;
    std::weak_ptr<kit::Label> lblMobileCheap;

    // Shows the parent-firm badge, or hides it.
    void isOrvexProduct(bool isOrvex);
    // The three tag styles: rounded, bordered, 14 points.
    static void setRedStlyeWithLabel(kit::Label& label);
    static void setBlueStyleWithLabel(kit::Label& label);
    static void setNewStyleWithLabel(kit::Label& label);

    // Every drawing sets the price colour, rounds the picture, strokes a white line at y 50 and
    // gives the class tag its blue background back.
    void drawRect(const kit::Rect& rect) override;
};

}  // namespace ravo
