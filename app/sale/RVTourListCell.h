#pragma once

#include <memory>

#include "kit/TableViewCell.h"

namespace kit {
class Label;
}

namespace ravo {

struct RVTouristList5_3;

// One traveller row of the special-sale order form, from the interface file "RVTourListCell":
// the form writes its numbered title; a chosen traveller shows the name and "护照:" with the
// document number, whatever the document is.
class RVTourListCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static constexpr const char* kReuseIdentifier = "RVTourListCell";
    static void registerNib();
    static std::shared_ptr<RVTourListCell> create();

    std::weak_ptr<kit::Label> titleLabel;
    std::weak_ptr<kit::Label> tourNameLable;
    std::weak_ptr<kit::Label> tourDetailLabel;

    void setDatasource(const RVTouristList5_3& traveller);
};

}  // namespace ravo
