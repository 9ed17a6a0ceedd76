/*
 * Records a login in SocialLogin's control state and answers it with the response set there.
 */
#include "sdk/SocialPlatform.h"

#include "sdk/SocialLogin.h"

namespace sdk {

void SocialPlatform::login(const std::shared_ptr<kit::ViewController>& presenting,
                           const std::shared_ptr<SocialControllerService>& service, bool presentInController,
                           Completion completion) const {
    SocialLogin::Control& state = SocialLogin::control();
    // Recorded even without a completion. The record holds the controller weakly, so it does not
    // keep a closed screen alive.
    state.logins.push_back({platformName_, presenting, service, presentInController});
    if (!completion) return;
    SocialResponse response;
    response.responseCode = state.responseCode;
    // With no data set, the platform "qq" answers with an entry "qq" whose "usid" is "qq-user".
    response.data =
        state.data ? *state.data
                   : std::vector<SocialResponse::Entry>{{platformName_, {{"usid", platformName_ + "-user"}}}};
    deliver(state.delivery, [completion, response] { completion(response); });
}

}  // namespace sdk
