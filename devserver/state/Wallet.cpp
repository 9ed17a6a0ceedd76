/*
 * Keeps gift cards and open transactions in memory, each looked up by its number. A card's grid
 * answers the code challenge in checkCard, and a transaction number leads back to the trade it was
 * opened for.
 */
#include "devserver/state/Wallet.h"

#include "devserver/core/Text.h"

namespace devserver {

void Wallet::load(const nlohmann::json& cards) {
    for (const auto& entry : cards) {
        GiftCard card;
        card.number = entry.value("GiftCardNO", "");
        card.balance = entry.value("Balance", 0.0);
        card.grid = entry.value("grid", std::map<std::string, std::string>{});
        // A number listed twice keeps the later entry.
        cards_[card.number] = std::move(card);
    }
}

GiftCard* Wallet::card(const std::string& number) {
    const auto found = cards_.find(number);
    return found == cards_.end() ? nullptr : &found->second;
}

// Each position must name a grid cell holding the value at the same place. Malformed input counts
// as a failure too. After three in a row even the right code is refused, because the lock is
// tested before the reset.
bool Wallet::checkCard(GiftCard& card, const std::string& positions, const std::string& passwords) {
    if (card.failures >= kMaxFailures) return false;
    const auto cells = split(positions, '-');
    const auto values = split(passwords, '-');
    bool good = cells.size() == 3 && values.size() == 3;
    for (std::size_t i = 0; good && i < cells.size(); ++i) {
        const auto cell = card.grid.find(cells[i]);
        good = cell != card.grid.end() && equalsIgnoringCase(cell->second, values[i]);
    }
    card.failures = good ? 0 : card.failures + 1;
    return good;
}

std::string Wallet::openTransaction(const ChannelTrade& trade) {
    const std::string number = std::to_string(nextTransaction_++);
    transactions_[number] = trade;
    return number;
}

std::optional<ChannelTrade> Wallet::transaction(const std::string& number) const {
    const auto found = transactions_.find(number);
    if (found == transactions_.end()) return std::nullopt;
    return found->second;
}

}  // namespace devserver
