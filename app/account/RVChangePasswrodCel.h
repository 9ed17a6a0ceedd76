#pragma once

#include <memory>

#include "kit/TableViewCell.h"

namespace kit {
class Label;
class TextField;
}  // namespace kit

namespace ravo {

// An input row of the password change: a caption and a password field that hides what is
// typed, laid out by its interface file "RVChangePasswrodCel".
class RVChangePasswrodCel : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    // The interface file's first object.
    static std::shared_ptr<RVChangePasswrodCel> create();
    static void registerNib();

    std::weak_ptr<kit::Label> lblLeft;
    std::weak_ptr<kit::TextField> txtRight;
};

}  // namespace ravo
