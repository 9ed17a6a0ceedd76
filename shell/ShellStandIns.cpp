#include "shell/ShellStandIns.h"

#include "kit/URLOpener.h"
#include "sdk/AlipayService.h"
#include "sdk/UnionPayPlugin.h"
#include "sdk/WeChatApi.h"
#include "shell/OutcomeSheet.h"

namespace ravo::shell {

void installShellStandIns() {
    kit::URLOpener::shared().setCanOpenScheme("alipay",
                                              [] { return sdk::AlipayService::control().installed; });
    sdk::AlipayService::control().outcomeChooser = OutcomeSheet::chooser("支付宝：请选择付款结果");
    sdk::UnionPayPlugin::control().outcomeChooser = OutcomeSheet::chooser("银联支付：请选择付款结果");
    sdk::WeChatApi::control().outcomeChooser = OutcomeSheet::chooser("微信支付：请选择付款结果");
}

}  // namespace ravo::shell
