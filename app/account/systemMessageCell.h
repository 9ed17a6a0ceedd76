#pragma once

#include <memory>
#include <string>

#include "kit/TableViewCell.h"

namespace kit {
class Label;
}

namespace ravo {

class RVBaseImageView;

// The row of one member message, laid out by its interface file "systemMessageCell" (reuse
// identifier "identifer"): the message type's icon, the title and the date. The message list
// fills it.
class systemMessageCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static constexpr const char* kNibName = "systemMessageCell";
    static constexpr const char* kReuseIdentifier = "identifer";
    static void registerNib();

    // The interface file's cell in place of a new one: the style and identifier asked for are
    // not used, the file's hold.
    static std::shared_ptr<systemMessageCell> initWithStyle(kit::TableViewCellStyle style,
                                                            const std::string& reuseIdentifier);

    std::weak_ptr<RVBaseImageView> imageLeft;
    std::weak_ptr<kit::Label> lblTitle;
    std::weak_ptr<kit::Label> lblDate;
};

}  // namespace ravo
