/*
 * Appends page begins and ends to one shared list while the recording flag is on.
 */
#include "sdk/Analytics.h"

namespace sdk {

std::vector<Analytics::Record>& Analytics::recorded() {
    static std::vector<Record> records;
    return records;
}

bool& Analytics::recording() {
    static bool on = false;
    return on;
}

void Analytics::beginLogPageView(const std::optional<std::string>& pageName) {
    if (recording()) recorded().push_back({PageEvent::Begin, pageName});
}

void Analytics::endLogPageView(const std::optional<std::string>& pageName) {
    if (recording()) recorded().push_back({PageEvent::End, pageName});
}

void Analytics::setRecording(bool on) {
    // Turning recording off keeps the records made so far; reset clears them.
    recording() = on;
}

const std::vector<Analytics::Record>& Analytics::records() {
    // A live reference, not a snapshot: later calls add to it and reset empties it.
    return recorded();
}

void Analytics::reset() {
    recorded().clear();
    recording() = false;
}

}  // namespace sdk
