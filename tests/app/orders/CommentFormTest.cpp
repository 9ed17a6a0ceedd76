// The comment form: scores, text limits, photos, the checks and the submission.
#include <string>
#include <vector>

#include "OrdersTest.h"
#include "api/RVMyHomeService.h"
#include "crypto/Base64.h"
#include "gfx/Canvas.h"
#include "gfx/Image.h"
#include "kit/AlertView.h"
#include "kit/BarButtonItem.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/MediaInfo.h"
#include "kit/MultiPhotoPickerController.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/PlaceholderTextView.h"
#include "kit/TableView.h"
#include "kit/TextView.h"
#include "orders/CommentLayout.h"
#include "orders/RVOrderCommentDetailVC.h"
#include "orders/RVOrderCommentVC.h"
#include "orders/RVOrderDetailCell.h"
#include "orders/RVOrderDetailVC.h"
#include "support/UiDriver.h"
#include "sys/Text.h"

namespace ravo::test {
namespace {

using nlohmann::json;
// Used both to find the recorded submissions and to inject faults, so it has to match the path the
// form posts to.
constexpr const char* kCommentAction = "/Api/MobileOrder450/CommentOrder";

// A photo of `width` x `height` at scale 1 whose left `split` columns are red, the rest blue.
gfx::ImagePtr photo(int width, int height, int split = 0) {
    gfx::Canvas canvas({static_cast<double>(width), static_cast<double>(height)}, 1, true);
    // Blue covers the whole canvas first and red is painted over its left part. The other order
    // would hide the red, and a split of 0 leaves the photo all blue.
    canvas.fillRect(gfx::Rect(0, 0, width, height), gfx::Color(0, 0, 1));
    canvas.fillRect(gfx::Rect(0, 0, split, height), gfx::Color(1, 0, 0));
    return canvas.makeImage();
}

// Drives the form as a user would where it can, and calls the form's own methods where the picker
// or the keyboard would otherwise be needed.
class CommentFormTest : public OrdersTest {
protected:
    // Reaches the form through the button in section 3, row 0 of the order detail. The result is
    // null when the detail did not open or when another screen ended up on top, so the tests
    // assert it first.
    std::shared_ptr<RVOrderCommentVC> openForm(const std::string& orderId = "700014") {
        auto detail = openDetail(orderId);
        if (!detail) return nullptr;
        auto cell = std::dynamic_pointer_cast<RVOrderDetailCell>(cellAt(*detail->tableView.lock(), 3, 0));
        EXPECT_TRUE(cell && ui::tap(cell->payButton.lock()));
        finish();
        return std::dynamic_pointer_cast<RVOrderCommentVC>(top());
    }
    // Opens the real picker but chooses nothing in it: the records are built here and handed to
    // the form as if the picker had finished. An empty list is allowed and merely opens and closes
    // the picker.
    void addPhotos(RVOrderCommentVC& form, std::vector<gfx::ImagePtr> photos) {
        form.topPickImages();
        finish();
        auto stack = std::dynamic_pointer_cast<kit::NavigationController>(form.presentedViewController());
        ASSERT_TRUE(stack);
        auto picker = std::dynamic_pointer_cast<kit::MultiPhotoPickerController>(stack->topViewController());
        ASSERT_TRUE(picker);
        // Read before the photos are delivered, so it is the number the form still allowed when
        // the picker opened.
        lastMaximum = picker->maximumNumberOfSelection();
        std::vector<kit::MediaInfo> records;
        for (auto& image : photos) {
            kit::MediaInfo record;
            record.set(kit::MediaInfo::kOriginalImage, image);
            records.push_back(record);
        }
        form.didFinishPickingMediaWithInfo(*picker, records);
        finish();
    }
    // Section 3 holds the score rows, with the overall score in row 0. A star button's tag is its
    // number of stars, so the tag to look up is the score wanted.
    void rate(RVOrderCommentVC& form, int row, int stars) {
        auto cell = cellAt(*form.reviewTableView, 3, row);
        auto star = std::dynamic_pointer_cast<kit::Button>(cell->viewWithTag(stars));
        ASSERT_TRUE(star && ui::tap(star));
        settle();
    }
    // Copies the five scores in row order, the overall one first.
    std::vector<long> scores(const RVOrderCommentVC& form) {
        std::vector<long> out;
        for (const auto& row : form.satisArray) out.push_back(row.SatisValue);
        return out;
    }
    // Text, a photo and all scores: a form that passes every check.
    void fillIn(RVOrderCommentVC& form) {
        // The text has 28 characters, or 84 bytes in UTF-8, so it lies within the limits whichever
        // way it is measured.
        form.inputTextView->setText("这次旅行非常愉快，行程安排合理，导游讲解细致，值得推荐。");
        addPhotos(form, {photo(640, 480)});
        // On a form without scores, tapping the overall row gives all five rows the same score, so
        // one tap is enough.
        rate(form, 0, 4);
    }
    // Reads the title of the topmost alert and also closes it by its first button. An empty result
    // means there was no alert.
    std::string alertTitle() {
        const auto alerts = ui::alerts();
        if (alerts.empty()) return {};
        const std::string title = alerts.back()->title();
        ui::tapAlertButton(alerts.back(), alerts.back()->buttonTitleAtIndex(0));
        return title;
    }

    // What the picker opened last by addPhotos allowed.
    std::size_t lastMaximum = 0;
};

TEST_F(CommentFormTest, AFreshFormAndTheOverallScore) {
    auto form = openForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title(), "发表评论");
    EXPECT_EQ(form->GAStr, "我的->订单详情->订单评论");
    // The five scores are 0 until rated, which is how the form knows a row has not been answered.
    EXPECT_EQ(scores(*form), (std::vector<long>{0, 0, 0, 0, 0}));
    // Section 2 is the row for adding photos. It is there as long as fewer than five have been
    // chosen.
    EXPECT_EQ(form->reviewTableView->numberOfRowsInSection(2), 1);
    auto info = cellAt(*form->reviewTableView, 0, 0);
    EXPECT_FALSE(ui::isShown(*info->viewWithTag(11)));
    // The product's name above the text box, the upload hint below it.
    auto name = std::dynamic_pointer_cast<kit::Label>(info->viewWithTag(12));
    ASSERT_TRUE(name);
    EXPECT_FALSE(name->text().empty());
    // The positions are compared, not fixed, so the layout may change as long as name, text box
    // and hint keep their order from top to bottom.
    EXPECT_LE(name->frame().maxY(), form->inputTextView->frame().y());
    auto hint = info->viewWithTag(13);
    ASSERT_TRUE(hint && !hint->subviews().empty());
    auto hintText = std::dynamic_pointer_cast<kit::Label>(hint->subviews().front());
    ASSERT_TRUE(hintText);
    EXPECT_EQ(hintText->text(), "上传出游图片（最多5张）");
    EXPECT_TRUE(ui::isShown(*hintText));
    EXPECT_GT(hint->frame().y(), form->inputTextView->frame().maxY());
    EXPECT_GT(hint->frame().width(), 0);
    EXPECT_EQ(form->inputTextView->placeholder(),
              "请您分享一下您对该产品的看法，内容不少于20个字。(不超过200字)");

    struct Step {
        int row;
        int stars;
        // All five scores after the tap, not only the tapped one, because a tap on one row can
        // change others.
        std::vector<long> expected;
    };
    // Each case starts from a fresh set of scores.
    const std::vector<std::vector<Step>> cases = {
        {{0, 3, {3, 3, 3, 3, 3}}, {1, 5, {4, 5, 3, 3, 3}}},
        {{1, 5, {1, 5, 0, 0, 0}}, {2, 4, {2, 5, 4, 0, 0}}},
        {{0, 4, {4, 4, 4, 4, 4}}, {2, 2, {4, 4, 2, 4, 4}}},
        {{4, 1, {0, 0, 0, 0, 1}}},
    };
    // Rating one of rows 1 to 4 sets row 0 to their mean, rounded to the nearest with halves going
    // up. After all are 3, a 5 in row 1 gives (5+3+3+3)/4 = 3.5, so 4. Unrated rows count as 0: a
    // single 5 gives 1.25, so 1, and a single 1 gives 0.25, so 0. Rating row 0 on an empty form
    // fills the others.
    for (const auto& steps : cases) {
        for (auto& row : form->satisArray) row.SatisValue = 0;
        for (const Step& step : steps) {
            rate(*form, step.row, step.stars);
            EXPECT_EQ(scores(*form), step.expected) << "row " << step.row << " at " << step.stars;
        }
    }
    // A row shows as many selected stars as its score.
    auto guide = cellAt(*form->reviewTableView, 3, 4);
    // The last case left this row at 1, so its first star is the selected picture and its second
    // the normal one. The names are compared because they identify the picture used.
    EXPECT_EQ(std::dynamic_pointer_cast<kit::Button>(guide->viewWithTag(1))
                  ->imageForState(kit::ControlState::Normal)
                  ->resourceName(),
              gfx::Image::named("satis_star_select")->resourceName());
    EXPECT_EQ(std::dynamic_pointer_cast<kit::Button>(guide->viewWithTag(2))
                  ->imageForState(kit::ControlState::Normal)
                  ->resourceName(),
              gfx::Image::named("satis_star_normal")->resourceName());
}

// The limit is on encoded bytes, so a Chinese character costs three and a letter one. The main
// text may reach 200 bytes; a photo's description is held to a much smaller size.
TEST_F(CommentFormTest, TextLimitsCountUtf8Bytes) {
    auto form = openForm();
    ASSERT_TRUE(form);
    auto& text = *form->inputTextView;
    // Stands in for typing at the end of a text. It asks the form first, with an empty range
    // placed after the last UTF-16 unit, and changes the text only when the form agrees, so that a
    // refused character leaves no trace.
    const auto append = [&](kit::TextView& view, const std::string& more) {
        const bool accepted =
            form->shouldChangeTextInRange(view, {static_cast<long>(sys::utf16Length(view.text())), 0}, more);
        if (accepted) view.setText(view.text() + more);
        return accepted;
    };
    std::string chinese;
    // 65 characters make 195 bytes, which leaves room for exactly one more.
    for (int i = 0; i < 65; ++i) chinese += "游";
    text.setText(chinese);
    EXPECT_TRUE(append(text, "游"));   // the 66th: 198 bytes
    EXPECT_FALSE(append(text, "游"));  // the 67th: 201 bytes
    // 199 letters plus one make 200 bytes, which is still accepted. The next would be 201, so the
    // limit itself is allowed.
    text.setText(std::string(199, 'a'));
    EXPECT_TRUE(append(text, "a"));
    EXPECT_FALSE(append(text, "a"));

    addPhotos(*form, {photo(64, 48)});
    auto description = std::dynamic_pointer_cast<kit::TextView>(
        cellAt(*form->reviewTableView, 1, 0)->viewWithTag(CommentLayout::kDescriptionTag));
    ASSERT_TRUE(description);
    // 45 letters and one Chinese character make 48 bytes. A second one would make 51 and is
    // refused.
    description->setText(std::string(45, 'x'));
    EXPECT_TRUE(append(*description, "好"));   // 48 bytes
    EXPECT_FALSE(append(*description, "好"));  // 51 bytes

    // The return key gives up the keyboard; its line break counts like any character.
    ASSERT_TRUE(text.becomeFirstResponder());
    text.setText("短");
    // The change is accepted and the keyboard is given up in the same call. The text view was made
    // first responder beforehand, since otherwise losing that state could not be observed.
    EXPECT_TRUE(form->shouldChangeTextInRange(text, {1, 0}, "\n"));
    EXPECT_FALSE(text.isFirstResponder());

    // A text past the limit is cut to whole characters after a moment.
    const std::string letters(197, 'b');
    text.setText(letters + "😀");
    // Setting the text directly skips the check made before a change, so this call reports it
    // afterwards. The cut is delayed: the text is untouched at first and shortened once 0.3
    // seconds have passed.
    form->textViewDidChange(text);
    EXPECT_EQ(text.text(), letters + "😀");
    advance(0.3);
    EXPECT_EQ(text.text(), letters);
}

// The allowance is five minus the photos already chosen: 5 at first, 3 after two, and 1 after five
// less one removed.
TEST_F(CommentFormTest, ThePickerOffersWhatIsLeftOfFive) {
    auto form = openForm();
    ASSERT_TRUE(form);
    addPhotos(*form, {photo(64, 48), photo(64, 48)});
    EXPECT_EQ(lastMaximum, 5u);
    addPhotos(*form, {photo(64, 48), photo(64, 48), photo(64, 48)});
    EXPECT_EQ(lastMaximum, 3u);
    EXPECT_EQ(form->reviewTableView->numberOfRowsInSection(1), 5);
    // With five photos the add row is gone, so its section has no rows at all.
    EXPECT_EQ(form->reviewTableView->numberOfRowsInSection(2), 0);
    // The viewer's removal brings the add row back, and the picker then allows one.
    form->deleteReviewPhotoAtIndex(1);
    settle();
    EXPECT_EQ(form->reviewTableView->numberOfRowsInSection(2), 1);
    // No photos are passed; the picker is opened just to learn its maximum, and the form keeps its
    // four.
    addPhotos(*form, {});
    EXPECT_EQ(lastMaximum, 1u);
    EXPECT_EQ(form->descriptionForNumberOfPhotos(*std::make_shared<kit::MultiPhotoPickerController>(), 12),
              "共12张");
}

// Each case breaks a single rule and meets the others, so the alert's title tells which check
// refused. The lengths sit right at the edges: 19 and 201 letters are refused, while 20 get past
// the text checks and on to the photo and score checks.
TEST_F(CommentFormTest, TheChecksComeInOrder) {
    auto form = openForm();
    ASSERT_TRUE(form);
    struct Case {
        std::string text;
        int photos;
        // In row order. The last case has a 0 in row 2 only: one such unrated row is enough for a
        // refusal, even though the overall score is 3.
        std::vector<long> scores;
        const char* refusal;
    };
    const std::vector<Case> cases = {
        {"", 1, {3, 3, 3, 3, 3}, "点评内容不能为空"},
        {std::string(19, 'a'), 1, {3, 3, 3, 3, 3}, "点评内容不能少于20字"},
        {std::string(201, 'a'), 1, {3, 3, 3, 3, 3}, "点评内容不能超过200字"},
        {std::string(20, 'a'), 0, {3, 3, 3, 3, 3}, "请至少给大家分享一张出游照片哦"},
        {std::string(20, 'a'), 1, {3, 3, 0, 3, 3}, "请对本次旅游评分"},
    };
    addPhotos(*form, {photo(64, 48)});
    // Keeps the chosen photo aside. The fourth case empties the form's list, and the fifth needs
    // the photo back to get as far as the scores.
    const auto photos = form->picimagesArray;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        form->inputTextView->setText(c.text);
        form->picimagesArray = c.photos ? photos : decltype(photos){};
        for (std::size_t i = 0; i < 5; ++i) form->satisArray[i].SatisValue = c.scores[i];
        // Called directly instead of tapping a button, and the form must answer with an alert
        // alone.
        form->submit();
        settle();
        const auto alerts = ui::alerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->title(), c.refusal);
        EXPECT_EQ(alerts[0]->message(), "");
        EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "我知道了");
        ui::tapAlertButton(alerts[0], "我知道了");
    }
    // Checked after all the cases: none of the refused forms may have reached the server.
    EXPECT_TRUE(requestsTo(kCommentAction).empty());
}

// A description being typed survives whatever rebuilds the rows before editing ends: another
// photo, a star.
TEST_F(CommentFormTest, ADescriptionBeingTypedSurvivesAReload) {
    auto form = openForm();
    ASSERT_TRUE(form);
    addPhotos(*form, {photo(640, 480)});
    // Looks the text view up anew on each call. A reload can replace the cell, so a pointer kept
    // from before might belong to a row no longer on screen.
    auto description = [&](int row) {
        auto cell = cellAt(*form->reviewTableView, 1, row);
        return cell ? std::dynamic_pointer_cast<kit::TextView>(cell->viewWithTag(CommentLayout::kDescriptionTag))
                    : nullptr;
    };
    ASSERT_TRUE(description(0) && ui::tap(description(0)));
    ASSERT_TRUE(ui::type("海边日落"));
    // The star is tapped while the description is still being edited, with nothing done to end the
    // editing first. The text must be stored by then or the reload would lose it.
    rate(*form, 0, 4);
    ASSERT_TRUE(description(0));
    EXPECT_EQ(description(0)->text(), "海边日落");

    ASSERT_TRUE(ui::tap(description(0)));
    ASSERT_TRUE(ui::type("，很美"));
    // The second photo adds a row while the first photo's description is open again. That
    // description must stay with row 0 and include the part typed after the first reload.
    addPhotos(*form, {photo(480, 640)});
    ASSERT_TRUE(description(0));
    EXPECT_EQ(description(0)->text(), "海边日落，很美");
}

// The square's side is the photo's shorter edge and it is cut from the middle. For 640 x 480 it
// starts at (640-480)/2 = 80; for 480 x 853 at 186.5, taken as 186.
TEST_F(CommentFormTest, PicturesAreCentredSquaresInBase64) {
    struct Case {
        int width, height, split;
    };
    // 640 x 480 from x 80 (the red left edge is cut away); 480 x 853 from y 186.
    for (const Case c : {Case{640, 480, 80}, Case{480, 853, 0}}) {
        const std::string stream = RVOrderCommentVC::pictureStream(photo(c.width, c.height, c.split));
        // The base64 text has to be one unbroken line.
        EXPECT_EQ(stream.find('\n'), std::string::npos);
        const auto bytes = crypto::base64Decode(stream);
        ASSERT_TRUE(bytes);
        // A JPEG stream begins with the byte 0xFF, so this tells the format apart from PNG, for
        // example.
        EXPECT_EQ(static_cast<unsigned char>((*bytes)[0]), 0xFF);
        auto square = gfx::Image::fromData(*bytes);
        ASSERT_TRUE(square);
        EXPECT_EQ(square->pixelWidth(), std::min(c.width, c.height));
        EXPECT_EQ(square->pixelHeight(), std::min(c.width, c.height));
        // The red part is 80 columns wide, exactly what the crop removes, so a square starting
        // further left would show red here. Red is the top byte of the value; it is compared with
        // a bound, not with 0, because JPEG does not keep colours exactly.
        const std::uint32_t rgba = square->rgbaAt(1, 1);
        EXPECT_LT(rgba >> 24, 0x40u) << "no red at the square's left edge";
    }
    // The rectangle is in pixels at scale 1: rows 186 to 665 of 853, so it lies fully inside the
    // photo.
    EXPECT_EQ(RVOrderCommentVC::CropImage(photo(480, 853), kit::Rect(0, 186, 480, 480))->pixelHeight(), 480);
}

TEST_F(CommentFormTest, SubmittingSendsTheCommentAndOpensIt) {
    auto form = openForm();
    ASSERT_TRUE(form);
    form->inputTextView->setText("这次旅行非常愉快，行程安排合理，导游讲解细致，值得推荐。");
    addPhotos(*form, {photo(640, 480), photo(480, 853), photo(64, 64)});
    // The first photo's description is typed and erased; the third's is still being typed.
    auto describe = [&](int row, const std::string& text, bool end) {
        auto view = std::dynamic_pointer_cast<kit::TextView>(
            cellAt(*form->reviewTableView, 1, row)->viewWithTag(CommentLayout::kDescriptionTag));
        ASSERT_TRUE(view->becomeFirstResponder());
        view->setText(text);
        if (end) view->resignFirstResponder();
    };
    // Rows 1 to 3 are rated and row 4 is left at 0. The overall score becomes (5+4+3+0)/4 = 3, the
    // value expected in the request below.
    rate(*form, 1, 5);
    rate(*form, 2, 4);
    rate(*form, 3, 3);
    describe(0, "", true);
    // Comes last so that this description is still open when the form is submitted.
    describe(2, "海边日落", false);
    // Two taps before the answer send one comment.
    form->submit();
    form->submit();
    settleRequests();
    const auto sent = requestsTo(kCommentAction);
    // The second submit came before any answer, so it must be ignored instead of storing the
    // comment twice.
    ASSERT_EQ(sent.size(), 1u);
    const json& comment = sent[0];
    EXPECT_EQ(comment.value("OrderID", ""), "700014");
    EXPECT_EQ(comment.value("UsrSatisfactionLevelStar", -1), 3);
    EXPECT_EQ(comment.value("TrafficScore", -1), 5);
    // The row left unrated is sent as 0 and does not stop the submission, unlike the unrated row 2
    // in the checks above.
    EXPECT_EQ(comment.value("GuideScore", -1), 0);
    const json pictures = comment.value("PictureFileList", json::array());
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures[0].value("PictureName", ""), "jpg");
    // The default "(absent)" separates an empty remark from a missing one. A description typed and
    // erased is sent as "", one never touched has no key, and one still being typed is sent as it
    // stands.
    EXPECT_EQ(pictures[0].value("PictureRemark", "(absent)"), "");
    EXPECT_FALSE(pictures[1].contains("PictureRemark"));
    EXPECT_EQ(pictures[2].value("PictureRemark", "(absent)"), "海边日落");
    finish();
    auto page = std::dynamic_pointer_cast<RVOrderCommentDetailVC>(top());
    ASSERT_TRUE(page);
    // The comment's page works on the same service object as the form, not on one of its own.
    EXPECT_EQ(page->service, form->service);
    // The page is pushed on top of the form, which stays in the stack directly beneath it. Going
    // back to the order detail therefore means skipping one screen.
    EXPECT_EQ(navigation->viewControllers()[navigation->viewControllers().size() - 2], form);
}

TEST_F(CommentFormTest, ARefusedCommentKeepsEverything) {
    auto form = openForm();
    ASSERT_TRUE(form);
    fillIn(*form);
    // The server's answer is replaced by one carrying an error, whose Message is what the alert
    // must show. The form is filled in before this, so only the submission is affected.
    server().inject(kCommentAction,
                    devserver::Fault::replacePayload(
                        json{{"ErrorMessage", {{"ID", "1"}, {"Message", "图片数据错误"}}}}.dump()));
    form->submit();
    settleRequests();
    settle();
    const auto alerts = ui::alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "温馨提示");
    EXPECT_EQ(alerts[0]->message(), "图片数据错误");
    ui::tapAlertButton(alerts[0], "确定");
    EXPECT_EQ(top(), form);
    // Photos and scores outlive the refusal, so the user can send again without entering them
    // anew.
    EXPECT_EQ(form->picimagesArray.size(), 1u);
    EXPECT_EQ(scores(*form), (std::vector<long>{4, 4, 4, 4, 4}));
    // It may be sent again.
    form->submit();
    settleRequests();
    // The count includes the refused attempt. A form that still believed a submission was running
    // would send nothing the second time and leave the count at 1.
    EXPECT_EQ(requestsTo(kCommentAction).size(), 2u);
}

// A comment without a readable answer may be stored: the order read again tells. Stored, its
// page opens and the order detail under it no longer offers "点评"; not stored, the form stays.
TEST_F(CommentFormTest, ACommentWithoutAReadableAnswerIsCheckedOnTheOrder) {
    // Both faults look alike to the form, which gets no readable answer. They differ in whether
    // the server took the comment, and only reading the order again can show that.
    const struct {
        const char* name;
        devserver::Fault fault;
        // Whether the comment is expected on the server, which decides the screen the user must
        // end up on.
        bool stored;
    } cases[] = {
        {"reply lost", devserver::Fault::dropConnection(), true},
        {"never reached the server", devserver::Fault::redirect("http://127.0.0.1:1/closed"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases need different orders: the first one really stores a comment on 700014, so
        // that order can no longer open the form afterwards.
        auto form = openForm(c.stored ? "700014" : "700004");
        ASSERT_TRUE(form);
        fillIn(*form);
        server().inject(kCommentAction, c.fault);
        form->submit();
        settleRequests();
        finish();
        if (c.stored) {
            EXPECT_TRUE(std::dynamic_pointer_cast<RVOrderCommentDetailVC>(top()));
            // The lost reply must not be reported to the user, since the comment did arrive.
            EXPECT_TRUE(ui::alerts().empty());
            // Back to the order detail, read again: nothing left to comment.
            navigation->popToViewController(navigation->viewControllers()[navigation->viewControllers().size() - 3],
                                            false);
            // The stack ends with order detail, form and comment page, so the third from the end
            // is the detail. Its order must be read again before the check below, or the old
            // CanComment would still be seen.
            settleRequests();
            finish();
            auto detail = std::dynamic_pointer_cast<RVOrderDetailVC>(top());
            ASSERT_TRUE(detail);
            EXPECT_NE(detail->service->orderDetail->CanComment, "Y");
        } else {
            // Reading the title also closes the alert, which would otherwise stay open when the
            // next steps leave the form.
            EXPECT_EQ(alertTitle(), "温馨提示");
            EXPECT_EQ(top(), form);
        }
        // Returns to the root without animation so that the next case opens its order from the
        // same starting point.
        navigation->popToRootViewController(false);
        finish();
    }
}

TEST_F(CommentFormTest, BackAsksBeforeDroppingTheComment) {
    auto form = openForm();
    ASSERT_TRUE(form);
    auto left = form->navigationItem()->leftBarButtonItem();
    // The item is drawn by a custom view, so that view is what gets tapped. Nothing has been
    // entered yet: the question comes even for an untouched form.
    ASSERT_TRUE(left && ui::tap(left->customView()));
    settle();
    auto alerts = ui::alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->message(), "您正在编辑点评, 是否仍要返回?");
    ui::tapAlertButton(alerts[0], "继续编辑");
    finish();
    // "继续编辑" only closes the question; the same form object must still be on top.
    EXPECT_EQ(top(), form);
    // The second round calls the back action directly, since the tap on the bar item has been
    // covered above.
    form->bsBackBarClicked();
    ui::tapAlertButton(ui::alerts()[0], "立即返回");
    finish();
    // "立即返回" removes the form alone and lands on the order detail it was opened from.
    EXPECT_TRUE(std::dynamic_pointer_cast<RVOrderDetailVC>(top()));
}

}  // namespace
}  // namespace ravo::test
