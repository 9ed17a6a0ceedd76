#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "kit/TableViewCell.h"
#include "model/UserReviewM.h"

namespace kit {
class Label;
class ViewController;
}  // namespace kit

namespace ravo {

class RVBaseImageView;

// One user review, from the interface file "RVUserReviewCell": name, satisfaction, time, text
// and the photos three to a row; a tapped photo opens the full-screen photo browser on it. A
// fill replaces the photos of the last one.
class RVUserReviewCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static constexpr const char* kReuseIdentifier = "Cell";
    static void registerNib();
    static std::shared_ptr<RVUserReviewCell> create();

    std::weak_ptr<kit::Label> userReviewDate;
    std::weak_ptr<kit::Label> userReviewLike;
    std::weak_ptr<kit::Label> userReviewName;
    std::weak_ptr<kit::Label> userReviewContent;
    // The screen showing the cell (a back-reference).
    std::weak_ptr<kit::ViewController> ViewController;
    std::optional<UserReviewM> user;

    void setDataSourceForReview(const UserReviewM& review, const std::shared_ptr<kit::ViewController>& screen);
    // The text's height in 13 points within 300 points + 55 + 85 for each row of photos.
    static float rowOfHightForBooking(const UserReviewM& review);
    // Opens the browser on the photo whose view carries `tag` (index + 1).
    void touchDRImage(long tag);

private:
    std::vector<std::shared_ptr<RVBaseImageView>> photos_;
};

}  // namespace ravo
