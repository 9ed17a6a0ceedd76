#pragma once

#include <memory>
#include <optional>

#include "detail/RVSTProductBaseCell.h"
#include "model/UserReviewM.h"

namespace kit {
class ImageView;
class Label;
class ScrollView;
class TapGestureRecognizer;
}  // namespace kit

namespace ravo {

// A review: name, "满意度:…%", "点评时间:…", the text and the photos in rows of three; a tapped
// photo opens the full-screen browser at that photo. One guard shared by every review cell lets
// a browser open at most once a second. From the interface file "RVFTCommentCell".
class RVFTCommentCell : public RVSTProductBaseCell {
public:
    using RVSTProductBaseCell::RVSTProductBaseCell;

    static void registerNib();
    static std::shared_ptr<RVFTCommentCell> create();
    static constexpr const char* kReuseIdentifier = "RVFTCommentCell";

    void awakeFromNib() override;
    // Shows the review; the photo views of an earlier review go.
    void setDataWithModel(const UserReviewM& review);
    void touchDRImage(const kit::TapGestureRecognizer& recognizer);
    static void changShowState();

    // The row height for a review, measured with this cell's text label.
    double heightForReview(const UserReviewM& review);

    std::weak_ptr<kit::Label> lblUserName;
    std::weak_ptr<kit::Label> lblSatisfaction;
    std::weak_ptr<kit::Label> lblDate;
    std::weak_ptr<kit::Label> lblContent;
    std::weak_ptr<kit::ScrollView> myScrollView;
    std::weak_ptr<kit::ImageView> imagePhoto;
    std::optional<UserReviewM> review;

    // Whether a browser was opened less than a second ago.
    static bool isShowingBrowser();
};

}  // namespace ravo
