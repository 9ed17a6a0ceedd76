#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kit {
class ImageView;
class TextField;
}  // namespace kit

namespace ravo {

// One typed row of the login and registration screens: the field, its icon and what the
// field shows while another row is edited.
struct LoginFieldRow {
    std::weak_ptr<kit::TextField> field;
    std::weak_ptr<kit::ImageView> icon;
    // "user" or "passwd": the icon is this name with "Yes" while its field is edited, else "No".
    std::string iconName;
    std::string placeholder;
};

// The rows' look as `active` begins editing: the active field blue with white text and no
// placeholder, the others clear with black text and their placeholders; then the active field
// flips from the bottom in 0.25 seconds.
void restyleLoginFields(kit::TextField& active, const std::vector<LoginFieldRow>& rows);

}  // namespace ravo
