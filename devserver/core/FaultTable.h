#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devserver/Fault.h"

namespace devserver {

// Fault rules by path and by count of requests seen since the rule was added.
class FaultTable {
public:
    void add(const std::string& path, const Fault& fault, int firstRequest, int times);
    void clear();
    // Counts the request against every rule of its path; the first rule that applies to this
    // request's number gives the fault.
    std::optional<Fault> next(const std::string& path);

private:
    struct Rule {
        std::string path;
        Fault fault;
        int firstRequest;
        int times;  // 0: no end
        int seen = 0;
        bool matches(const std::string& requestPath) const;
    };
    std::mutex mutex_;
    std::vector<Rule> rules_;
};

}  // namespace devserver
