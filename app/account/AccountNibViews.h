#pragma once

#include <memory>
#include <string>

#include "kit/Control.h"
#include "kit/Geometry.h"
#include "kit/Nib.h"
#include "kit/TableViewCell.h"

namespace kit {
class Button;
class ImageView;
class Label;
class TextField;
class View;
}  // namespace kit

// Pieces the account screens' interface files are built from.
namespace ravo {

std::shared_ptr<kit::Label> nibLabel(const kit::Rect& frame, const std::string& text, double fontSize,
                                     const std::string& colour);
// A custom button with a plain title.
std::shared_ptr<kit::Button> nibButton(const kit::Rect& frame, const std::string& title, double fontSize,
                                       const std::string& colour);

// A typed row of the login and registration screens: a frame image behind it, an icon at the
// left and the field beside it.
struct FieldRowViews {
    std::shared_ptr<kit::View> row;
    std::shared_ptr<kit::ImageView> frameImage;
    std::shared_ptr<kit::ImageView> icon;
};
FieldRowViews nibFieldRow(const kit::Rect& frame, const std::string& icon,
                          const std::shared_ptr<kit::TextField>& field, const std::string& placeholder);

// An action that calls `method` on the owner while it lives.
template <class Owner>
kit::Control::Action weakAction(const std::shared_ptr<Owner>& owner, void (Owner::*method)()) {
    return [weak = std::weak_ptr<Owner>(owner), method] {
        if (auto self = weak.lock()) (self.get()->*method)();
    };
}

// Registers a cell's interface file: `build` makes its one cell.
template <class Cell>
void registerCellNib(const std::string& nibName, std::shared_ptr<Cell> (*build)()) {
    kit::Nib::registerNib(nibName, [build](const std::shared_ptr<kit::Object>&) { return kit::Nib::Objects{build()}; });
}

// The interface file's cell, or a plain one of the identifier when the file is missing.
template <class Cell>
std::shared_ptr<Cell> loadCell(const std::string& nibName, const std::string& reuseIdentifier) {
    if (auto cell = kit::Nib::loadFirst<Cell>(nibName)) return cell;
    return std::make_shared<Cell>(kit::TableViewCellStyle::Default, reuseIdentifier);
}

}  // namespace ravo
