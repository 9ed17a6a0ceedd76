/*
 * Collects hook calls into three lists, one per kind, held with the recording flag in a single
 * shared record. Order is kept within each list, but not between an event and a share, for
 * example.
 */
#include "sdk/EventHooks.h"

namespace sdk {

EventHooks::Records& EventHooks::recorded() {
    static Records records;
    return records;
}

void EventHooks::sendEventWithName(const std::optional<std::string>& name,
                                   const std::optional<std::string>& screenName) {
    if (recorded().on) recorded().events.push_back({name, screenName});
}

void EventHooks::sendViewNameWithName(const std::optional<std::string>& name) {
    if (recorded().on) recorded().viewNames.push_back(name);
}

void EventHooks::shareWithText(const std::optional<std::string>& text,
                               std::shared_ptr<const gfx::Image> image,
                               const std::optional<std::string>& url) {
    // The record shares ownership of the image, so it stays alive until reset.
    if (recorded().on) recorded().shares.push_back({text, std::move(image), url});
}

void EventHooks::setRecording(bool on) {
    recorded().on = on;
}

const std::vector<EventHooks::Event>& EventHooks::events() {
    return recorded().events;
}

const std::vector<std::optional<std::string>>& EventHooks::viewNames() {
    return recorded().viewNames;
}

const std::vector<EventHooks::Share>& EventHooks::shares() {
    return recorded().shares;
}

void EventHooks::reset() {
    // Assigns in place, so references handed out earlier stay valid and now see empty lists.
    recorded() = Records();
}

}  // namespace sdk
