// Special-sale actions of RVBusinessNetwork: new generation, with a check of the content's shape
// (a successful reply whose content has the wrong shape is a failure with MC "1000").

#include "api/ActionBody.h"
#include "api/RVHttpResponse.h"
#include "foundation/JsonRead.h"
#include "model/RVTemaiProductDetail5_3.h"

namespace ravo {
namespace {

using ContentCheck = bool (*)(const nlohmann::json&);

// Content that did not open reads as JSON null through data(), which is not an object. Such a
// reply fails this check although its MC may be "1000".
bool isObject(const nlohmann::json& data) {
    return data.is_object();
}

// Only the first element is examined: [{}, 5] passes, while [], [5] and {} do not. The emptiness
// test has to come before front(), which is undefined on an empty array.
bool isListOfLimits(const nlohmann::json& data) {
    return data.is_array() && !data.empty() && data.front().is_object();
}

// The finished callback: MC "1000" and content of the right shape run `onSuccess`; anything else
// hands MC and MS to the failure block, MC kNothingSentCode when nothing reached the server.
RVBusinessNetwork::Finished checkedCompletion(ContentCheck check,
                                              std::function<void(const RVHttpResponse&)> onSuccess,
                                              RVBusinessNetwork::FailedBlock failed) {
    // The callback owns both blocks by move, because the reply arrives after the caller's frame is
    // gone. `check` is a plain function pointer and needs no such care.
    return [check, onSuccess = std::move(onSuccess),
            failed = std::move(failed)](const RVHttpResponse& response) {
        // An absent MC compares unequal to "1000", so an unreadable reply goes to the failure
        // branch without its content being looked at.
        if (response.MC == "1000" && check(response.data())) {
            // `onSuccess` is called without a test for emptiness, and an empty std::function would
            // throw. Each action below therefore passes a real lambda that tests the caller's
            // block inside.
            onSuccess(response);
        } else if (failed) {
            // Passes on the reply's own code unless nothing was sent. A connection failure with
            // number 1 gives "1", but the same failure with nothingSent set gives "nothingSent". A
            // reply with MC "1000" and content of the wrong shape arrives here as "1000" with its
            // MS.
            failed(response.nothingSent ? std::optional<std::string>(kNothingSentCode) : response.MC,
                   response.MS);
        }
    };
}

// Wraps a raw JSON block for checkedCompletion. What is handed over is the shared pointer, so the
// caller can keep the content after the response is gone. The pointer is not null in the uses
// below, because both checks reject the JSON null that data() gives for an absent dataList.
std::function<void(const RVHttpResponse&)> content(RVBusinessNetwork::ValuesBlock<JsonValue> success) {
    return [success = std::move(success)](const RVHttpResponse& response) {
        if (success) success(response.dataList);
    };
}

}  // namespace

// Builds a model, so it brings its own lambda instead of content(). The object check runs first,
// which means RVTemaiProductDetail5_3 is made only from a JSON object.
void RVBusinessNetwork::getTemaiProductWithProductID(const std::string& ProductID,
                                                     const std::string& ImageWidth,
                                                     const std::string& ImageHeight,
                                                     const std::string& UserID, const std::string& RavoToken,
                                                     ValuesBlock<RVTemaiProductDetail5_3> success,
                                                     FailedBlock failed) {
    ActionBody body;
    body.text("ProductID", ProductID).text("ImageWidth", ImageWidth).text("ImageHeight", ImageHeight);
    body.text("UserID", UserID).text("RavoToken", RavoToken);
    postWithAction("/Api/MobileProduct530/GetTemaiProductDetail", body.params(),
                   checkedCompletion(
                       &isObject,
                       [success](const RVHttpResponse& response) {
                           if (success) success(RVTemaiProductDetail5_3::productDetail(response.data()));
                       },
                       std::move(failed)));
}

// The list check makes an empty list a failure with code "1000". A success block may therefore
// rely on at least one element, the first being an object.
void RVBusinessNetwork::getTemaiCutNumWithGoDate(const std::string& GoDate, const std::string& ProductID,
                                                 const std::string& UserID, const std::string& RavoToken,
                                                 ValuesBlock<JsonValue> success, FailedBlock failed) {
    ActionBody body;
    body.text("GoDate", GoDate)
        .text("ProductID", ProductID)
        .text("UserID", UserID)
        .text("RavoToken", RavoToken);
    // `success` is moved into the wrapper and `failed` into the completion, so neither may be used
    // after this statement.
    postWithAction("/Api/MobileProduct530/GetTemaiCutNum", body.params(),
                   checkedCompletion(&isListOfLimits, content(std::move(success)), std::move(failed)));
}

// Sends the order once and does not retry. A failure block that gets "1000" here has a reply the
// server marked as successful whose content was no object, which differs from a refusal with the
// server's own code.
void RVBusinessNetwork::submitTemaiOrderWithGoDate(const std::string& GoDate, const std::string& ProductID,
                                                   const std::string& StartCity, const std::string& BuyNum,
                                                   const nlohmann::json& Tourist,
                                                   const std::string& ConnectName,
                                                   const std::string& ConnectMobile,
                                                   const std::string& UserID, const std::string& RavoToken,
                                                   ValuesBlock<JsonValue> success, FailedBlock failed) {
    ActionBody body;
    body.text("GoDate", GoDate)
        .text("ProductID", ProductID)
        .text("StartCity", StartCity)
        .text("BuyNum", BuyNum);
    body.text("ConnectName", ConnectName).text("ConnectMobile", ConnectMobile).text("UserID", UserID);
    // Anything but an array is replaced by an empty one, so null or a single object goes out as
    // []. The "Tourist" key is thus present with a list in each request, and a lone traveller must
    // already be wrapped in an array by the caller.
    body.value("Tourist", Tourist.is_array() ? Tourist : nlohmann::json::array())
        .text("RavoToken", RavoToken);
    postWithAction("/Api/MobileProduct530/SubmitTemaiOrder", body.params(),
                   checkedCompletion(&isObject, content(std::move(success)), std::move(failed)));
}

}  // namespace ravo
