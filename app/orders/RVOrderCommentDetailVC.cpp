/*
 * Fetches the comment on the service's current order and shows it in a table: the text with its
 * reward line, the photos, and the star scores. The reply is stored in infoDic, and setData
 * derives the text sizes and the score rows from it. Heights and cells are then read from these,
 * so setData must run after infoDic changes and before the rows are drawn. Cells get tagged
 * subviews once and are filled on each pass by looking the tags up. The bar buttons share the
 * comment and lead back to the order detail.
 */
#include "orders/RVOrderCommentDetailVC.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "api/RVMyHomeService.h"
#include "foundation/ColorHelpers.h"
#include "foundation/Conversion.h"
#include "foundation/EventHooks.h"
#include "foundation/JsonRead.h"
#include "foundation/TextHelpers.h"
#include "gfx/Image.h"
#include "kit/BarButtonItem.h"
#include "kit/Button.h"
#include "kit/ImageCache.h"
#include "kit/ImageLoader.h"
#include "kit/ImageView.h"
#include "kit/ImageViewLoading.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "net/URL.h"
#include "orders/CommentLayout.h"
#include "orders/MutabelFontLabel.h"
#include "orders/RVOrderDetailVC.h"
#include "parts/ViewControllerHUD.h"
#include "sys/Device.h"
#include "sys/Format.h"

namespace ravo {

namespace {

// The row count, height and cell methods treat a section other than these two as the scores.
constexpr int kCommentSection = 0;
constexpr int kPhotoSection = 1;
// The line rewardLine gives for no photos has 20 and 100 written in its text, so it must change
// along with these two values.
constexpr double kRewardPerPhoto = 20;
constexpr unsigned long kRewardCap = 100;

struct Score {
    const char* key;
    const char* subject;
};
// setData walks this table from top to bottom, so its order is also the order of the score rows
// below the overall one.
constexpr Score kPartialScores[] = {{"TrafficScore", "交通:"},
                                    {"LodgingScore", "酒店:"},
                                    {"CustomerServiceScore", "客服:"},
                                    {"GuideScore", "导游:"}};

double screenWidth() {
    return kit::Screen::applicationFrame().width();
}

// The integer part of W - 44: the comment's wrapping width.
double textWidth() {
    // A screen 320 wide gives 276. setData measures with this width and commentCell lays the label
    // out with it; if the two differed, the row height would no longer fit the wrapped text.
    return static_cast<double>(static_cast<long>(screenWidth() - 44));
}

// Made anew each time a cell is filled, because the comment row's height depends on the texts.
std::shared_ptr<kit::View> plainBackground(double height) {
    auto view = std::make_shared<kit::View>(kit::Rect(0, 0, screenWidth(), height));
    view->setBackgroundColor(gfx::Color::fromRGB255(245, 245, 245));
    return view;
}

// Gives null when the tag is absent or its view is of another class, so callers test the result
// before using it.
template <class T>
std::shared_ptr<T> tagged(kit::TableViewCell& cell, long tag) {
    return std::dynamic_pointer_cast<T>(cell.viewWithTag(tag));
}

// The frame starts empty, so the caller must set one at creation or on each filling. Zero lines
// means no limit, which lets the text wrap.
std::shared_ptr<kit::Label> addLabel(kit::TableViewCell& cell, long tag, const gfx::Font& font,
                                     const gfx::Color& colour) {
    auto label = std::make_shared<kit::Label>(kit::Rect());
    label->setTag(tag);
    label->setFont(font);
    label->setTextColor(colour);
    label->setBackgroundColor(gfx::Color::clear());
    label->setNumberOfLines(0);
    cell.addSubview(label);
    return label;
}

std::shared_ptr<kit::ImageView> addImage(kit::TableViewCell& cell, long tag, const char* name) {
    auto image = std::make_shared<kit::ImageView>(gfx::Image::named(name));
    image->setTag(tag);
    cell.addSubview(image);
    return image;
}

// A field that yields no text becomes empty text, so measuring and filling labels need no case of
// their own for it.
std::string textOf(const nlohmann::json& dict, const char* key) {
    return toString(jsonField(dict, key)).value_or("");
}

}  // namespace

RVOrderCommentDetailVC::RVOrderCommentDetailVC(std::shared_ptr<RVMyHomeService> service)
    : service(std::move(service)) {}

// Defined here, where json.hpp is included, so that the pointer in infoDic destroys a complete
// type.
RVOrderCommentDetailVC::~RVOrderCommentDetailVC() = default;

// The second part names the pieces of the line to highlight. Three photos give "3" and "60"; five
// reach the cap with "5" and "100", and seven still earn 100.
std::pair<std::string, std::vector<std::string>> RVOrderCommentDetailVC::rewardLine(std::size_t photos) {
    if (photos == 0) return {"上传出游照片, 每张额外奖励20Ravo币, 最高100Ravo币", {"20", "100"}};
    // The %lu in the format needs exactly this type, which std::size_t is not on every platform.
    const auto count = static_cast<unsigned long>(photos);
    const auto reward = std::min(static_cast<unsigned long>(kRewardPerPhoto) * count, kRewardCap);
    return {sys::format("共上传%lu张  已奖励%luRavo币", count, reward),
            {std::to_string(count), std::to_string(reward)}};
}

void RVOrderCommentDetailVC::viewDidLoad() {
    OrderScreen::viewDidLoad();
    setTitle("评论详情");
    // The table may ask for rows before the reply arrives. With an empty object and no scores, the
    // photo and score sections have no rows until then, and reading infoDic finds a valid object.
    infoDic = std::make_unique<nlohmann::json>(nlohmann::json::object());
    satisArray.clear();
    const kit::Rect frame = kit::Screen::applicationFrame();
    const double statusBar = sys::Device::majorVersion() > 6 ? 0 : 20;
    commentTableView = std::make_shared<kit::TableView>(
        kit::Rect(0, 0, frame.width(), frame.height() - 44 - statusBar), kit::TableViewStyle::Plain);
    commentTableView->setBackgroundColor(gfx::Color::clear());
    commentTableView->setShowsVerticalScrollIndicator(false);
    commentTableView->setShowsHorizontalScrollIndicator(false);
    commentTableView->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    commentTableView->setDelegate(std::weak_ptr<kit::TableViewDelegate>(kit::sharedOf(this)));
    commentTableView->setDataSource(std::weak_ptr<kit::TableViewDataSource>(kit::sharedOf(this)));
    view()->addSubview(commentTableView);
    showLoadingWithMessage(*this);
    const std::string orderId = service->order ? service->order->OrderID.value_or("") : std::string();
    // The request's callbacks hold the page strongly, so it lives until the reply. The bar buttons
    // belong to the page itself and therefore hold it weakly, to avoid a cycle.
    auto self = kit::sharedOf(this);
    service->hqplWithOrderID(
        orderId, "150", "150",
        [self](const nlohmann::json& comment) {
            hideLoading(*self);
            *self->infoDic = comment.is_object() ? comment : nlohmann::json::object();
            // Sizes and score rows must be ready before the table asks for heights. A reply that
            // is not an object arrives here as an empty one, which leaves no text and no photos.
            self->setData();
            self->commentTableView->reloadData();
        },
        [self](const std::optional<std::string>&, const std::optional<std::string>&) { hideLoading(*self); });
    setRightButtonWithTitle("分享", nullptr, nullptr, nullptr, nullptr, [weak = kit::weakOf(this)] {
        if (auto page = weak.lock()) page->share();
    });
    // Back lands on the order detail, past the comment form.
    setLeftButtonWithTitle("", nullptr, nullptr, nullptr, nullptr, [weak = kit::weakOf(this)] {
        if (auto page = weak.lock()) page->bsBackBarClicked();
    });
}

// The bar item is built around a view, so the button is placed in a container first. Setting the
// item replaces the former one. viewDidLoad passes no images, which leaves just the title.
void RVOrderCommentDetailVC::setRightButtonWithTitle(const std::string& title, const ImagePtr& image,
                                                     const ImagePtr& highlightedImage, const ImagePtr& bgImg,
                                                     const ImagePtr& highlightedBgImage, Action action) {
    const kit::Rect frame(12, 0, 35, 35);
    auto button = std::make_shared<kit::Button>(frame, kit::ButtonType::Custom);
    button->setTitle(title, kit::ControlState::Normal);
    button->titleLabel()->setFont(gfx::Font::boldSystemFont(14));
    // A custom button's title is white unless told otherwise, and the bar is light.
    button->setTitleColor(ColorRGBWithString("#3ba5cc"), kit::ControlState::Normal);
    button->setAdjustsImageWhenHighlighted(true);
    button->setImage(image, kit::ControlState::Normal);
    button->setImage(highlightedImage, kit::ControlState::Highlighted);
    button->setBackgroundImage(bgImg, kit::ControlState::Normal);
    button->setBackgroundImage(highlightedBgImage, kit::ControlState::Highlighted);
    button->addTarget(kit::ControlEvent::TouchUpInside, std::move(action));
    auto container = std::make_shared<kit::View>(frame);
    container->addSubview(button);
    auto item = std::make_shared<kit::BarButtonItem>(container);
    item->setBackgroundVerticalPositionAdjustment(0, kit::BarMetrics::Default);
    navigationItem()->setRightBarButtonItem(item);
}

// Looks through the stack in its stored order and returns after the first match, so it pops once
// at most and does not go on looping over a stack that has changed.
void RVOrderCommentDetailVC::bsBackBarClicked() {
    auto navigation = navigationController();
    if (!navigation) return;
    for (const auto& screen : navigation->viewControllers()) {
        if (kit::isMemberOf<RVOrderDetailVC>(screen.get())) {
            navigation->popToViewController(screen, true);
            return;
        }
    }
}

// The pointer leads into infoDic and is invalid once another reply is stored, so it must be used
// at once. An empty array is not null: a caller that takes the first photo has to test for empty
// as well.
const nlohmann::json* RVOrderCommentDetailVC::images() const {
    const auto* list = infoDic ? jsonField(*infoDic, "CommentImageList") : nullptr;
    return list && list->is_array() ? list : nullptr;
}

void RVOrderCommentDetailVC::setData() {
    const double width = textWidth();
    // Fonts and widths here must match the labels in commentCell: bold 16 at width + 20 for the
    // name, bold 14 at width for the comment. Both are measured within a height of 200.
    mProductNameHeight =
        sizeofWithFont(textOf(*infoDic, "ProductName"), gfx::Font::boldSystemFont(16), {width + 20, 200})
            .height;
    const std::string comment = textOf(*infoDic, "UsrComment");
    mCommitInfoHeight = sizeofWithFont(comment, gfx::Font::boldSystemFont(14), {width, 200}).height;
    // Measured as one long line, from which commentCell works out where the last wrapped line
    // ends.
    mCommitInfoWidth = sizeofWithFont(comment, gfx::Font::boldSystemFont(14), {5120, 18}).width;
    satisArray.clear();
    // Goes in first and even when it is zero, because satisCell gives row 0 the overall
    // background.
    satisArray.push_back(
        {"总体评分:", static_cast<long>(integerValue(jsonField(*infoDic, "UsrSatisfactionLevelStar")))});
    // Zero means no row: traffic 4, lodging 0, customer service 5 and guide 0 leave the overall
    // row followed by two more.
    for (const Score& score : kPartialScores) {
        const auto value = static_cast<long>(integerValue(jsonField(*infoDic, score.key)));
        if (value != 0) satisArray.push_back({score.subject, value});
    }
    commentTableView->reloadData();
    commentTableView->setHidden(false);
}

int RVOrderCommentDetailVC::numberOfRowsInSection(kit::TableView&, int section) {
    if (section == kCommentSection) return 1;
    if (section == kPhotoSection) return images() ? static_cast<int>(images()->size()) : 0;
    return static_cast<int>(satisArray.size());
}

std::optional<double> RVOrderCommentDetailVC::heightForRowAtIndexPath(kit::TableView&,
                                                                      const kit::IndexPath& indexPath) {
    // The 36 is the reward line's offset of 16 below the two texts plus its height of 20, as
    // placed in commentCell. A name 20 high and a comment 34 high make a row of 90.
    if (indexPath.section == kCommentSection) return 36 + mProductNameHeight + mCommitInfoHeight;
    if (indexPath.section == kPhotoSection) return CommentLayout::kPhotoRowHeight;
    // Three score rows are 46, 46 and 64 high; an overall row on its own stays at 46.
    const bool last = indexPath.row == static_cast<int>(satisArray.size()) - 1;
    return last && indexPath.row != 0 ? 64 : 46;
}

std::shared_ptr<kit::TableViewCell> RVOrderCommentDetailVC::cellForRowAtIndexPath(
    kit::TableView& table, const kit::IndexPath& indexPath) {
    std::shared_ptr<kit::TableViewCell> cell;
    if (indexPath.section == kCommentSection) {
        cell = commentCell(table);
    } else if (indexPath.section == kPhotoSection) {
        cell = photoCell(table, indexPath.row);
    } else {
        cell = satisCell(table, indexPath.row);
    }
    // Done here once for all kinds of cell, so each of the three makers must return a cell and not
    // null.
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    return cell;
}

std::shared_ptr<kit::TableViewCell> RVOrderCommentDetailVC::commentCell(kit::TableView& table) {
    auto cell = table.dequeueReusableCellWithIdentifier("CommentInfoCell");
    // Subviews, tags, fonts and colours are set up once. Frames and texts follow on every pass,
    // because they depend on the reply.
    if (!cell) {
        cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, "CommentInfoCell");
        addLabel(*cell, 101, gfx::Font::boldSystemFont(16), gfx::Color::darkGray());
        addImage(*cell, 102, "former_quotes");
        addLabel(*cell, 103, gfx::Font::boldSystemFont(14), gfx::Color::gray());
        addImage(*cell, 104, "after_quotes");
        addImage(*cell, 105, "travel_reviews_line.png");
        // Not made by addLabel, since the highlighting below needs this label class.
        auto reward = std::make_shared<MutabelFontLabel>(kit::Rect());
        reward->setTag(106);
        reward->setFont(gfx::Font::boldSystemFont(12));
        reward->setTextColor(gfx::Color::gray());
        reward->setBackgroundColor(gfx::Color::clear());
        cell->addSubview(reward);
    }
    const double nameH = mProductNameHeight;
    const double commentH = mCommitInfoHeight;
    const double width = textWidth();
    cell->setBackgroundView(plainBackground(36 + nameH + commentH));
    if (auto name = tagged<kit::Label>(*cell, 101)) {
        name->setFrame(kit::Rect(12, 4, width + 20, nameH));
        name->setText(service->order ? service->order->ProductName.value_or("") : std::string());
    }
    if (auto open = tagged<kit::View>(*cell, 102)) open->setFrame(kit::Rect(16, nameH + 8, 15, 14));
    if (auto comment = tagged<kit::Label>(*cell, 103)) {
        comment->setFrame(kit::Rect(32, nameH + 8, width, commentH));
        comment->setText(textOf(*infoDic, "UsrComment"));
    }
    if (auto close = tagged<kit::View>(*cell, 104)) {
        // Estimates the end of the last line by counting the lines above as filled edge to edge: a
        // text 600 long wrapped at 276 leaves 48, which puts the mark at x 96. The added 48 is the
        // label's left edge of 32 plus 16. The test on width prevents a remainder by zero.
        const auto lastLine = width >= 1 ? static_cast<long>(mCommitInfoWidth) % static_cast<long>(width) : 0;
        // The mark's bottom edge meets the comment label's: with a name 20 high and a comment 34
        // high, both end at 62.
        close->setFrame(kit::Rect(static_cast<double>(lastLine) + 48, nameH + commentH - 6, 15, 14));
    }
    if (auto line = tagged<kit::View>(*cell, 105))
        line->setFrame(kit::Rect(0, nameH + 12 + commentH, screenWidth(), 1));
    if (auto reward = tagged<MutabelFontLabel>(*cell, 106)) {
        reward->setFrame(kit::Rect(12, nameH + 16 + commentH, width + 20, 20));
        const auto [line, highlights] = rewardLine(images() ? images()->size() : 0);
        // The highlights are pieces of this very line, so the line is set before they are applied.
        reward->setAttributedText(line);
        reward->setNewFontAndColorTextWithArray(highlights, gfx::Font::boldSystemFont(12),
                                                gfx::Color(1.0, 0.4, 0));
    }
    return cell;
}

std::shared_ptr<kit::TableViewCell> RVOrderCommentDetailVC::photoCell(kit::TableView& table, int row) {
    auto cell = table.dequeueReusableCellWithIdentifier("CommentImageCell");
    if (!cell) {
        cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, "CommentImageCell");
        // Frames can be fixed at creation here, because photo rows share one height and their
        // layout does not depend on the text.
        addImage(*cell, 201, "ALLBG.png")->setFrame(kit::Rect(9, 7.5, 75, 75));
        addLabel(*cell, 202, gfx::Font::boldSystemFont(14), gfx::Color::gray())
            ->setFrame(kit::Rect(88, 9, 216, 72));
        // Created without a picture, since which line to draw depends on the row and is decided
        // below.
        addImage(*cell, 203, "")->setFrame(kit::Rect(0, 89, screenWidth(), 1));
    }
    cell->setBackgroundView(plainBackground(CommentLayout::kPhotoRowHeight));
    const auto* list = images();
    // Points into infoDic. It is null for a row past the end, which then loads no photo and shows
    // the default remark.
    const nlohmann::json* entry =
        list && row < static_cast<int>(list->size()) ? &(*list)[static_cast<std::size_t>(row)] : nullptr;
    if (auto photo = tagged<kit::ImageView>(*cell, 201); photo && entry) {
        kit::setImageWithURL(photo, net::URL::fromString(formatted(jsonField(*entry, "ImageUrl"))),
                             gfx::Image::named("ALLBG.png"));
    }
    if (auto remark = tagged<kit::Label>(*cell, 202)) {
        const std::string text = entry ? textOf(*entry, "ImageRemark") : std::string();
        remark->setText(text.empty() ? "此照片暂无描述文字" : text);
    }
    if (auto line = tagged<kit::ImageView>(*cell, 203)) {
        // With three photos, row 2 gets the closing line and the others the divider. Chosen on
        // every pass, because a reused cell may have been the last one before.
        const bool last = list && row == static_cast<int>(list->size()) - 1;
        line->setImage(gfx::Image::named(last ? "travel_reviews_line.png" : "blevel_dividing_line"));
    }
    return cell;
}

std::shared_ptr<kit::TableViewCell> RVOrderCommentDetailVC::satisCell(kit::TableView& table, int row) {
    auto cell = table.dequeueReusableCellWithIdentifier("CommentSatisCell");
    if (!cell) {
        cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, "CommentSatisCell");
        auto subject = addLabel(*cell, 301, gfx::Font::boldSystemFont(16), gfx::Color::gray());
        subject->setFrame(kit::Rect(12, 8, 72, 20));
        subject->setTextAlignment(gfx::TextAlignment::Right);
        // The tag is the star's own number, so the loop that fills the row can find a star without
        // another table. The subject's tag 301 stays clear of 1 to 5.
        for (int star = 1; star <= 5; ++star)
            addImage(*cell, star, "satis_star_select")->setFrame(CommentLayout::starFrame(star));
    }
    // The index is not tested. It holds because the row count is this array's size and setData
    // reloads the table after changing it.
    const auto& satis = satisArray[static_cast<std::size_t>(row)];
    if (auto subject = tagged<kit::Label>(*cell, 301)) subject->setText(satis.Subject);
    // A value of 3 hides stars 4 and 5. Zero hides all five, and a value above 5 shows all five.
    for (int star = 1; star <= 5; ++star) {
        if (auto image = cell->viewWithTag(star)) image->setHidden(star > satis.SatisValue);
    }
    // Only the overall row has a background; a reused cell loses its old one.
    std::shared_ptr<kit::ImageView> background;
    if (row == 0) {
        background = std::make_shared<kit::ImageView>(kit::Rect(0, 0, screenWidth(), 90));
        background->setImage(gfx::Image::named("total_satis.png"));
    }
    cell->setBackgroundView(background);
    return cell;
}

void RVOrderCommentDetailVC::share() {
    const auto* list = images();
    // A comment without photos shares its text and link alone.
    const std::optional<std::string> address =
        list && !list->empty() ? std::optional(formatted(jsonField((*list)[0], "ImageUrl"))) : std::nullopt;
    // Asks only the disk cache, under the same address text photoCell builds its URL from, and
    // starts no download of its own.
    const gfx::ImagePtr image =
        address ? kit::ImageLoader::shared().cache().imageFromDiskCache(address) : nullptr;
    const std::string text =
        service->order ? formatted(service->order->ProductName) : formatted(std::nullopt);
    // Without a loaded order detail there is no link, and the share goes out with text and image.
    const auto link = service->orderDetail ? service->orderDetail->ProductURL : std::nullopt;
    shareWithText(text, image, link);
}

}  // namespace ravo
