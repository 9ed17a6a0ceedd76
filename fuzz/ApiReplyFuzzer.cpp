// Feeds arbitrary bytes as the HTTP reply body of the business API and the payment host to the
// client's actions: every reply must end in exactly one success or failure block, never a crash.
//
// Input: byte 0 picks the action, byte 1 the HTTP status (bits 0-1) and whether the rest is sent
// as it is or wrapped the way a well-formed reply of the action's generation carries its payload
// (bit 2: the rest enciphered as the new generation's "Content" or as the payment host's body),
// so that fuzzed payloads reach the reply models too.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FuzzHome.h"
#include "api/RVBusinessNetwork.h"
#include "crypto/DesCbc.h"
#include "foundation/Settings.h"
#include "model/PreferentailM.h"
#include "model/ProductCost.h"
#include "model/ProductDetail.h"
#include "model/RVDestinationClass.h"
#include "model/RVDiYongQuan.h"
#include "model/RVEntityRecordModel.h"
#include "model/RVFTProduct.h"
#include "model/RVFTProductDetail.h"
#include "model/RVFlight.h"
#include "model/RVHotPoint5_3.h"
#include "model/RVHotWithCheapProduct5_3.h"
#include "model/RVHotelList.h"
#include "model/RVHotelModel.h"
#include "model/RVMyMessage.h"
#include "model/RVOrderDetail.h"
#include "model/RVOrderList.h"
#include "model/RVOtherProduct.h"
#include "model/RVPreDestination.h"
#include "model/RVProductDetailList.h"
#include "model/RVProductList.h"
#include "model/RVProductSimpleTrip.h"
#include "model/RVRavocoinYearModel.h"
#include "model/RVScoreYearModel.h"
#include "model/RVTemaiProductDetail5_3.h"
#include "model/RVTouristList5_3.h"
#include "model/RVTraffic5_3.h"
#include "model/RVUsableRavoCoin.h"
#include "model/TravelLine.h"
#include "model/UserReviewM.h"
#include "sys/Log.h"
#include "sys/RunLoop.h"

namespace {

using nlohmann::json;
using ravo::RVBusinessNetwork;

// Count of success and failure blocks run for the current input. LLVMFuzzerTestOneInput clears it
// before the send and requires exactly 1 once the main loop is idle. It stands outside the blocks
// because they are copied as they are handed around, and the copies must all add to one count.
int blocksRun = 0;
// The reply the transport hands back to the request under way.
int replyStatus = 200;
// Set with replyStatus and wrapReply before the action starts, and read by answer while the
// request is under way. The transport is installed once for the whole process and has no parameter
// for the input, so the three values reach it through these variables.
std::string replyBody;
bool wrapReply = false;

// Success blocks of any shape, and the failure block: each counts itself.
struct Any {
    // The parameter pack accepts whatever number and types of values an action's success block
    // receives, so one type fits the whole table.
    template <class... Values>
    void operator()(const Values&...) const {
        // A count rather than a flag, so that a block run twice is told apart from one run once.
        ++blocksRun;
    }
};
// Shares the counter with Any: the final check asks only that one block ran, not which of the two.
const RVBusinessNetwork::FailedBlock failed = [](const auto&, const auto&) { ++blocksRun; };

using Send = std::function<void(RVBusinessNetwork&)>;

// The position in this table is part of the input format, since byte 0 modulo its size picks the
// entry. With 46 entries, byte 47 gives 47 % 46 = 1, the second one. Adding, removing or moving an
// entry makes stored inputs exercise other actions.
const std::vector<Send>& actions() {
    // Built at the first call and kept for the process. The entries capture nothing, so they carry
    // no state from one input to the next.
    static const std::vector<Send> all = {
        [](auto& n) { n.getDestinationWithWidth("320", "0", "238", "", Any{}, failed); },
        [](auto& n) { n.isOldInterface = true, n.getSearchHotWithTravelClassID("1", Any{}, failed); },
        [](auto& n) { n.getSearchHotWithStartIndex(0, 10, Any{}, failed); },
        [](auto& n) {
            // The comma operator sets the flag before the call on its right begins. The flag stays
            // on the network object afterwards, which is harmless to other entries because each
            // input gets its own object.
            n.isOldInterface = true,
            n.getOrderListWithStartIndex(1, 20, 100, "250*250", "", "1", "t", Any{}, failed);
        },
        [](auto& n) { n.isOldInterface = true, n.OrderDetailWithOrderID("7", "", "", Any{}, failed); },
        [](auto& n) {
            n.isOldInterface = true,
            n.plWithUsrComment("c", "5", "x", "", "-1", "3", json::array(), "7", Any{}, failed);
        },
        [](auto& n) { n.isOldInterface = true, n.hqplWithOrderID("7", "150", "150", Any{}, failed); },
        [](auto& n) { n.isOldInterface = true, n.getMyMessageWithUserID("1", 1, 20, Any{}, failed); },
        [](auto& n) {
            n.isOldInterface = true, n.updataUserInfoWithPictureName("", "", "", "", "1", Any{}, failed);
        },
        [](auto& n) { n.isOldInterface = true, n.getdyqWithUserId("1", "t", 1, 20, 3, Any{}, failed); },
        [](auto& n) { n.isOldInterface = true, n.dyqListWithStartIndex(1, 20, 3, Any{}, failed); },
        [](auto& n) {
            n.isOldInterface = true, n.getGuanzhuListWithUserID("1", "t", 1, 20, 1, "144*144", Any{}, failed);
        },
        [](auto& n) { n.getUserScanByCount(10, "320", "568", 1, "1", "t", Any{}, failed); },
        [](auto& n) {
            n.toDoTouristWithType(0, "", "", "", "", "", "1", "", "", "", "", "", "", Any{}, failed);
        },
        [](auto& n) {
            // Second entry for the same method: the first argument is 1 instead of 0 and more of
            // the texts are filled in, so the two table positions send different arguments.
            n.toDoTouristWithType(1, "a", "", "", "", "男", "1", "成人", "", "", "", "", "", Any{}, failed);
        },
        [](auto& n) { n.postUpdateUserCardChangePassWord("a", "b", Any{}, failed); },
        [](auto& n) { n.getUserRavoCode("1", Any{}, failed); },
        [](auto& n) { n.getUserSaveCardInfo("a", "b", Any{}, failed); },
        [](auto& n) { n.SearchInvite("1", Any{}, failed); },
        [](auto& n) { n.isOldInterface = true, n.loginWithLoginName("a", "b", Any{}, failed); },
        [](auto& n) { n.isOldInterface = true, n.unionLoginWithUserCode("a", "4", Any{}, failed); },
        [](auto& n) { n.isOldInterface = true, n.getUsersInfoWithUserId("1", "t", Any{}, failed); },
        [](auto& n) { n.isOldInterface = true, n.getPassWithMobile("1", Any{}, failed); },
        [](auto& n) { n.isOldInterface = true, n.getPassWithEmailAddress("a", Any{}, failed); },
        [](auto& n) {
            n.isOldInterface = true, n.getChangePassWordWithCheckCode("1", "a", "1", Any{}, failed);
        },
        [](auto& n) { n.GetUserScore("1", Any{}, failed); },
        [](auto& n) {
            n.getproductListWithSubjectCondition("", 15, "", "0", " ", 1, 0, "", 0, 0, 0, 0, 1, {"340*308"},
                                                 "0", Any{}, failed);
        },
        [](auto& n) { n.getSearchCityWithTravelClassType("238", "", Any{}, failed); },
        [](auto& n) {
            n.isOldInterface = true, n.getProductWithProductID("1", "", "640", "640", "", Any{}, failed);
        },
        [](auto& n) { n.isOldInterface = true, n.TravelLinesWithProductId("1", "", "", Any{}, failed); },
        [](auto& n) { n.isOldInterface = true, n.costWithProductID("1", "1", Any{}, failed); },
        [](auto& n) { n.isOldInterface = true, n.ExplanationOfCostWithProductID("1", Any{}, failed); },
        [](auto& n) { n.isOldInterface = true, n.PreferentialWithtripid("1", "1", Any{}, failed); },
        [](auto& n) {
            n.isOldInterface = true, n.GetTalkBackListWithuserId("", "", 1, "1", 10, "1", "1", Any{}, failed);
        },
        [](auto& n) { n.isOldInterface = true, n.getHotalWithTripId("1", "", 320, 0, Any{}, failed); },
        [](auto& n) { n.isOldInterface = true, n.GetFlightWithTripId("1", "", 1, 0, Any{}, failed); },
        [](auto& n) { n.isOldInterface = true, n.visDetailProductID("1", Any{}, failed); },
        [](auto& n) { n.getPayInfos("true", "2", "t", "1", "0", Any{}, failed); },
        [](auto& n) { n.payUnionpay("true", "3", "t", "1", "0", "011", Any{}, failed); },
        [](auto& n) { n.getProductWithProductID1("1", "跟团游", "1280", "1280", "", Any{}, failed); },
        [](auto& n) { n.getProductDateGenTuanTrip("1", "320*568", Any{}, failed); },
        [](auto& n) { n.getProductZiYouTrip("1", "480", Any{}, failed); },
        [](auto& n) { n.GetNoticeWithProductID("1", "跟团游", Any{}, failed); },
        [](auto& n) { n.getTemaiProductWithProductID("1", "320", "504", "", "", Any{}, failed); },
        [](auto& n) { n.getTemaiCutNumWithGoDate("2024-01-01", "1", "", "", Any{}, failed); },
        [](auto& n) {
            n.submitTemaiOrderWithGoDate("", "1", "0", "2", json::array(), "", "", "", "", Any{}, failed);
        },
    };
    return all;
}

// Answers every request at once with the reply under test, in the request's own form.
void answer(net::Request request, net::RequestCallbacks callbacks) {
    // Runs the callbacks before it returns, so an action sees its reply while still inside its
    // call to the transport.
    net::Response response;
    response.status = replyStatus;
    response.url = request.url;
    // The unwrapped body is the default. It also stays in place when wrapping is asked for but the
    // request is neither for the payment host nor starts with the "Content" member.
    response.body = replyBody;
    if (wrapReply) {
        const auto& settings = ravo::Settings::current();
        // Searching backwards from position 0 tests only the start of the path: "/Api/x" gives 0
        // and is the business API, any other start gives npos and counts as the payment host.
        const bool payHost = request.url.path().rfind("/Api/", 0) != 0;
        if (payHost) {
            // The payment host's body is the enciphered text alone, with its own key and no JSON
            // around it.
            response.body = crypto::desEncryptText(replyBody, settings.desKeyPay);
        } else if (request.body.rfind("{\"Content\"", 0) == 0) {
            // Only Content varies with the input; MC and MS are fixed. The replace handler makes
            // dump substitute bytes that are not valid UTF-8, where the default handler would
            // throw from inside the fuzzer itself.
            response.body = json{{"MC", "1000"},
                                 {"MS", ""},
                                 {"Content", crypto::desEncryptText(replyBody, settings.desKeyBusiness)}}
                                .dump(-1, ' ', false, json::error_handler_t::replace);
        }
    }
    // Either callback may be unset, so each is tested before its call. The order is started, then
    // completed.
    if (callbacks.started) callbacks.started(request);
    if (callbacks.completed) callbacks.completed(response);
}

}  // namespace

// Runs once, before the first input. The temporary home comes first, so that nothing the later
// steps might store lands in the user's home.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::useTemporaryHome();
    // The inputs run on this same thread, which is therefore the one that drains the main loop
    // after each send.
    sys::RunLoop::main().adoptCurrentThread();
    sys::Log::setHook([](sys::LogStream, const std::string&) {});
    // Must be in place before the first send, because answer takes its two keys from the current
    // settings.
    ravo::Settings::install(ravo::Settings{});
    // From here on requests go to answer instead of the network.
    RVBusinessNetwork::setTransport(answer);
    return 0;
}

// Example: bytes 46 and 6 followed by a payload. 46 % 46 = 0 picks getDestinationWithWidth, 6 & 3
// = 2 gives status 404, and 6 & 4 is set, so the payload is wrapped if the request's form allows
// it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Both control bytes are needed. An input of exactly two bytes still runs, with an empty reply
    // body.
    if (size < 2) return 0;
    // Two bits give four values for three statuses; 200 fills the spare slot, so values 0 and 3
    // both mean success.
    constexpr int kStatuses[] = {200, 500, 404, 200};
    const auto& all = actions();
    const Send& send = all[data[0] % all.size()];
    replyStatus = kStatuses[data[1] & 3];
    wrapReply = (data[1] & 4) != 0;
    // Copied by length, so zero bytes inside the payload are kept.
    replyBody.assign(reinterpret_cast<const char*>(data + 2), size - 2);

    // Without this reset the previous input's 1 would remain and the next correct run would end at
    // 2.
    blocksRun = 0;
    RVBusinessNetwork network;
    send(network);
    // Runs whatever the action left on the main loop, so that late blocks are counted too, and
    // does so while network still exists.
    sys::RunLoop::main().runUntilIdle();
    // 0 means the reply was lost, 2 or more that it was reported repeatedly. The trap ends the
    // process, which is how the engine or a replay notices the input, and unlike assert it stays
    // in builds with NDEBUG.
    if (blocksRun != 1) __builtin_trap();
    return 0;
}
