#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "devserver/state/ChannelTrade.h"

namespace devserver {

struct GiftCard {
    std::string number;
    double balance = 0;
    std::map<std::string, std::string> grid;  // "A1".."G5" -> two-character cell
    int failures = 0;                         // wrong codes in a row
};

// Gift cards and the payment transactions handed out by the payment host.
class Wallet {
public:
    static constexpr int kMaxFailures = 3;

    void load(const nlohmann::json& cards);
    GiftCard* card(const std::string& number);
    // Checks "C4-A1-G5" against "x1-y2-z3"; counts failures (locked after kMaxFailures).
    bool checkCard(GiftCard& card, const std::string& positions, const std::string& passwords);

    // A UnionPay transaction number for a payment code ("01..." / "02...") and the amount due.
    std::string openTransaction(const ChannelTrade& trade);
    std::optional<ChannelTrade> transaction(const std::string& number) const;

private:
    std::map<std::string, GiftCard> cards_;
    std::map<std::string, ChannelTrade> transactions_;
    long long nextTransaction_ = 201506180001;
};

}  // namespace devserver
