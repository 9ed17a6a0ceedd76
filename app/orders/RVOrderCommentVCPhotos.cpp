// The comment form's photos (rows, picker, viewer) and its submission.
#include <nlohmann/json.hpp>

#include "api/RVHttpResponse.h"
#include "api/RVMyHomeService.h"
#include "crypto/Base64.h"
#include "foundation/ColorHelpers.h"
#include "foundation/ImageConversion.h"
#include "gfx/Image.h"
#include "kit/AlertView.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/MediaInfo.h"
#include "kit/MultiPhotoPickerController.h"
#include "kit/NavigationBar.h"
#include "kit/NavigationController.h"
#include "kit/PlaceholderTextView.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "orders/CommentLayout.h"
#include "orders/OrderAlerts.h"
#include "orders/RVOrderCommentDetailVC.h"
#include "orders/RVOrderCommentVC.h"
#include "parts/ViewControllerHUD.h"
#include "sys/Format.h"
#include "sys/Text.h"

namespace ravo {

namespace {

// Key of a photo's text in its record. textViewDidEndEditing writes it, photoCell and submit read
// it; it is absent until the description has been edited.
constexpr const char* kDescription = "Description";
// These tags and CommentLayout::kDescriptionTag are looked up in the same cell, so the three have
// to differ.
constexpr long kThumbnailTag = 31;
constexpr long kLineTag = 32;
constexpr double kJpegQuality = 0.5;

// The description box: the framed picture and, on it, a text view with a placeholder.
std::shared_ptr<kit::PlaceholderTextView> addDescriptionBox(kit::TableViewCell& cell,
                                                            const std::string& placeholder) {
    // The box starts at 94, to the right of the thumbnail that ends at 84, and leaves 10 points at
    // the right edge: on a screen 320 wide it is 216 wide and ends at 310. The text view lies
    // exactly over the picture with a clear background, so that the frame shows through.
    const double width = kit::Screen::applicationFrame().width();
    const kit::Rect frame(94, 9, width - 104, 72);
    cell.addSubview(
        imageViewWithFrame(gfx::Image::named("review_image_description.png"), frame, {8, 8, 8, 8}));
    auto text = std::make_shared<kit::PlaceholderTextView>(frame);
    text->setBackgroundColor(gfx::Color::clear());
    text->setTextColor(gfx::Color::black());
    text->setFont(gfx::Font::systemFont(14));
    text->setPlaceholder(placeholder);
    cell.addSubview(text);
    return text;
}

// The line takes the last point of the row. It is returned without an image, because the choice of
// picture depends on the row and is left to the caller.
std::shared_ptr<kit::ImageView> addBottomLine(kit::TableViewCell& cell) {
    auto line = std::make_shared<kit::ImageView>(
        kit::Rect(0, CommentLayout::kPhotoRowHeight - 1, kit::Screen::applicationFrame().width(), 1));
    line->setTag(kLineTag);
    cell.addSubview(line);
    return line;
}

}  // namespace

// A photo row is built once and then refilled from the record at its index, so a reused cell shows
// the right photo after an insertion or deletion. `row` has to be a valid index of picimagesArray,
// which numberOfRowsInSection ensures.
std::shared_ptr<kit::TableViewCell> RVOrderCommentVC::photoCell(kit::TableView& table, int row) {
    auto cell = table.dequeueReusableCellWithIdentifier("ReviewImageCell");
    if (!cell) {
        cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, "ReviewImageCell");
        auto thumbnail = std::make_shared<kit::Button>(kit::Rect(9, 7.5, 75, 75), kit::ButtonType::Custom);
        thumbnail->setTag(kThumbnailTag);
        thumbnail->addTarget(kit::ControlEvent::TouchUpInside,
                             [weak = kit::weakOf(this)](kit::Control& sender) {
                                 if (auto self = weak.lock())
                                     self->itemButtonClick(static_cast<kit::Button&>(sender));
                             });
        cell->addSubview(thumbnail);
        auto text = addDescriptionBox(*cell, "每张图片都有一个故事, 描述一下吧!(不超过50字)");
        // The tag does two jobs: limitOf finds the description limit by it, and the refill below
        // finds the text view.
        text->setTag(CommentLayout::kDescriptionTag);
        text->setReturnKeyType(kit::ReturnKeyType::Done);
        text->setDelegate(std::weak_ptr<kit::TextViewDelegate>(kit::sharedOf(this)));
        addBottomLine(*cell);
    }
    cell->setBackgroundColor(gfx::Color::fromRGB255(245, 245, 245));
    const auto& record = *picimagesArray[static_cast<std::size_t>(row)];
    if (auto thumbnail = std::dynamic_pointer_cast<kit::Button>(cell->viewWithTag(kThumbnailTag)))
        thumbnail->setBackgroundImage(record.image(kit::MediaInfo::kOriginalImage),
                                      kit::ControlState::Normal);
    // A record without a description sets an empty text. Skipping it would leave the text of the
    // photo this cell showed before.
    if (auto text =
            std::dynamic_pointer_cast<kit::TextView>(cell->viewWithTag(CommentLayout::kDescriptionTag)))
        text->setText(record.text(kDescription).value_or(""));
    // The last photo gets the picture that closes the block, the others the dividing line: with
    // three photos that is row 2. Adding or deleting a photo moves it, so it is chosen on each
    // call.
    const bool last = row == static_cast<int>(picimagesArray.size()) - 1;
    if (auto line = std::dynamic_pointer_cast<kit::ImageView>(cell->viewWithTag(kLineTag)))
        line->setImage(gfx::Image::named(last ? "travel_reviews_line.png" : "blevel_dividing_line"));
    return cell;
}

// Looks like a photo row but holds no data: its text box only shows the placeholder and cannot be
// edited. Selecting the row opens the picker through didSelectRowAtIndexPath.
std::shared_ptr<kit::TableViewCell> RVOrderCommentVC::addPhotoCell(kit::TableView& table) {
    auto cell = table.dequeueReusableCellWithIdentifier("ReviewAddImageCell");
    if (cell) return cell;
    cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, "ReviewAddImageCell");
    cell->setBackgroundColor(gfx::Color::fromRGB255(245, 245, 245));
    addDescriptionBox(*cell, "每张图片都有一个故事, 描述一下吧!")->setEditable(false);
    auto add = std::make_shared<kit::ImageView>(kit::Rect(9, 7.5, 75, 75));
    add->setImage(gfx::Image::named("review_addimage_img"));
    cell->addSubview(add);
    addBottomLine(*cell)->setImage(gfx::Image::named("travel_reviews_line.png"));
    return cell;
}

void RVOrderCommentVC::topPickImages() {
    // The keyboard goes with the form, and what was typed is kept.
    view()->endEditing(true);
    auto picker = std::make_shared<kit::MultiPhotoPickerController>();
    picker->setTitle("图片选择");
    picker->setDelegate(std::weak_ptr<kit::MultiPhotoPickerControllerDelegate>(kit::sharedOf(this)));
    picker->setAllowsMultipleSelection(true);
    // The picker may only fill the places still free: with three photos it allows two. The
    // std::min keeps the unsigned subtraction from wrapping to a huge number should there ever be
    // more than kMaxPhotos.
    picker->setMaximumNumberOfSelection(kMaxPhotos - std::min(kMaxPhotos, picimagesArray.size()));
    picker->setLimitsMaximumNumberOfSelection(true);
    auto navigation = std::make_shared<kit::NavigationController>(picker);
    navigation->navigationBar()->setBackgroundImage(colorTransformToImage(gfx::Color(0.4, 198.0 / 255, 0.4)),
                                                    kit::BarMetrics::Default);
    // The house blue does not read on the green bar.
    navigation->navigationBar()->setTintColor(gfx::Color::whiteColor());
    presentViewController(navigation, true);
}

// New photos go behind the existing ones, so earlier rows keep their indexes and descriptions.
// Each record is copied into an object of its own, as `info` is read-only and the description is
// added to the record later.
void RVOrderCommentVC::didFinishPickingMediaWithInfo(kit::MultiPhotoPickerController& picker,
                                                     const std::vector<kit::MediaInfo>& info) {
    if (picker.allowsMultipleSelection()) {
        for (const kit::MediaInfo& record : info)
            picimagesArray.push_back(std::make_shared<kit::MediaInfo>(record));
    }
    reload();
    picker.dismissViewController(true);
}

void RVOrderCommentVC::imagePickerControllerDidCancel(kit::MultiPhotoPickerController& picker) {
    picker.dismissViewController(true);
}

std::string RVOrderCommentVC::descriptionForNumberOfPhotos(kit::MultiPhotoPickerController&,
                                                           std::size_t numberOfPhotos) {
    return sys::format("共%lu张", static_cast<unsigned long>(numberOfPhotos));
}

// Opens the tapped photo in a viewer. The viewer gets the row as photoIndex and this screen as its
// delegate, through which deleteReviewPhotoAtIndex is called; the index is good only while
// picimagesArray stays unchanged.
void RVOrderCommentVC::itemButtonClick(kit::Button& thumbnail) {
    const auto row = rowOf(thumbnail);
    if (!row || *row < 0 || static_cast<std::size_t>(*row) >= picimagesArray.size()) return;
    auto viewer = std::make_shared<CheckReviewPhoto>();
    viewer->picImage = picimagesArray[static_cast<std::size_t>(*row)]->image(kit::MediaInfo::kOriginalImage);
    viewer->photoIndex = *row;
    viewer->delegate = std::weak_ptr<CheckReviewPhotoDelegate>(kit::sharedOf(this));
    auto navigation = std::make_shared<kit::NavigationController>(viewer);
    navigation->navigationBar()->setBarStyle(kit::BarStyle::Black);
    navigation->navigationBar()->setTranslucent(true);
    presentViewController(navigation, true);
}

// An index outside the array is ignored. Removing a record takes its description along and moves
// later photos up by one, so the rows have to be rebuilt.
void RVOrderCommentVC::deleteReviewPhotoAtIndex(long index) {
    if (index < 0 || static_cast<std::size_t>(index) >= picimagesArray.size()) return;
    picimagesArray.erase(picimagesArray.begin() + index);
    reload();
}

// Stores a finished description in its photo's record. It runs when the user leaves the text and
// also when reload, topPickImages or submit end the editing.
void RVOrderCommentVC::textViewDidEndEditing(kit::TextView& textView) {
    // The comment's cell is row 0 of its own section, and rowOf does not tell sections apart.
    // Without this return the comment would be stored as the description of the first photo.
    if (&textView == inputTextView.get()) return;
    const auto row = rowOf(textView);
    if (!row || *row < 0 || static_cast<std::size_t>(*row) >= picimagesArray.size()) return;
    picimagesArray[static_cast<std::size_t>(*row)]->set(kDescription, textView.text());
}

gfx::ImagePtr RVOrderCommentVC::CropImage(const gfx::ImagePtr& image, const kit::Rect& rect) {
    return imageAtRect(image, rect);
}

// Cuts the largest centred square, encodes it as JPEG and then as base64. A missing photo, a
// failed crop or a failed encoding gives an empty string.
std::string RVOrderCommentVC::pictureStream(const gfx::ImagePtr& photo) {
    if (!photo) return {};
    const auto w = static_cast<long>(photo->size().width);
    const auto h = static_cast<long>(photo->size().height);
    // The longer side loses half of the difference at each end. A photo of 400 by 300 is cut from
    // x = 50 with side 300; one of 300 by 401 from y = 50, as 101 / 2 drops the remainder. A
    // square photo takes the second branch with offset 0 and is kept whole.
    const kit::Rect square = w > h ? kit::Rect(static_cast<double>((w - h) / 2), 0, h, h)
                                   : kit::Rect(0, static_cast<double>((h - w) / 2), w, w);
    const auto cropped = CropImage(photo, square);
    const auto jpeg = cropped ? cropped->jpegData(kJpegQuality) : std::nullopt;
    return jpeg ? crypto::base64Encode(*jpeg) : std::string();
}

// The checks run from the top of the form to the bottom and stop at the first failure, so the user
// sees one message at a time.
std::optional<std::string> RVOrderCommentVC::failedCheck() const {
    const std::string text = inputTextView ? inputTextView->text() : std::string();
    if (text.empty()) return "点评内容不能为空";
    // Length is counted in UTF-16 units, not bytes: a common Chinese character counts as 1, most
    // emoji as 2. Exactly 20 units pass, 19 do not.
    const std::size_t length = sys::utf16Length(text);
    if (length < 20) return "点评内容不能少于20字";
    if (length > 200) return "点评内容不能超过200字";
    if (picimagesArray.empty()) return "请至少给大家分享一张出游照片哦";
    // The guide's score may stay 0.
    for (std::size_t i = 0; i < 4; ++i) {
        // Position 0 cannot hold the form back once the three after it are rated: even scores of
        // 1, 1 and 1 give (3 + 2) / 4 = 1.
        if (satisArray[i].SatisValue == 0) return "请对本次旅游评分";
    }
    return std::nullopt;
}

// Ends any editing, checks the form, builds the pictures and sends all of it. isSubmitting stays
// set from the request to its final answer, and each way out of the callbacks clears it and hides
// the loading message; a new branch has to do the same or "提交" stops responding.
void RVOrderCommentVC::submit() {
    // A description being typed ends here and is sent with its photo.
    view()->endEditing(true);
    if (isSubmitting) return;
    if (const auto failure = failedCheck()) {
        showAlert(*failure, "", "我知道了");
        return;
    }
    nlohmann::json pictures = nlohmann::json::array();
    for (const auto& record : picimagesArray) {
        nlohmann::json picture = {
            {"PictureName", "jpg"},
            {"PictureStream", pictureStream(record->image(kit::MediaInfo::kOriginalImage))}};
        // A photo whose description was never edited is sent without "PictureRemark"; one that was
        // edited and emptied again sends an empty text.
        if (const auto description = record->text(kDescription)) picture["PictureRemark"] = *description;
        pictures.push_back(std::move(picture));
    }
    isSubmitting = true;
    showLoadingWithMessage(*this);
    auto score = [this](std::size_t index) { return std::to_string(satisArray[index].SatisValue); };
    // Taken once, so that the follow-up question after an unclear answer concerns the order that
    // was commented, even if the service holds another one by then.
    const std::string orderId = service->order ? service->order->OrderID.value_or("") : std::string();
    // The callbacks share ownership of the screen, so it still exists when the answer comes, even
    // if the user has left the form.
    auto self = kit::sharedOf(this);
    service->plWithUsrComment(
        inputTextView->text(), score(0), score(1), score(2), score(3), score(4), pictures, orderId,
        [self](const std::optional<std::string>&) { self->commented(); },
        [self, orderId](const std::optional<std::string>& code, const std::optional<std::string>& message) {
            // Without a readable answer the comment may be stored: the order tells, as it can no
            // longer be commented then.
            if (outcomeUnknown(code, message)) {
                self->service->getOrderDetailWithOrderID(
                    orderId,
                    [self, message](const RVOrderDetail& order) {
                        // "Y" means the order can still be commented, so nothing was stored: the
                        // failure is shown and the user may send again. Any other value counts as
                        // stored and continues as after a success.
                        if (order.CanComment == "Y") {
                            self->isSubmitting = false;
                            hideLoading(*self);
                            showTip(failureText(message));
                            return;
                        }
                        self->commented();
                    },
                    [self](const std::optional<std::string>&, const std::optional<std::string>&) {
                        // The order could not be loaded either, so the outcome stays open. The
                        // form is released again and the user is told to look at the order later.
                        self->isSubmitting = false;
                        hideLoading(*self);
                        showTip("点评结果未知，请稍后在订单中查看");
                    });
                return;
            }
            self->isSubmitting = false;
            hideLoading(*self);
            showTip(failureText(message));
        });
}

// Reached after a plain success and after the order has shown that the comment was stored. The
// detail screen gets the same service, from whose `order` it knows which comment to show.
void RVOrderCommentVC::commented() {
    isSubmitting = false;
    hideLoading(*this);
    if (auto navigation = navigationController())
        navigation->pushViewController(std::make_shared<RVOrderCommentDetailVC>(service), true);
}

}  // namespace ravo
