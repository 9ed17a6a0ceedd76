// The comment form: its table, the scores and the text limits.
#include "orders/RVOrderCommentVC.h"

#include "api/RVMyHomeService.h"
#include "foundation/ImageConversion.h"
#include "foundation/TextHelpers.h"
#include "gfx/Image.h"
#include "kit/AlertView.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/MediaInfo.h"
#include "kit/NavigationController.h"
#include "kit/PlaceholderTextView.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "orders/CommentLayout.h"
#include "orders/MutabelFontLabel.h"
#include "orders/TextRange.h"
#include "sys/Device.h"
#include "sys/RunLoop.h"
#include "sys/Text.h"

namespace ravo {

namespace {

// The table shows its sections in this order: comment text, picked photos, the row that adds a
// photo, scores, and a closing note. The note is section 4 and has no constant, because the row,
// height and cell methods below reach it through their `default` branches. A new section needs a
// branch in all three and a higher count in numberOfSectionsInTableView, which returns 5.
constexpr int kInfoSection = 0;
constexpr int kPhotoSection = 1;
constexpr int kAddSection = 2;
constexpr int kSatisSection = 3;
// infoCell finds the subviews of a reused cell again by these tags, so they have to differ from
// each other within that cell.
constexpr long kCountTag = 11;
constexpr long kNameTag = 12;
// Tags of their own: the hint once shared the name's and took its place.
constexpr long kHintTag = 13;
constexpr long kRuleTag = 14;
// Tags 1 to 5 of a score cell belong to its stars, where the tag is also the score, so the label's
// tag has to stay outside that range.
constexpr long kSatisLabelTag = 21;
// The order is part of the contract. Position 0 is the overall score, which CalculaSatis derives
// from the others, submit passes the scores on by position, and failedCheck tests the first four
// positions only.
constexpr const char* kSubjects[] = {"总体评分:", "交通:", "酒店:", "客服:", "导游:"};

std::shared_ptr<kit::Label> plainLabel(const kit::Rect& frame, const gfx::Font& font,
                                       const gfx::Color& colour) {
    auto label = std::make_shared<kit::Label>(frame);
    label->setFont(font);
    label->setTextColor(colour);
    label->setBackgroundColor(gfx::Color::clear());
    return label;
}

}  // namespace

RVOrderCommentVC::RVOrderCommentVC(std::shared_ptr<RVMyHomeService> service) : service(std::move(service)) {}

void RVOrderCommentVC::viewDidLoad() {
    OrderScreen::viewDidLoad();
    setTitle("发表评论");
    // The bar button lives as long as the screen, so its action holds the screen weakly; a strong
    // capture would make the screen keep itself alive.
    setRightButtonWithTitle("提交", nullptr, nullptr, nullptr, nullptr, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->submit();
    });
    // The back control asks before dropping what was entered.
    setLeftButtonWithTitle("", nullptr, nullptr, nullptr, nullptr, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->bsBackBarClicked();
    });
    // One row per subject, in the order of kSubjects. A value of 0 means not yet rated, which is
    // what failedCheck looks for.
    for (const char* subject : kSubjects) satisArray.push_back({subject, 0});
    const kit::Rect frame = kit::Screen::applicationFrame();
    // Below system version 7 another 20 points come off the table's height: a frame 460 high gives
    // 460 - 44 - 20 = 396, and from version 7 on 460 - 44 = 416.
    const double statusBar = sys::Device::majorVersion() < 7 ? 20 : 0;
    reviewTableView = std::make_shared<kit::TableView>(
        kit::Rect(0, 0, frame.width(), frame.height() - 44 - statusBar), kit::TableViewStyle::Plain);
    reviewTableView->setBackgroundColor(gfx::Color::clear());
    // The screen owns the table through reviewTableView, so the table gets only weak references
    // back; strong ones would form a cycle.
    reviewTableView->setDataSource(std::weak_ptr<kit::TableViewDataSource>(kit::sharedOf(this)));
    reviewTableView->setDelegate(std::weak_ptr<kit::TableViewDelegate>(kit::sharedOf(this)));
    reviewTableView->setShowsVerticalScrollIndicator(false);
    reviewTableView->setShowsHorizontalScrollIndicator(false);
    reviewTableView->setScrollIndicatorInsets({0, 0, 0, 0});
    reviewTableView->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    view()->addSubview(reviewTableView);
    picimagesArray.clear();
}

// Every change of scores or photos ends here. Ending the edit calls textViewDidEndEditing, which
// writes a photo's text into its record, and only then are the rows rebuilt from satisArray and
// picimagesArray.
void RVOrderCommentVC::reload() {
    // A description being typed reaches its record only when editing ends: end it first, or the
    // rebuilt rows would show the record's older text.
    if (view()) view()->endEditing(true);
    if (reviewTableView) reviewTableView->reloadData();
}

// The adding row disappears once kMaxPhotos is reached: three photos give three photo rows and one
// adding row, five give five photo rows and none. Deleting one of the five brings it back. The
// comment text and the closing note have one row each.
int RVOrderCommentVC::numberOfRowsInSection(kit::TableView&, int section) {
    switch (section) {
        case kPhotoSection:
            return static_cast<int>(picimagesArray.size());
        case kAddSection:
            return picimagesArray.size() < kMaxPhotos ? 1 : 0;
        case kSatisSection:
            return static_cast<int>(satisArray.size());
        default:
            return 1;
    }
}

// Besides answering the height, this measures the product name and leaves the result in
// mProductHeight, which infoCell uses to place its subviews. The height of the first section
// therefore has to be asked for before its cell is built.
std::optional<double> RVOrderCommentVC::heightForRowAtIndexPath(kit::TableView&,
                                                                const kit::IndexPath& indexPath) {
    switch (indexPath.section) {
        case kInfoSection: {
            const double width = kit::Screen::applicationFrame().width();
            const std::string name =
                service->order ? service->order->ProductName.value_or("") : std::string();
            // The width has to match the name label in infoCell, which is inset by 8 points on
            // both sides; otherwise the text would wrap differently from what was measured.
            mProductHeight = sizeofWithFont(name, gfx::Font::boldSystemFont(16), {width - 16, 200}).height;
            // The 93 points hold what infoCell places around the name. With a name 20 points high
            // the row is 113 high: the text view spans 28 to 83, the photo count 91 to 111, and
            // the rule fills the last point from 112.
            return mProductHeight + 93;
        }
        case kPhotoSection:
        case kAddSection:
            return CommentLayout::kPhotoRowHeight;
        case kSatisSection:
            // The last score row is 18 points taller than the others, 64 instead of 46, which
            // leaves space below the scores.
            return indexPath.row == static_cast<int>(satisArray.size()) - 1 ? 64 : 46;
        default:
            return 42;
    }
}

std::shared_ptr<kit::TableViewCell> RVOrderCommentVC::cellForRowAtIndexPath(kit::TableView& table,
                                                                            const kit::IndexPath& indexPath) {
    std::shared_ptr<kit::TableViewCell> cell;
    switch (indexPath.section) {
        case kInfoSection:
            cell = infoCell(table);
            break;
        case kPhotoSection:
            cell = photoCell(table, indexPath.row);
            break;
        case kAddSection:
            cell = addPhotoCell(table);
            break;
        case kSatisSection:
            cell = satisCell(table, indexPath.row);
            break;
        default:
            cell = shareCell(table);
    }
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    return cell;
}

// Subviews are created once per cell, without frames, and are placed and filled on each call,
// because the name's height and the number of photos can change between reloads. The vertical
// positions all start from mProductHeight.
std::shared_ptr<kit::TableViewCell> RVOrderCommentVC::infoCell(kit::TableView& table) {
    const double width = kit::Screen::applicationFrame().width();
    const double h = mProductHeight;
    auto cell = table.dequeueReusableCellWithIdentifier("ReviewInfoCell");
    if (!cell) {
        cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, "ReviewInfoCell");
        auto name = plainLabel(kit::Rect(), gfx::Font::boldSystemFont(16), gfx::Color::black());
        name->setNumberOfLines(0);
        name->setTag(kNameTag);
        cell->addSubview(name);
        // The comment is not copied into a field: this view holds the only text, and failedCheck
        // and submit read it from here. limitOf and textViewDidEndEditing recognise the comment by
        // comparing with this pointer.
        inputTextView = std::make_shared<kit::PlaceholderTextView>(kit::Rect());
        inputTextView->setBackgroundColor(gfx::Color::whiteColor());
        inputTextView->layer().setBorderColor(gfx::Color::lightGray());
        inputTextView->layer().setBorderWidth(1);
        inputTextView->setFont(gfx::Font::systemFont(14));
        inputTextView->setReturnKeyType(kit::ReturnKeyType::Done);
        inputTextView->setPlaceholder("请您分享一下您对该产品的看法，内容不少于20个字。(不超过200字)");
        inputTextView->setDelegate(std::weak_ptr<kit::TextViewDelegate>(kit::sharedOf(this)));
        cell->addSubview(inputTextView);
        auto count = std::make_shared<MutabelFontLabel>(kit::Rect());
        count->setBackgroundColor(gfx::Color::clear());
        count->setTextColor(gfx::Color::black());
        count->setFont(gfx::Font::systemFont(10));
        count->setTag(kCountTag);
        cell->addSubview(count);
        auto hint = std::make_shared<kit::ImageView>(kit::Rect());
        hint->setContentMode(kit::ContentMode::ScaleAspectFill);
        hint->setClipsToBounds(true);
        hint->setTag(kHintTag);
        auto hintText = std::make_shared<MutabelFontLabel>(kit::Rect(0, 6, width, 16));
        hintText->setBackgroundColor(gfx::Color::clear());
        hintText->setTextColor(gfx::Color::black());
        hintText->setFont(gfx::Font::systemFont(9));
        hintText->setTextAlignment(gfx::TextAlignment::Left);
        hintText->setAttributedText("上传出游图片（最多5张）");
        hint->addSubview(hintText);
        cell->addSubview(hint);
        auto line = std::make_shared<kit::ImageView>(gfx::Image::named("travel_reviews_line.png"));
        line->setTag(kRuleTag);
        cell->addSubview(line);
    }
    cell->setBackgroundColor(gfx::Color::fromRGB255(245, 245, 245));
    if (auto name = std::dynamic_pointer_cast<kit::Label>(cell->viewWithTag(kNameTag))) {
        name->setFrame(kit::Rect(8, 4, width - 16, h));
        name->setText(service->order ? service->order->ProductName.value_or("") : std::string());
    }
    inputTextView->setFrame(kit::Rect(10, h + 8, width - 20, 55));
    if (auto count = std::dynamic_pointer_cast<MutabelFontLabel>(cell->viewWithTag(kCountTag))) {
        count->setFrame(kit::Rect(8, h + 71, 64, 20));
        const std::string number = std::to_string(picimagesArray.size());
        count->setAttributedText("已上传" + number + "张");
        count->setNewFontAndColorTextWithString(number, gfx::Font::systemFont(10), gfx::Color(1.0, 0.4, 0));
        // Without photos there is nothing to count, so the label is hidden rather than reading 0.
        count->setHidden(picimagesArray.empty());
    }
    if (auto hint = cell->viewWithTag(kHintTag)) hint->setFrame(kit::Rect(82, h + 65, 230, 20));
    if (auto line = cell->viewWithTag(kRuleTag)) line->setFrame(kit::Rect(0, h + 92, width, 1));
    return cell;
}

// All score rows share one reuse identifier, so whatever differs between rows (subject, lit stars,
// background) has to be set on every call, outside the creation block.
std::shared_ptr<kit::TableViewCell> RVOrderCommentVC::satisCell(kit::TableView& table, int row) {
    auto cell = table.dequeueReusableCellWithIdentifier("ReviewSatisCell");
    if (!cell) {
        cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, "ReviewSatisCell");
        auto label = plainLabel(kit::Rect(12, 8, 72, 20), gfx::Font::systemFont(16), gfx::Color::black());
        label->setTextAlignment(gfx::TextAlignment::Right);
        label->setTag(kSatisLabelTag);
        cell->addSubview(label);
        for (int star = 1; star <= 5; ++star) {
            auto button =
                std::make_shared<kit::Button>(CommentLayout::starFrame(star), kit::ButtonType::Custom);
            // doSatis reads the score straight from the tag, so star 4 has to carry tag 4.
            button->setTag(star);
            button->setImage(gfx::Image::named("satis_star_normal"), kit::ControlState::Normal);
            button->setImage(gfx::Image::named("satis_star_select"), kit::ControlState::Highlighted);
            button->addTarget(kit::ControlEvent::TouchUpInside,
                              [weak = kit::weakOf(this)](kit::Control& sender) {
                                  if (auto self = weak.lock())
                                      self->doSatis(static_cast<kit::Button&>(sender));
                              });
            cell->addSubview(button);
        }
    }
    cell->setBackgroundColor(gfx::Color::clear());
    const auto& satis = satisArray[static_cast<std::size_t>(row)];
    if (auto label = std::dynamic_pointer_cast<kit::Label>(cell->viewWithTag(kSatisLabelTag)))
        label->setText(satis.Subject);
    // Stars up to the score are lit: with a score of 3, stars 1 to 3 get the selected picture and
    // 4 and 5 the normal one. A score of 0 lights none.
    for (int star = 1; star <= 5; ++star) {
        if (auto button = std::dynamic_pointer_cast<kit::Button>(cell->viewWithTag(star))) {
            button->setImage(
                gfx::Image::named(star <= satis.SatisValue ? "satis_star_select" : "satis_star_normal"),
                kit::ControlState::Normal);
        }
    }
    // Only the overall row has the background picture. The null for the other rows is needed, as a
    // reused cell may still carry it.
    cell->setBackgroundView(row == 0 ? std::make_shared<kit::ImageView>(gfx::Image::named("total_satis.png"))
                                     : nullptr);
    return cell;
}

std::shared_ptr<kit::TableViewCell> RVOrderCommentVC::shareCell(kit::TableView& table) {
    auto cell = table.dequeueReusableCellWithIdentifier("ReviewShareCell");
    // The content is the same every time, so a reused cell goes back as it is.
    if (cell) return cell;
    cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, "ReviewShareCell");
    cell->setBackgroundColor(gfx::Color::whiteColor());
    auto note = plainLabel(kit::Rect(10, 10, 300, 21), gfx::Font::systemFont(13), gfx::Color::darkGray());
    note->setText("点评后可分享到：微信、微博、腾讯微博、朋友圈。");
    cell->addSubview(note);
    return cell;
}

void RVOrderCommentVC::didSelectRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
    if (indexPath.section == kAddSection) topPickImages();
}

// Climbs from the view through its ancestors to the first table cell and asks the table where that
// cell is now. Looking the row up at the time of the event keeps it right after cells were reused
// or photos removed. The section is not reported, so a caller must know which section its view
// belongs to.
std::optional<int> RVOrderCommentVC::rowOf(const kit::View& view) const {
    for (auto ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
        if (auto cell = std::dynamic_pointer_cast<kit::TableViewCell>(ancestor)) {
            const auto path = reviewTableView->indexPathForCell(*cell);
            return path ? std::optional(path->row) : std::nullopt;
        }
    }
    return std::nullopt;
}

// A tap on the overall row sets every score to that value; a tap on another row sets that one and
// derives the overall score again. The row is checked first, since the cell may no longer be in
// the table.
void RVOrderCommentVC::doSatis(kit::Button& star) {
    const auto row = rowOf(star);
    if (!row || *row < 0 || static_cast<std::size_t>(*row) >= satisArray.size()) return;
    const long value = star.tag();
    if (*row == 0) {
        for (auto& satis : satisArray) satis.SatisValue = value;
    } else {
        satisArray[static_cast<std::size_t>(*row)].SatisValue = value;
        CalculaSatis();
    }
    reload();
}

// Derives the overall score from the other four rows, with unrated ones counting as 0. Scores 5,
// 5, 4 and 0 add up to 14, and (14 + 2) / 4 gives 4; with 5, 4, 4 and 0 the sum is 13, and 15 / 4
// gives 3. A single score of 3 so far gives 5 / 4 = 1.
void RVOrderCommentVC::CalculaSatis() {
    long sum = 0;
    for (std::size_t i = 1; i < satisArray.size(); ++i) sum += satisArray[i].SatisValue;
    // s / 4 rounded half up; the divisor is 4 whatever is rated.
    satisArray[0].SatisValue = (sum + 2) / 4;
}

// The comment is known by identity and the descriptions by their tag, because there is one
// description view per photo row. The box of the adding row carries no such tag and so has no
// limit.
std::optional<std::size_t> RVOrderCommentVC::limitOf(const kit::TextView& textView) const {
    if (&textView == inputTextView.get()) return kCommentBytes;
    if (textView.tag() == CommentLayout::kDescriptionTag) return kDescriptionBytes;
    return std::nullopt;
}

bool RVOrderCommentVC::shouldChangeTextInRange(kit::TextView& textView, gfx::Range range,
                                               const std::string& replacement) {
    if (replacement == "\n") textView.resignFirstResponder();
    const auto limit = limitOf(textView);
    // The limit applies to the text as it would be after the edit, counted in UTF-8 bytes, and the
    // limit itself is still allowed. In a description of 48 bytes a Chinese character of three
    // bytes would make 51 and is refused, while two ASCII letters make 50 and pass.
    return !limit || replacingRange(textView.text(), range, replacement).size() <= *limit;
}

// Second guard, for text that is over the limit although shouldChangeTextInRange has been asked.
// Text at or below the limit is left alone.
void RVOrderCommentVC::textViewDidChange(kit::TextView& textView) {
    const auto limit = limitOf(textView);
    if (!limit || textView.text().size() <= *limit) return;
    // Whole characters only: a cut never leaves half of one.
    const std::string prefix = sys::utf8PrefixShorterThan(textView.text(), *limit);
    // The prefix is computed now and set 0.2 seconds later. The view is held weakly, as the form
    // may have been closed by then.
    sys::RunLoop::main().postAfter(0.2, [weak = kit::weakOf(&textView), prefix] {
        if (auto view = weak.lock()) view->setText(prefix);
    });
}

void RVOrderCommentVC::bsBackBarClicked() {
    backReviewList();
}

void RVOrderCommentVC::backReviewList() {
    std::make_shared<kit::AlertView>("", "您正在编辑点评, 是否仍要返回?",
                                     std::weak_ptr<kit::AlertViewDelegate>(kit::sharedOf(this)), "立即返回",
                                     std::vector<std::string>{"继续编辑"})
        ->show();
}

// Index 0 is "立即返回", which leaves the form; any other button just closes the alert and keeps what
// was entered.
void RVOrderCommentVC::clickedButtonAtIndex(kit::AlertView&, int buttonIndex) {
    if (buttonIndex != 0) return;
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

}  // namespace ravo
