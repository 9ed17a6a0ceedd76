#pragma once

#include <memory>

#include "foundation/JsonValue.h"
#include "kit/TableViewCell.h"

namespace kit {
class Label;
}

namespace ravo {

// The usage record of a voucher, laid out by its interface file "DYQDetailCell".
class DYQDetailCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static constexpr const char* kReuseIdentifier = "Cell1";
    static std::shared_ptr<DYQDetailCell> create();
    static void registerNib();

    // Shows the record, the label sized to it.
    void setDataSource(const JsonValue& voucher);
    // The record's height plus 20, at least 44.
    static double rowForHightWithDict(const JsonValue& voucher);

    std::weak_ptr<kit::Label> DetailLbl;
};

}  // namespace ravo
