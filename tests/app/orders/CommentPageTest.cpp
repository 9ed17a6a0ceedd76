// The submitted-comment page: the stored comment, its reward line, photos and scores, sharing
// and going back.
#include <string>
#include <vector>

#include "OrdersTest.h"
#include "api/RVMyHomeService.h"
#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "kit/BarButtonItem.h"
#include "kit/Button.h"
#include "kit/FakeImageFetcher.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "kit/Toast.h"
#include "model/RVOrderList.h"
#include "orders/MutabelFontLabel.h"
#include "orders/RVOrderCommentDetailVC.h"
#include "orders/RVOrderCommentVC.h"
#include "orders/RVOrderDetailVC.h"
#include "sdk/EventHooks.h"
#include "support/UiDriver.h"

namespace ravo::test {
namespace {

using nlohmann::json;
// The stored comment comes from this action. Tests count its requests, make it fail or replace its
// answer, and they set that up before openPage, which has already waited for the load when it
// returns.
constexpr const char* kCommentInfoAction = "/Api/MobileOrder450/GetCommentInfo";

// Section 0 holds the comment itself, section 1 one row for each photo and section 2 one row for
// each score. The views inside the rows are reached by their tags.
class CommentPageTest : public OrdersTest {
protected:
    // The page of a commented order, pushed as the form does, above its detail and form.
    std::shared_ptr<RVOrderCommentDetailVC> openPage(const std::string& orderId = "700016") {
        // A detail that did not open gives a null page, so each test asserts the page before using
        // it.
        auto detail = openDetail(orderId);
        if (!detail) return nullptr;
        // The form lies between the detail and the page, so that going back has something to pass
        // over. The three controllers share the detail's service, which is why
        // page->service->order is the order that the detail loaded.
        navigation->pushViewController(std::make_shared<RVOrderCommentVC>(detail->service), false);
        auto page = std::make_shared<RVOrderCommentDetailVC>(detail->service);
        navigation->pushViewController(page, false);
        finish();
        return page;
    }
    // Gives null when the row is missing, when no view carries the tag and when the view is of
    // another type. Callers that dereference the result at once rely on earlier checks of the row
    // count.
    template <class T>
    std::shared_ptr<T> tagged(RVOrderCommentDetailVC& page, int section, int row, long tag) {
        auto cell = cellAt(*page.commentTableView, section, row);
        return cell ? std::dynamic_pointer_cast<T>(cell->viewWithTag(tag)) : nullptr;
    }
};

TEST_F(CommentPageTest, TheRewardLineCountsPhotos) {
    struct Case {
        std::size_t photos;
        const char* line;
        std::vector<std::string> highlighted;
    };
    // Each photo earns 20 up to a total of 100: four give 80, five give 100, and eight stay at 100
    // instead of 160. The highlighted parts are the numbers in the order they appear in the line,
    // the count and then the sum; without photos they are the rate and the limit.
    for (const Case& c : {Case{0, "上传出游照片, 每张额外奖励20Ravo币, 最高100Ravo币", {"20", "100"}},
                          Case{1, "共上传1张  已奖励20Ravo币", {"1", "20"}},
                          Case{4, "共上传4张  已奖励80Ravo币", {"4", "80"}},
                          Case{5, "共上传5张  已奖励100Ravo币", {"5", "100"}},
                          Case{8, "共上传8张  已奖励100Ravo币", {"8", "100"}}}) {
        // The line depends on the number of photos alone, so no page has to be opened here.
        const auto [line, highlighted] = RVOrderCommentDetailVC::rewardLine(c.photos);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(highlighted, c.highlighted);
    }
}

TEST_F(CommentPageTest, TheStoredCommentIsShown) {
    auto page = openPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "评论详情");
    // "分享" reads on the light bar.
    auto share = page->navigationItem()->rightBarButtonItem()->customView()->subviews().front();
    EXPECT_EQ(std::dynamic_pointer_cast<kit::Button>(share)->titleColorForState(kit::ControlState::Normal),
              ColorRGBWithString("#3ba5cc"));
    const auto sent = requestsTo(kCommentInfoAction);
    // Loading asks exactly once, and the picture size travels as text.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["PictureHeight"], "150");
    EXPECT_EQ(sent[0]["PictureWidth"], "150");
    auto table = page->commentTableView;
    ASSERT_EQ(table->numberOfSections(), 3);
    // Two photos, the second without a description.
    ASSERT_EQ(table->numberOfRowsInSection(1), 2);
    EXPECT_EQ(tagged<kit::Label>(*page, 1, 0, 202)->text(), "少女峰上的雪");
    EXPECT_EQ(tagged<kit::Label>(*page, 1, 1, 202)->text(), "此照片暂无描述文字");
    // Of the two rows, the first has the dividing line and the last has a different image.
    // Resource names are compared, so the two sides need not be the same image object.
    EXPECT_EQ(tagged<kit::ImageView>(*page, 1, 0, 203)->image()->resourceName(),
              gfx::Image::named("blevel_dividing_line")->resourceName());
    EXPECT_EQ(tagged<kit::ImageView>(*page, 1, 1, 203)->image()->resourceName(),
              gfx::Image::named("travel_reviews_line.png")->resourceName());
    // Scores without the zeros, the transport score given as text; the last row is higher.
    std::vector<std::string> subjects;
    for (const auto& row : page->satisArray) subjects.push_back(row.Subject);
    EXPECT_EQ(subjects, (std::vector<std::string>{"总体评分:", "交通:", "导游:"}));
    // Index 1 is the transport score, whose text has become the number 5.
    EXPECT_EQ(page->satisArray[1].SatisValue, 5);
    EXPECT_EQ(page->heightForRowAtIndexPath(*table, {2, 1}), 46);
    EXPECT_EQ(page->heightForRowAtIndexPath(*table, {2, 2}), 64);
    // Tags 1 to 5 are the stars of the first score row. An overall score of 4 hides only the
    // fifth.
    for (int star = 1; star <= 5; ++star)
        EXPECT_EQ(tagged<kit::View>(*page, 2, 0, star)->isHidden(), star > 4) << star;
    // The reward line and the closing quote after the comment's last line.
    auto reward = tagged<MutabelFontLabel>(*page, 0, 0, 106);
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->text(), "共上传2张  已奖励40Ravo币");
    // The width is cut to a whole number, because the remainder below is taken between integers
    // and both sides must round alike.
    const double width = static_cast<long>(kit::Screen::applicationFrame().width() - 44);
    // The comment's full width modulo the line width is the length of its last line, and the quote
    // stands 48 further on. With a line width of 276 and a comment 600 wide, 600 % 276 = 48 puts
    // it at 96.
    EXPECT_EQ(tagged<kit::View>(*page, 0, 0, 104)->frame().x(),
              static_cast<long>(page->mCommitInfoWidth) % static_cast<long>(width) + 48);
    EXPECT_EQ(tagged<kit::Label>(*page, 0, 0, 101)->text(), page->service->order->ProductName.value_or(""));
}

TEST_F(CommentPageTest, AnUndecodablePhotoKeepsThePlaceholder) {
    auto page = openPage();
    ASSERT_TRUE(page);
    auto first = tagged<kit::ImageView>(*page, 1, 0, 201);
    ASSERT_TRUE(first);
    // The address is read from the answer the page stored, so the bytes served below belong to the
    // photo the first row asked for.
    const std::string address = (*page->infoDic)["CommentImageList"][0]["ImageUrl"];
    // The bytes have to be in place before releaseAll lets the waiting fetches finish.
    fetcher->serve(address, "not a picture");
    fetcher->releaseAll();
    settle();
    ASSERT_TRUE(first->image());
    EXPECT_EQ(first->image()->resourceName(), gfx::Image::named("ALLBG.png")->resourceName());
}

TEST_F(CommentPageTest, AFailedLoadStaysSilent) {
    // Set before the page opens, since the page's only request goes out during openPage.
    failOnce(kCommentInfoAction);
    auto page = openPage();
    ASSERT_TRUE(page);
    EXPECT_TRUE(ui::alerts().empty());
    EXPECT_TRUE(ui::toastTexts().empty());
    // The comment row remains without an answer, at a height of 36, and its reward line falls back
    // to the wording for no photos.
    EXPECT_EQ(page->commentTableView->numberOfRowsInSection(0), 1);
    EXPECT_EQ(page->commentTableView->numberOfRowsInSection(1), 0);
    EXPECT_EQ(page->heightForRowAtIndexPath(*page->commentTableView, {0, 0}), 36);
    EXPECT_EQ(tagged<MutabelFontLabel>(*page, 0, 0, 106)->text(),
              "上传出游照片, 每张额外奖励20Ravo币, 最高100Ravo币");
}

TEST_F(CommentPageTest, SharingWithoutPhotosSendsTextAndLink) {
    // The hooks are shared by the whole process: old shares are dropped first, and recording must
    // be on before share() is called.
    sdk::EventHooks::reset();
    sdk::EventHooks::setRecording(true);
    // The answer has no CommentImageList, which leaves the page with no photo rows and the share
    // with no image.
    server().inject(kCommentInfoAction, devserver::Fault::replacePayload(json{
                                            {"ErrorMessage", {{"ID", "0"}, {"Message", ""}}},
                                            {"ProductName", "x"},
                                            {"UsrComment", "好"},
                                            {"UsrSatisfactionLevelStar", 5}}.dump()));
    auto page = openPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->commentTableView->numberOfRowsInSection(1), 0);
    page->share();
    // This refers to the hooks' own record, so the closing reset must come after the last look at
    // it.
    const auto& shares = sdk::EventHooks::shares();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_FALSE(shares[0].image);
    // The text is compared with the order's product name, not with the "x" in the answer above.
    EXPECT_EQ(shares[0].text, page->service->order->ProductName);
    EXPECT_EQ(shares[0].url, page->service->orderDetail->ProductURL);
    sdk::EventHooks::reset();
}

TEST_F(CommentPageTest, BackLandsOnTheOrderDetail) {
    auto page = openPage();
    ASSERT_TRUE(page);
    auto left = page->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(left && ui::tap(left->customView()));
    finish();
    // The stack was detail, form, page. Popping one level would show the form again, so back has
    // to go two levels down.
    EXPECT_TRUE(kit::isMemberOf<RVOrderDetailVC>(top().get()));
}

}  // namespace
}  // namespace ravo::test
