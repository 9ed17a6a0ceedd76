#pragma once

#include <string>
#include <vector>

#include "sdk/UPPayPluginDelegate.h"
#include "sdk/WXApiDelegate.h"

namespace sdktest {

struct UnionPayReceiver : sdk::UPPayPluginDelegate {
    void UPPayPluginResult(const std::string& result) override { results.push_back(result); }
    std::vector<std::string> results;
};

struct WeChatReceiver : sdk::WXApiDelegate {
    void onResp(const sdk::PayResp& response) override { responses.push_back(response); }
    std::vector<sdk::PayResp> responses;
};

}  // namespace sdktest
