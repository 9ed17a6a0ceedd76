#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/IndexPath.h"
#include "kit/TableViewCell.h"

namespace kit {
class Button;
class ImageView;
class Label;
class TextField;
}  // namespace kit

namespace ravo {

struct RVTouristList5_3;

// One labelled field of the traveller form, from the interface file "RVEditTourCell": the
// label, the value's text field, an icon and, on the name row, the name-rules button. It knows
// the row order of both lists and sets its field up from the record and the row; what a row's
// line leaves unsaid keeps the cell's current look.
class RVEditTourCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static std::shared_ptr<RVEditTourCell> create(const std::shared_ptr<kit::Object>& owner = nullptr);
    static void registerNib();
    static constexpr const char* kNibName = "RVEditTourCell";

    std::weak_ptr<kit::Label> userNameLabel;
    std::weak_ptr<kit::TextField> textFiledText;
    std::weak_ptr<kit::ImageView> iconImageView;
    std::weak_ptr<kit::Button> nameInfoButton;
    std::function<void()> ClickDetailInfoButton;

    // Outbound rows: name, person type, sex, nationality, document, number, validity, mobile,
    // birthday (row 8 and beyond).
    void setDataSource(const RVTouristList5_3& tours, const kit::IndexPath& indexPath);
    // Domestic rows: name, person type, sex, document, number, mobile, birthday.
    void setDataSourceTwo(const RVTouristList5_3& tours, const kit::IndexPath& indexPath);
    void ClickDetailInfoButtonAction();
    // The placeholder, keyboard and icon of a newly loaded cell, for a reused one.
    void restoreLoadedLook();
};

}  // namespace ravo
