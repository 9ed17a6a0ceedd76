// User card, stored-value card, coin and score actions of RVBusinessNetwork (new generation).

#include "api/ActionBody.h"
#include "api/RVClient.h"
#include "foundation/JsonRead.h"
#include "model/RVEntityRecordModel.h"
#include "model/RVRavocoinYearModel.h"
#include "model/RVScoreYearModel.h"
#include "model/RVUsableRavoCoin.h"

namespace ravo {
namespace {

// Handles card passwords, stored-value card details, coins and scores. Every request here also
// carries the shared client's TemplateID: withTemplate adds it to the body it is given and returns
// that same body, so it has to run before params() is read. All replies are tested with
// SuccessTest::MC1000, and the values are taken from data() or, for the two password changes, from
// the reply's message. Totals and balances are handed on as JsonValue, so callers have to deal
// with their JSON type.
ActionBody& withTemplate(ActionBody& body) {
    return body.session("TemplateID", RVClient::shareInstance()->TemplateID);
}

}  // namespace

// Puts the old and new passwords in the body with the template, and no user or card number.
// ChangeUserSaveCard is the counterpart that names a card.
void RVBusinessNetwork::postUpdateUserCardChangePassWord(const std::string& passWord,
                                                         const std::string& newPassword,
                                                         ValuesBlock<std::optional<std::string>> success,
                                                         FailedBlock failed) {
    ActionBody body;
    withTemplate(body.always("PassWord", passWord).always("NewPassWord", newPassword));
    postWithAction("/Api/MobileProduct530/UserCardChangePassWord", body.params(),
                   completion(SuccessTest::MC1000, message(std::move(success)), std::move(failed)));
}

void RVBusinessNetwork::getUserRavoCode(
    const std::string& UserID,
    ValuesBlock<std::vector<RVUsableRavoCoin>, std::vector<RVRavocoinYearModel>, JsonValue> success,
    FailedBlock failed) {
    ActionBody body;
    withTemplate(body.always("UserID", UserID));
    postWithAction("/Api/MobileProduct530/GetUserRavoCode", body.params(),
                   completion(
                       SuccessTest::MC1000,
                       [success](const RVHttpResponse& response) {
                           // Without a success block there is nobody to receive the models, so the
                           // parsing below is skipped altogether.
                           if (!success) return;
                           const auto& data = response.data();
                           // One reply feeds three results in a fixed order: the usable coins, the
                           // use log by year and the total count. The two lists go to different
                           // parsers, so each field name must stay with its own model.
                           success(RVUsableRavoCoin::getModelListWithArr(
                                       valueOrNull(jsonField(data, "ListUseableRavoCode"))),
                                   RVRavocoinYearModel::getModelListWithArr(
                                       valueOrNull(jsonField(data, "ListUseLogYear"))),
                                   keepJson(jsonField(data, "TotleRavoCodeCount")));
                       },
                       std::move(failed)));
}

void RVBusinessNetwork::getUserSaveCardInfo(
    const std::string& passWord, const std::string& cardNo,
    ValuesBlock<std::vector<RVEntityRecordModel>, JsonValue, JsonValue> success, FailedBlock failed) {
    ActionBody body;
    // Both values come from the caller; nothing about the signed-in user is added besides the
    // TemplateID.
    withTemplate(body.always("PassWrod", passWord).always("cardNo", cardNo));
    postWithAction("/Api/MobileProduct530/GetUserSaveCardInfo", body.params(),
                   completion(
                       SuccessTest::MC1000,
                       [success](const RVHttpResponse& response) {
                           if (!success) return;
                           const auto& data = response.data();
                           // Balance and Msg have the same type in the success block, so swapping
                           // them would still compile and callers would show one in place of the
                           // other.
                           success(RVEntityRecordModel::getModelListWithArr(
                                       valueOrNull(jsonField(data, "ListeEntityRecord"))),
                                   keepJson(jsonField(data, "Balance")), keepJson(jsonField(data, "Msg")));
                       },
                       std::move(failed)));
}

void RVBusinessNetwork::ChangeUserSaveCard(const std::string& passWord, const std::string& cardNo,
                                           const std::string& NewPassWord,
                                           ValuesBlock<std::optional<std::string>> success,
                                           FailedBlock failed) {
    ActionBody body;
    // The result of withTemplate is ignored because the whole chain works on body itself, which is
    // read by params() just below.
    withTemplate(
        body.always("PassWord", passWord).always("cardNo", cardNo).always("NewPassWord", NewPassWord));
    postWithAction("/Api/MobileProduct530/ChangeUserSaveCard", body.params(),
                   completion(SuccessTest::MC1000, message(std::move(success)), std::move(failed)));
}

// Goes by the score path and not by its own name: it fetches the user's score, grouped by year,
// together with the total. Nothing about invitations is sent or read.
void RVBusinessNetwork::SearchInvite(const std::string& UserID,
                                     ValuesBlock<std::vector<RVScoreYearModel>, JsonValue> success,
                                     FailedBlock failed) {
    ActionBody body;
    withTemplate(body.always("UserID", UserID));
    postWithAction(
        "/Api/MobileProduct530/GetUserScore", body.params(),
        completion(
            SuccessTest::MC1000,
            [success](const RVHttpResponse& response) {
                if (!success) return;
                const auto& data = response.data();
                // The yearly list is turned into models while the total stays as plain JSON, the
                // same split that getUserRavoCode makes.
                success(RVScoreYearModel::getModelListWithArr(valueOrNull(jsonField(data, "ListScoreYear"))),
                        keepJson(jsonField(data, "TotleUserScore")));
            },
            std::move(failed)));
}

}  // namespace ravo
