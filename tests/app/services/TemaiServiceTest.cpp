// The three special-sale operations against the fixture servers: what reaches the caller on
// success (the product stored first), and every failure reaching the failure block.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "api/RVClient.h"
#include "api/RVProductDetailService.h"
#include "app/services/ServiceTestSupport.h"
#include "foundation/JsonRead.h"
#include "model/RVSSOrder.h"
#include "support/app/AppTest.h"

namespace ravo {
namespace {

using nlohmann::json;
using test::Outcome;

constexpr const char* kSale = "9001";
// Each path is written once because it has two uses: injecting a fault before a call and finding
// the sent request after it.
constexpr const char* kDetailPath = "/Api/MobileProduct530/GetTemaiProductDetail";
constexpr const char* kLimitsPath = "/Api/MobileProduct530/GetTemaiCutNum";
constexpr const char* kOrderPath = "/Api/MobileProduct530/SubmitTemaiOrder";

class SpecialSaleTest : public test::AppTest {
protected:
    // The product id has to be set before the detail and departures requests, since those calls
    // take no id and depend on the service's own.
    void SetUp() override {
        AppTest::SetUp();
        service = std::make_shared<RVProductDetailService>();
        service->productId = kSale;
    }

    void finish(Outcome& outcome) {
        ASSERT_TRUE(runUntil([&] { return outcome.finished(); }));
    }

    // The sale's first departure, through the service's own departures request.
    std::string firstDeparture() {
        // Stays empty when the request fails or the product has no departures. Callers pass the
        // result straight on, so such a failure shows up in the request that follows.
        std::string date;
        Outcome outcome;
        service->TravelLinesWithSuccessBlock(
            [&](const TravelLine& line) {
                if (!line.TravelLines.empty()) date = line.TravelLines.front().TravelLineDate;
                outcome.succeeded = true;
            },
            outcome.failure());
        // The blocks hold references to this function's locals, so it must wait for the reply
        // before it returns.
        runUntil([&] { return outcome.finished(); });
        return date;
    }

    // Built afresh on each call with fixed values, so a test can call it again after an order to
    // get the exact traveller that submit sent.
    static json traveller() {
        return {{"UserName", "张悦"},         {"UserPaper", "0"},       {"UserPaperID", "E00000001"},
                {"UserPhone", "13800000000"}, {"UserNational", "中国"}, {"UserBirthTime", "1990-05-01"},
                {"PersonType", "0"}};
    }

    // Places an order with one traveller whatever buyNum says, and waits for its result. It first
    // requests the departures, so one call makes two requests. The order pointer may be null, and
    // its target is left alone on failure.
    void submit(const std::string& buyNum, Outcome& outcome, JsonValue* order = nullptr) {
        service->SubmitOrderWithGoDate(
            firstDeparture(), kSale, "0", buyNum, json::array({traveller()}), "张悦", "13800000000",
            RVClient::shareInstance()->UserID.value_or(""),
            [&outcome, order](const JsonValue& value) {
                if (order) *order = value;
                outcome.succeeded = true;
            },
            outcome.failure());
        finish(outcome);
    }

    std::shared_ptr<RVProductDetailService> service;
};

TEST_F(SpecialSaleTest, DetailIsStoredBeforeSuccessEvenWhenTheScreenLetGo) {
    ASSERT_TRUE(signIn());
    // Watches the service without keeping it alive, so that the end of its life can be checked
    // below.
    std::weak_ptr<RVProductDetailService> weak = service;
    std::optional<std::string> seenAtSuccess;
    Outcome outcome;
    service->TemaiProductWithImageWidth(
        "320", "504",
        [&] {
            // This strong reference ends with the block, so the test itself does not prolong the
            // service's life past the reply.
            const auto alive = weak.lock();
            if (alive && alive->tProductDetail) seenAtSuccess = alive->tProductDetail->RavoProductID;
            outcome.succeeded = true;
        },
        outcome.failure());
    // Drops the fixture's reference while the request is under way. From here only the request can
    // keep the service alive until the success block runs.
    service.reset();
    finish(outcome);
    // Holds only if the service was still alive and had its product when success was reported;
    // otherwise the optional is empty and differs from kSale.
    EXPECT_EQ(seenAtSuccess, kSale);
    EXPECT_TRUE(weak.expired()) << "the request kept the service after its reply";
}

// A service that no shared pointer owns (a member of a screen, say) stores the detail too; one
// destroyed before the reply is not written to.
TEST_F(SpecialSaleTest, DetailIsStoredWhateverOwnsTheService) {
    ASSERT_TRUE(signIn());
    // Lives on the stack, so the request cannot extend its life through a shared pointer.
    RVProductDetailService owned;
    owned.productId = kSale;
    Outcome outcome;
    owned.TemaiProductWithImageWidth("320", "504", outcome.done(), outcome.failure());
    finish(outcome);
    ASSERT_TRUE(owned.tProductDetail);
    EXPECT_EQ(owned.tProductDetail->RavoProductID, kSale);

    // Declared outside the inner scope because its blocks run after the service there has been
    // destroyed.
    Outcome late;
    {
        RVProductDetailService gone;
        gone.productId = kSale;
        gone.TemaiProductWithImageWidth("320", "504", late.done(), late.failure());
    }
    finish(late);
    // The caller still hears of the success, although there is no service left to store the
    // product in.
    EXPECT_EQ(late.succeeded, true);  // and nothing written into the service that is gone
}

TEST_F(SpecialSaleTest, DetailFailuresLeaveNoProduct) {
    struct Row {
        const char* name;
        const char* productId;
        std::optional<std::string> payload;
        // True where the code must be exactly "1000". The rows expect it when the reply arrives
        // but its payload has the wrong shape, and not when the server turns the request down.
        bool codeIs1000;
    };
    for (const Row& row : {Row{"not a special sale", "10001", std::nullopt, false},
                           Row{"payload not an object", kSale, "[]", true}}) {
        SCOPED_TRACE(row.name);
        // The service and server are shared by the rows, so a fault left from one row must not
        // reach the next.
        server().clearFaults();
        if (row.payload) server().inject(kDetailPath, devserver::Fault::replacePayload(*row.payload));
        service->productId = row.productId;
        Outcome outcome;
        service->TemaiProductWithImageWidth("320", "504", outcome.done(), outcome.failure());
        finish(outcome);
        EXPECT_FALSE(*outcome.succeeded);
        // Compares two truth values. An absent code is not equal to "1000", so it satisfies a row
        // that expects false.
        EXPECT_EQ(outcome.MC == "1000", row.codeIs1000) << outcome.MC.value_or("<absent>");
        EXPECT_FALSE(service->tProductDetail);
    }
}

TEST_F(SpecialSaleTest, LimitsOfADeparture) {
    JsonValue limits;
    Outcome outcome;
    service->TemaiCutNumWithGoDate(
        firstDeparture(), kSale,
        [&](const JsonValue& value) {
            limits = value;
            outcome.succeeded = true;
        },
        outcome.failure());
    finish(outcome);
    ASSERT_TRUE(*outcome.succeeded) << outcome.MS.value_or("");
    // The order of the conditions matters: the value must exist before its type is asked for, and
    // the list must have an element before front is called.
    ASSERT_TRUE(limits && limits->is_array() && !limits->empty());
    // The reply is a list even for a single departure, and its first element carries the limits
    // that the model reads.
    const RVSSOrder order = RVSSOrder::orderWithDict(limits->front());
    EXPECT_EQ(order.CutNum, "3");
    EXPECT_EQ(order.PersonNum, "2");
    EXPECT_EQ(order.TravelTypeName, "出境游");
}

TEST_F(SpecialSaleTest, LimitsFailures) {
    struct Row {
        const char* name;
        std::string goDate;
        std::optional<std::string> payload;
        bool codeIs1000;
    };
    // Fetched once, before any fault is injected. The rows with a replaced payload use this real
    // date, so only the payload can make them fail.
    const std::string date = firstDeparture();
    for (const Row& row :
         {Row{"unknown departure", "1990-01-01", std::nullopt, false}, Row{"empty list", date, "[]", true},
          Row{"first element not an object", date, "[1]", true},
          Row{"an object, not a list", date, R"({"CutNum":"5"})", true}}) {
        SCOPED_TRACE(row.name);
        server().clearFaults();
        if (row.payload) server().inject(kLimitsPath, devserver::Fault::replacePayload(*row.payload));
        Outcome outcome;
        service->TemaiCutNumWithGoDate(row.goDate, kSale, outcome.done(), outcome.failure());
        finish(outcome);
        // A list alone is not enough: "[]" has no first element and "[1]" has one of the wrong
        // type. A bare object is refused as well, even though it holds a CutNum.
        EXPECT_FALSE(*outcome.succeeded);
        EXPECT_EQ(outcome.MC == "1000", row.codeIs1000) << outcome.MC.value_or("<absent>");
    }
}

TEST_F(SpecialSaleTest, OrderIsPlacedWithItsTravellers) {
    ASSERT_TRUE(signIn());
    JsonValue order;
    Outcome outcome;
    submit("2", outcome, &order);
    ASSERT_TRUE(*outcome.succeeded) << outcome.MS.value_or("");
    ASSERT_TRUE(order);
    // These values are made by the server, so the test asks only that each is a text with
    // something in it.
    for (const char* key : {"OrderId", "orderCode", "ProductName", "prepayMent"}) {
        EXPECT_TRUE(nonEmptyText(jsonField(*order, key))) << key;
    }
    const json sent = json::parse(server().requestsTo(kOrderPath).at(0).params);
    // Compares parsed JSON, so Tourist must travel as a real array of objects and not as text that
    // contains one; the order of the keys does not matter.
    EXPECT_EQ(sent["Tourist"], json::array({traveller()}));
    EXPECT_EQ(sent["UserID"], kDemoUserID);
}

// The cases share one session and run in this order for a reason: the last one signs out, and the
// earlier ones need the user to be signed in.
TEST_F(SpecialSaleTest, OrderFailures) {
    ASSERT_TRUE(signIn());
    {
        SCOPED_TRACE("more than the shares left");
        Outcome outcome;
        submit("99", outcome);
        EXPECT_FALSE(*outcome.succeeded);
        // The server refuses this order itself, so the code must differ from the "1000" that the
        // malformed payload gives in the next case.
        EXPECT_NE(outcome.MC, "1000");
    }
    {
        SCOPED_TRACE("payload not an object");
        server().inject(kOrderPath, devserver::Fault::replacePayload("[]"));
        Outcome outcome;
        submit("2", outcome);
        EXPECT_FALSE(*outcome.succeeded);
        EXPECT_EQ(outcome.MC, "1000");
    }
    {
        SCOPED_TRACE("signed out");
        // Clears the user id and the token together, so neither the order's own argument nor the
        // client still identifies the user.
        RVClient::shareInstance()->UserID.reset();
        RVClient::shareInstance()->RavoToken.reset();
        Outcome outcome;
        submit("2", outcome);
        // Only the failure is required here, with no condition on its code.
        EXPECT_FALSE(*outcome.succeeded);
    }
}

}  // namespace
}  // namespace ravo
