#pragma once

namespace ravo {

// The alert "温馨提示" / "当前暂无网络" / "确定" that screens show, instead of sending a request,
// while the network is unreachable.
void showNoNetworkAlert();

}  // namespace ravo
