/*
 * Lays out a review's texts and photo thumbnails, computes the row height they need and opens a
 * photo browser on a tap. setDataWithModel keeps the review, fits the text, then places the photos
 * beneath it; heightForReview repeats the same measurements without building photos. A thumbnail's
 * tag is its index in photoAddresses, and touchDRImage builds the browser's list from the same
 * function, so index and photo agree. A static flag shared by the cells blocks a second browser
 * until a timer clears it.
 */
#include "detail/RVFTCommentCell.h"

#include <cmath>
#include <string>
#include <vector>

#include "detail/DetailJson.h"
#include "foundation/ColorHelpers.h"
#include "foundation/JsonRead.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/PhotoBrowser.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "kit/TapGestureRecognizer.h"
#include "net/PercentEncoding.h"
#include "net/URL.h"
#include "parts/NibLabel.h"
#include "parts/RVBaseImageView.h"
#include "sys/RunLoop.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVFTCommentCell";
constexpr double kBrowserGuard = 1;
constexpr double kShortText = 25;
constexpr double kShortRow = 60;

bool& browserGuard() {
    static bool showing = false;
    return showing;
}

// The photos' addresses as the cell loads them: each "Url" text escaped for an address, even
// when it is escaped already.
std::vector<std::string> photoAddresses(const UserReviewM& review) {
    std::vector<std::string> addresses;
    for (const nlohmann::json* entry : jsonElements(review.CommentImages.get()))
        addresses.push_back(net::addingPercentEscapes(textEntry(entry, "Url")));
    return addresses;
}

// At a width of 320 this is (320 - 50) / 3 = 90, so three photos with two gaps of 10 take 290 of
// the area's 297 points.
double photoWidth() {
    return (kit::Screen::applicationFrame().width() - 50) / 3;
}

double photoHeight() {
    return kit::Screen::bounds().width() * 80 / 320;
}

// The text at the label's full width, then fitted to it: a reused label must not keep the
// narrower width of an earlier, shorter text.
void fitText(kit::Label& label, const std::string& text) {
    label.setText(text);
    const kit::Rect frame = label.frame();
    label.setFrame(kit::Rect(frame.x(), frame.y(), kit::Screen::bounds().width() - 50, frame.height()));
    label.sizeToFit();
}

// The height the photos take: a line of up to three photos (and 10 points) per three photos.
double photoLines(std::size_t count) {
    // Four photos give 2 lines, none gives 0.
    return std::ceil(static_cast<double>(count) / 3);
}

kit::Nib::Objects buildCell(const std::shared_ptr<kit::Object>&) {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<RVFTCommentCell>(kit::Rect(0, 0, width, 100), RVFTCommentCell::kReuseIdentifier);
    auto& content = *cell->contentView();
    cell->lblUserName = nibLabel(content, kit::Rect(25, 6, 160, 18), 14, "#333333");
    auto satisfaction = nibLabel(content, kit::Rect(width - 135, 6, 110, 18), 12, "#ff6600");
    satisfaction->setTextAlignment(gfx::TextAlignment::Right);
    cell->lblSatisfaction = satisfaction;
    cell->lblDate = nibLabel(content, kit::Rect(25, 22, 200, 16), 11, "#999999");
    auto text = nibLabel(content, kit::Rect(25, 40, width - 50, 18), 13, "#666666");
    text->setNumberOfLines(0);
    cell->lblContent = text;
    auto photos = std::make_shared<kit::ScrollView>(kit::Rect(15, 68, 297, 0));
    photos->setClipsToBounds(false);
    photos->setShowsHorizontalScrollIndicator(false);
    cell->contentView()->addSubview(photos);
    cell->myScrollView = photos;
    auto quote = std::make_shared<kit::ImageView>(kit::Rect(8, 8, 12, 12));
    cell->contentView()->addSubview(quote);
    cell->imagePhoto = quote;
    return {cell};
}

}  // namespace

void RVFTCommentCell::registerNib() {
    kit::Nib::registerNib(kNibName, buildCell);
}

std::shared_ptr<RVFTCommentCell> RVFTCommentCell::create() {
    return kit::Nib::loadFirst<RVFTCommentCell>(kNibName);
}

void RVFTCommentCell::awakeFromNib() {
    RVSTProductBaseCell::awakeFromNib();
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
}

void RVFTCommentCell::setDataWithModel(const UserReviewM& model) {
    review = model;
    if (auto name = lblUserName.lock()) name->setText(model.UserName);
    if (auto satisfaction = lblSatisfaction.lock()) satisfaction->setText("满意度:" + model.Satisfaction + "%");
    if (auto date = lblDate.lock()) date->setText("点评时间:" + model.TalkBackTime);
    auto content = lblContent.lock();
    // Must run before the photo area is placed, whose top is 10 points under the fitted text.
    if (content) fitText(*content, model.TalkBackContent);
    auto area = myScrollView.lock();
    if (!area) return;
    for (const auto& old : std::vector(area->subviews())) {
        if (kit::isKindOf<RVBaseImageView>(old.get())) old->removeFromSuperview();
    }
    const double s = photoWidth();
    const double hp = photoHeight();
    const auto addresses = photoAddresses(model);
    // With photos of 90 by 80 points, index 4 lands in column 4 % 3 = 1 of the second line, at x =
    // 100 and y = 90.
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        auto photo = std::make_shared<RVBaseImageView>(
            kit::Rect((s + 10) * static_cast<double>(i % 3), std::floor(static_cast<double>(i) / 3) * (hp + 10), s, hp));
        photo->setImageWithUrlStr(addresses[i]);
        photo->setTag(static_cast<long>(i));
        photo->setContentMode(kit::ContentMode::ScaleAspectFill);
        photo->setClipsToBounds(true);
        photo->setUserInteractionEnabled(true);
        // Weak, because the cell holds the photo and the photo holds this handler; a strong
        // pointer would close a cycle and keep the cell alive.
        photo->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>(
            [weak = kit::weakOf(this)](kit::GestureRecognizer& recognizer) {
                if (auto self = weak.lock())
                    self->touchDRImage(static_cast<const kit::TapGestureRecognizer&>(recognizer));
            }));
        area->addSubview(photo);
    }
    const double top = content ? content->frame().maxY() + 10 : 0;
    area->setFrame(kit::Rect(15, top, 297, photoLines(addresses.size()) * (hp + 10)));
}

// Writes the model's text into this cell's label to measure it, so a call on a visible cell
// changes what it shows. On a 320-point screen four photos take 2 * 90 + 10 = 190; a text 48 high
// at y = 40 then gives 40 + 48 + 190 = 278, while one of up to 25 gives the fixed 60 + 190 = 250.
double RVFTCommentCell::heightForReview(const UserReviewM& model) {
    const double photos = photoLines(jsonElements(model.CommentImages.get()).size()) * (photoHeight() + 10) + 10;
    auto content = lblContent.lock();
    if (!content) return kShortRow + photos;
    fitText(*content, model.TalkBackContent);
    const double fitted = content->frame().height();
    return fitted > kShortText ? content->frame().y() + fitted + photos : kShortRow + photos;
}

void RVFTCommentCell::touchDRImage(const kit::TapGestureRecognizer& recognizer) {
    // review stays empty until setDataWithModel has run.
    if (browserGuard() || !review) return;
    browserGuard() = true;
    std::vector<std::optional<net::URL>> photos;
    // An address that gives no URL keeps its place as an empty entry; dropping it would make the
    // later tags point at the wrong photo.
    for (const auto& address : photoAddresses(*review)) photos.push_back(net::URL::fromString(address));
    auto browser = std::make_shared<kit::PhotoBrowser>();
    const auto view = recognizer.view();
    browser->setCurrentPhotoIndex(view ? static_cast<int>(view->tag()) : 0);
    browser->setPhotos(photos);
    browser->show();
    // The guard falls after one second, whether or not the browser is still open. The block holds
    // the cell strongly, so the cell lives at least until then.
    sys::RunLoop::main().postAfter(kBrowserGuard, [self = kit::sharedOf(this)] { self->changShowState(); });
}

void RVFTCommentCell::changShowState() {
    browserGuard() = false;
}

bool RVFTCommentCell::isShowingBrowser() {
    return browserGuard();
}

}  // namespace ravo
