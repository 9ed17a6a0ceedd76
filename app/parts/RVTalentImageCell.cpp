/*
 * Gives the cell one image view, sized once from the frame passed at creation, and hands each new
 * address to that view.
 */
#include "parts/RVTalentImageCell.h"

#include "parts/RVBaseImageView.h"

namespace ravo {

RVTalentImageCell::RVTalentImageCell(const kit::Rect& frame) : kit::CollectionViewCell(frame) {
    talentImageView = std::make_shared<RVBaseImageView>(kit::Rect(0, 0, frame.width(), frame.height()));
    addSubview(talentImageView);
}

void RVTalentImageCell::setDataSource(const std::string& address) {
    talentImageView->setImageWithUrlStr(address);
}

}  // namespace ravo
