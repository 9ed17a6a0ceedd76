#pragma once

#include <memory>

#include "kit/TableViewCell.h"

namespace kit {
class IndexPath;
class Label;
class TextField;
}  // namespace kit

namespace ravo {

// A contact row of the special-sale order form, from the interface file "RVTourUserInfoCell":
// row 2 the contact name, row 3 the contact mobile, both shown from the signed-in session.
class RVTourUserInfoCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static constexpr const char* kReuseIdentifier = "RVTourUserInfoCell";
    static void registerNib();
    static std::shared_ptr<RVTourUserInfoCell> create();

    std::weak_ptr<kit::TextField> usesInfoTextFiled;
    std::weak_ptr<kit::Label> userTitleLabel;

    void setDataSource(const kit::IndexPath& indexPath);
};

}  // namespace ravo
