#pragma once

#include <string>

namespace devserver {

// A payment a channel was asked for: the trade number that names the order and the amount in yuan.
struct ChannelTrade {
    std::string tradeNumber;
    double amount = 0;
};

}  // namespace devserver
