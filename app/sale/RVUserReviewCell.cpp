/*
 * Shows one review with its photos and works out the row height that the table needs before it
 * lays the cell out. A fill copies the review into the cell, sizes the text, then rebuilds the
 * photo views below it. Each photo view carries its index plus 1 as a tag, which a tap turns back
 * into an index for the browser. Filling, measuring and tapping all read the photo list through
 * the same helper, so their counts and order agree.
 */
#include "sale/RVUserReviewCell.h"

#include <limits>

#include "foundation/JsonRead.h"
#include "foundation/TextHelpers.h"
#include "kit/Label.h"
#include "kit/PhotoBrowser.h"
#include "kit/Screen.h"
#include "kit/TapGestureRecognizer.h"
#include "net/URL.h"
#include "parts/RVBaseImageView.h"
#include "sale/CellNib.h"
#include "sale/RowParts.h"

namespace ravo {

namespace {

// The text is measured at this width both in the fill and in the row height; the two have to use
// the same width and font or the row would not fit its text.
constexpr double kTextWidth = 300;
constexpr double kPhotoWidth = 90;
constexpr double kPhotoHeight = 85;
constexpr int kPhotosPerRow = 3;

// The text label starts 20 high with no line limit; the fill gives it its real size. The other
// labels keep these frames.
std::shared_ptr<RVUserReviewCell> buildCell() {
    const double width = kit::Screen::bounds().width();
    const gfx::Color grey = gfx::Color::fromRGB255(0x99, 0x99, 0x99);
    auto cell =
        std::make_shared<RVUserReviewCell>(kit::Rect(0, 0, width, 120), RVUserReviewCell::kReuseIdentifier);
    cell->userReviewName = addLabel(*cell->contentView(), kit::Rect(15, 8, 160, 18), 14, gfx::Color::black());
    auto like = addLabel(*cell->contentView(), kit::Rect(width - 165, 8, 150, 18), 13, gfx::Color::orange());
    like->setTextAlignment(gfx::TextAlignment::Right);
    cell->userReviewLike = like;
    cell->userReviewDate = addLabel(*cell->contentView(), kit::Rect(15, 27, 160, 16), 11, grey);
    auto text = addLabel(*cell->contentView(), kit::Rect(15, 45, kTextWidth, 20), 13, gfx::Color::fromRGB255(0x66, 0x66, 0x66));
    text->setNumberOfLines(0);
    cell->userReviewContent = text;
    return cell;
}

// Gives one entry for each image element, in order. An image without a usable "Url" still gets an
// empty entry, because dropping it would shift the indexes that the tags rely on.
std::vector<std::string> photoAddresses(const UserReviewM& review) {
    std::vector<std::string> addresses;
    for (const nlohmann::json* item : jsonElements(review.CommentImages.get())) {
        const std::string* address = nonEmptyText(jsonField(*item, "Url"));
        addresses.push_back(address ? *address : std::string());
    }
    return addresses;
}

}  // namespace

void RVUserReviewCell::registerNib() {
    registerCellNib<RVUserReviewCell>("RVUserReviewCell", buildCell);
}

std::shared_ptr<RVUserReviewCell> RVUserReviewCell::create() {
    return loadCell<RVUserReviewCell>("RVUserReviewCell");
}

void RVUserReviewCell::setDataSourceForReview(const UserReviewM& review,
                                              const std::shared_ptr<kit::ViewController>& screen) {
    ViewController = screen;
    // The cell's own copy lets a later tap read the photos without going back to the caller's
    // list.
    user = review;
    if (auto label = userReviewName.lock()) label->setText(review.UserName);
    if (auto label = userReviewLike.lock()) label->setText("满意度：" + review.Satisfaction + "%");
    if (auto label = userReviewDate.lock()) label->setText(review.TalkBackTime);
    double y = 0;
    if (auto label = userReviewContent.lock()) {
        label->setText(review.TalkBackContent);
        const gfx::Size size =
            sizeofWithFont(review.TalkBackContent, gfx::Font::systemFont(13), {kTextWidth, 200000000});
        // The origin is kept and just the size changes, so repeated fills do not move the text.
        // The photos start at its lower edge.
        const kit::Rect frame = label->frame();
        label->setFrame(kit::Rect(frame.x(), frame.y(), size.width, size.height));
        y = label->frame().maxY();
    }

    // A reused cell still shows the photos of its last review, so they leave the view before the
    // list that tracks them is emptied.
    for (const auto& photo : photos_) photo->removeFromSuperview();
    photos_.clear();
    double x = 15;
    const auto addresses = photoAddresses(review);
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        auto photo = std::make_shared<RVBaseImageView>(kit::Rect(x, y, kPhotoWidth, kPhotoHeight));
        photo->setImageWithUrlStr(addresses[i]);
        photo->setTag(long(i) + 1);
        photo->setUserInteractionEnabled(true);
        // The photo belongs to the cell and holds this block, so a strong reference back would
        // keep the cell alive forever.
        photo->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>(
            [weak = kit::weakOf(this), tag = long(i) + 1] {
                if (auto self = weak.lock()) self->touchDRImage(tag);
            }));
        addSubview(photo);
        photos_.push_back(photo);
        // Photos 90 wide go to x 15, 110 and 205, with gaps of 5. The fourth (i = 3) starts again
        // at x 15, 90 points lower.
        x += 95;
        if ((i + 1) % kPhotosPerRow == 0) {
            x = 15;
            y += 90;
        }
    }
}

float RVUserReviewCell::rowOfHightForBooking(const UserReviewM& review) {
    const double text = sizeofWithFont(review.TalkBackContent, gfx::Font::systemFont(13),
                                       {kTextWidth, std::numeric_limits<double>::max()})
                            .height;
    const std::size_t photos = photoAddresses(review).size();
    // Rounds up to whole rows: 0 photos give 0 rows, 3 give 1 and 4 give 2. With a text height of
    // 32 and 4 photos the result is 32 + 50 + 170 + 5 = 257.
    const std::size_t rows = (photos + kPhotosPerRow - 1) / kPhotosPerRow;
    return float(text + 50 + kPhotoHeight * double(rows) + 5);
}

// Does nothing before the first fill. The browser gets the full list, so tag 2 opens index 1 and
// the reader can move on to the other photos.
void RVUserReviewCell::touchDRImage(long tag) {
    if (!user) return;
    std::vector<std::optional<net::URL>> photos;
    for (const auto& address : photoAddresses(*user)) photos.push_back(net::URL::fromString(address));
    auto browser = std::make_shared<kit::PhotoBrowser>();
    browser->setCurrentPhotoIndex(int(tag - 1));
    browser->setPhotos(photos);
    browser->show();
}

}  // namespace ravo
