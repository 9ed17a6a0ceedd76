#include "sdk/Analytics.h"

namespace sdk {

std::vector<Analytics::Record>& Analytics::recorded() {
    static std::vector<Record> records;
    return records;
}

void Analytics::beginLogPageView(const std::optional<std::string>& pageName) {
    recorded().push_back({PageEvent::Begin, pageName});
}

void Analytics::endLogPageView(const std::optional<std::string>& pageName) {
    recorded().push_back({PageEvent::End, pageName});
}

const std::vector<Analytics::Record>& Analytics::records() {
    return recorded();
}

void Analytics::reset() {
    recorded().clear();
}

}  // namespace sdk
