// What the services hand back: failures exactly as the client reports them, the discount request's
// failures dropped, notices turned into models, and calls without blocks.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "api/RVHomeService.h"
#include "api/RVProductDetailService.h"
#include "api/RVProductService.h"
#include "app/services/ServiceTestSupport.h"
#include "model/RVNoticeModel.h"
#include "model/RVProductDetailList.h"
#include "support/app/AppTest.h"

namespace ravo {
namespace {

using test::Outcome;

class ResultForwardingTest : public test::AppTest {
protected:
    // Waits for whichever block runs first, so the same helper serves tests that expect success
    // and tests that expect failure.
    void finish(Outcome& outcome) {
        ASSERT_TRUE(runUntil([&] { return outcome.finished(); }));
    }
};

TEST_F(ResultForwardingTest, FailureReachesTheCallerAsTheClientReportsIt) {
    const std::string path = "/Api/MobileProduct520/SearchProductByCondition";
    // Two requests follow on this path, one through the service and one straight from the network
    // class, and the fault has to meet both.
    server().inject(path, devserver::Fault::httpStatus(503), 1, 2);
    auto service = std::make_shared<RVHomeService>();
    Outcome viaService;
    service->productListWithSubjectCondition("", 15, "", "0", " ", 1, 0, "", 0, 0, 0, 0, 1, {"340*308"}, "0",
                                             viaService.done(), viaService.failure());
    Outcome direct;
    RVBusinessNetwork network;
    // The arguments repeat those of the service call exactly, so a difference in code or message
    // can only come from the service layer. Change both calls together.
    network.getproductListWithSubjectCondition("", 15, "", "0", " ", 1, 0, "", 0, 0, 0, 0, 1, {"340*308"},
                                               "0", direct.done(), direct.failure());
    finish(viaService);
    finish(direct);
    EXPECT_FALSE(*viaService.succeeded);
    // The HTTP status arrives as text in the code. The message is only compared between the two
    // calls, so its wording is free to change.
    EXPECT_EQ(viaService.MC, "503");
    EXPECT_EQ(viaService.MC, direct.MC);
    EXPECT_EQ(viaService.MS, direct.MS);
}

TEST_F(ResultForwardingTest, DiscountFailureCallsNeitherBlock) {
    server().inject("/Api/MobileProduct501/GetYouHuiInfo", devserver::Fault::httpStatus(500));
    auto service = std::make_shared<RVProductDetailService>();
    // One flag serves both blocks, as a call to either breaks the rule. An Outcome would not do
    // here, because it would never finish.
    bool called = false;
    service->PreferentialWithSuccessBlock([&](const auto&) { called = true; },
                                          [&](const auto&, const auto&) { called = true; });
    // Replies come back in request order, so once this one is in, the first has been handled.
    Outcome later;
    service->visDetailSuccessBlock(later.done(), later.failure());
    finish(later);
    EXPECT_FALSE(called);
}

TEST_F(ResultForwardingTest, NoticesArriveAsModelsInReplyOrder) {
    const std::string path = "/Api/MobileProduct530/GetNotice";
    auto service = std::make_shared<RVProductService>();
    // Sends one request and returns its models, or nullopt when the failure block ran or nothing
    // came back. Each use needs its fault injected just before it.
    const auto notices = [&]() -> std::optional<std::vector<RVNoticeModel>> {
        std::optional<std::vector<RVNoticeModel>> received;
        Outcome outcome;
        service->GetNoticeWithProductID(
            "10001", "跟团游",
            [&](const std::vector<RVNoticeModel>& models) {
                received = models;
                outcome.succeeded = true;
            },
            outcome.failure());
        // Waits before returning because the blocks write to locals of this lambda by reference.
        // The result can be ignored, since received stays empty unless the success block ran.
        runUntil([&] { return outcome.finished(); });
        return received;
    };
    server().inject(path, devserver::Fault::replacePayload(
                              R"({"List":[{"Title":"签证须知","Desc":"<p>须知</p>","Url":"http://h/visa"},)"
                              R"({"Title":"费用说明","Desc":null}]})"));
    const auto two = notices();
    ASSERT_TRUE(two);
    ASSERT_EQ(two->size(), 2u);
    EXPECT_EQ(*(*two)[0].title, "签证须知");
    EXPECT_EQ(*(*two)[0].url, "http://h/visa");
    EXPECT_EQ(*(*two)[1].title, "费用说明");
    // A null "Desc" gives a content that is present and holds JSON null, whereas the missing "Url"
    // checked next gives no value at all.
    EXPECT_TRUE((*two)[1].content && (*two)[1].content->is_null());
    EXPECT_FALSE((*two)[1].url);

    server().inject(path, devserver::Fault::replacePayload(R"({"List":[]})"));
    // The fallback has one element, so a failed request gives size 1 and fails the check instead
    // of passing as an empty list.
    EXPECT_EQ(notices().value_or(std::vector<RVNoticeModel>(1)).size(), 0u);
    // A reply without "List" counts as a success with no notices, the same as an empty list.
    server().inject(path, devserver::Fault::replacePayload(R"({})"));
    EXPECT_EQ(notices().value_or(std::vector<RVNoticeModel>(1)).size(), 0u);
}

TEST_F(ResultForwardingTest, CallsWithoutBlocksStillSendAndStore) {
    auto service = std::make_shared<RVProductDetailService>();
    service->productId = "9001";
    service->TemaiProductWithImageWidth("320", "504", nullptr, nullptr);
    // LimitsFailures in the special-sale tests expects this departure to fail, so the null failure
    // block is exercised here, while the detail request above takes the success path with a null
    // success block.
    service->TemaiCutNumWithGoDate("1990-01-01", "9001", nullptr, nullptr);
    // Without blocks there is no outcome to wait for, so the test waits for the effects: the
    // stored product, then the arrival of the second request.
    ASSERT_TRUE(runUntil([&] { return service->tProductDetail.has_value(); }));
    EXPECT_EQ(service->tProductDetail->RavoProductID, "9001");
    EXPECT_TRUE(
        runUntil([&] { return server().requestsTo("/Api/MobileProduct530/GetTemaiCutNum").size() == 1; }));
}

}  // namespace
}  // namespace ravo
