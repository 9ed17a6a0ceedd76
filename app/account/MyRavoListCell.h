#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/TableViewCell.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

namespace ravo {

// One row of the My page's menu: its title, the bundle image named by "img".
struct MyHomeMenuRow {
    std::string title;
    std::string img;
};

// The My page's menu row (icon, title, count badge), laid out by its interface file
// "MyRavoListCell".
class MyRavoListCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    // The interface file's first object.
    static std::shared_ptr<MyRavoListCell> create();
    static void registerNib();

    std::weak_ptr<kit::Label> textLable;
    std::weak_ptr<kit::ImageView> iconImageV;
    std::weak_ptr<kit::Label> stateNumberLabel;

    void setDataSource(const MyHomeMenuRow& row);
    // A count above 0 (its leading integer) shows the badge "¥ <count>" in orange; otherwise
    // the badge hides and keeps its old text.
    void setStateNumberLblState(const std::optional<std::string>& text);
};

}  // namespace ravo
