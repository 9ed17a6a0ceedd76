#pragma once

#include <memory>
#include <string>

#include "kit/CollectionViewCell.h"

namespace ravo {

class RVBaseImageView;

// A collection cell showing one remote picture over its whole frame at creation (registered
// under "RVTalentImageCell" by the hotel picture strip).
class RVTalentImageCell : public kit::CollectionViewCell {
public:
    explicit RVTalentImageCell(const kit::Rect& frame = kit::Rect());

    void setDataSource(const std::string& address);

    std::shared_ptr<RVBaseImageView> talentImageView;
};

}  // namespace ravo
