#include "sdk/StandIns.h"

#include "sdk/AlipayService.h"
#include "sdk/Analytics.h"
#include "sdk/EventHooks.h"
#include "sdk/QQApi.h"
#include "sdk/SocialLogin.h"
#include "sdk/UnionPayPlugin.h"
#include "sdk/WeChatApi.h"

namespace sdk {

void resetStandIns() {
    AlipayService::reset();
    UnionPayPlugin::reset();
    WeChatApi::reset();
    QQApi::reset();
    SocialLogin::reset();
    Analytics::reset();
    EventHooks::reset();
}

}  // namespace sdk
