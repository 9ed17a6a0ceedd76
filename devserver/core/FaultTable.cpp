/*
 * Keeps the fault rules and picks the one due for each request. One mutex guards the rules and
 * their counters, as next() changes the counters.
 */
#include "devserver/core/FaultTable.h"

namespace devserver {

bool FaultTable::Rule::matches(const std::string& requestPath) const {
    if (!path.empty() && path.back() == '*')
        return requestPath.compare(0, path.size() - 1, path, 0, path.size() - 1) == 0;
    return requestPath == path;
}

void FaultTable::add(const std::string& path, const Fault& fault, int firstRequest, int times) {
    std::lock_guard lock(mutex_);
    // Zero `times` means without end, and negative values become that.
    rules_.push_back(Rule{path, fault, firstRequest < 1 ? 1 : firstRequest, times < 0 ? 0 : times});
}

void FaultTable::clear() {
    std::lock_guard lock(mutex_);
    rules_.clear();
}

std::optional<Fault> FaultTable::next(const std::string& path) {
    std::lock_guard lock(mutex_);
    std::optional<Fault> chosen;
    for (auto& rule : rules_) {
        if (!rule.matches(path)) continue;
        const int number = ++rule.seen;
        const bool due =
            number >= rule.firstRequest && (rule.times == 0 || number < rule.firstRequest + rule.times);
        // The earliest added rule that is due wins, but the loop goes on so that later rules count
        // this request too. With first 2 and times 3 a rule is due for requests 2, 3 and 4.
        if (due && !chosen) chosen = rule.fault;
    }
    return chosen;
}

}  // namespace devserver
