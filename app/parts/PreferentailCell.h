#pragma once

#include <memory>

#include "kit/TableViewCell.h"

namespace kit {
class AttributedLabel;
class Label;
}  // namespace kit

namespace ravo {

struct PreferentailM;

// One discount rule: a coloured tag (for kind "1" a white-on-orange text followed by its body in
// orange on white, for kind "2" a text on "#ff6600"), an optional second line and the rule's
// description, with a hairline at the bottom. From the interface file "PreferentailCell".
class PreferentailCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static void registerNib();
    // The interface file's cell (its reuse identifier "cell").
    static std::shared_ptr<PreferentailCell> create();

    void setDataSourceForPre(const PreferentailM& rule);
    static double rowOfHightForPreferentail(const PreferentailM& rule);
    void drawRect(const kit::Rect& rect) override;

    std::shared_ptr<kit::AttributedLabel> lableView;
    std::weak_ptr<kit::Label> preDesc;
    std::weak_ptr<kit::Label> preContent;

    static constexpr const char* kReuseIdentifier = "cell";
    // Where the interface file puts the description; the rules move it up from there.
    static constexpr double kContentTop = 70;
};

}  // namespace ravo
