// Feedback and member messages: Comment (feedback), GetAllReadRavoShareWinning, MemberMassgeShow.
#include "devserver/core/Dates.h"
#include "devserver/core/Router.h"

namespace devserver {

namespace {

ActionResult feedback(ActionCall& call) {
    const auto text = call.text("UserComment");
    if (!text || text->empty()) return ActionResult::fail(Failure::BadRequest, "请填写反馈内容");
    // Only the presence of the two fields is tested; unlike the comment text, neither is checked
    // for being empty.
    if (!call.text("UserEmail") || !call.text("UserPhone")) {
        return ActionResult::fail(Failure::BadRequest, "缺少UserEmail或UserPhone");
    }
    // Signed-out users may write too; "UserId" (spelled so) names a signed-in one.
    if (User* user = call.namedUser("UserId")) {
        // Stores the text and the time on the user; the email and phone are required but not kept.
        // With no named user nothing is stored, yet the reply is the same.
        user->feedback.push_back({{"UserComment", *text}, {"Time", dateTimeText(call.state().now())}});
    }
    return ActionResult::success({}, "感谢您的反馈");
}

ActionResult messages(ActionCall& call) {
    User* user = call.namedUser();
    if (!user) return ActionCall::noSession();
    const Paging page = call.paging(20, "PageSize", "PageIndex");
    nlohmann::json rows = nlohmann::json::array();
    long long seen = 0;
    for (auto message : user->messages) {
        // Counts every message but copies out only one page. With first() at 20 and a size of 20,
        // the first test skips messages 0 to 19, messages 20 to 39 go out, and the full page makes
        // the second test skip the rest.
        if (seen++ < page.first() || static_cast<long long>(rows.size()) >= page.size) continue;
        // The loop works on a copy, so the stored message keeps its own value and the next call
        // does not build the address twice.
        message["ActivityTypeIconUrl"] = call.context.imageUrl(message.value("ActivityTypeIconUrl", ""));
        // A product link is an address on the web host; any other content goes as it is.
        const std::string content = message.value("NoticeBoardContent", "");
        if (message.value("JumpType", "") == "3" && content.find("/AppDetail/") != std::string::npos) {
            message["NoticeBoardContent"] = call.context.webUrl(content);
        }
        rows.push_back(std::move(message));
    }
    return ActionResult::success({{"MemberMessageList", std::move(rows)}});
}

ActionResult markRead(ActionCall& call) {
    User* user = call.namedUser();
    if (!user) return ActionCall::noSession();
    // Marks the user's whole list, not just one page of it. The reference is needed for the change
    // to reach the stored messages.
    for (auto& message : user->messages) message["ReadFlag"] = "1";
    return ActionResult::success();
}

}  // namespace

void addMessageActions(Router& router) {
    router.action("/Api/MobileCommon450/Comment", Generation::Old, feedback);
    router.action("/Api/MobileProduct450/GetAllReadRavoShareWinning", Generation::Old, messages);
    router.action("/Api/MobileProduct450/MemberMassgeShow", Generation::Old, markRead);
}

}  // namespace devserver
