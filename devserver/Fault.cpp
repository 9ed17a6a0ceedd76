/*
 * Builds faults as plain values. The factories start from an empty Fault and set the fields of
 * their kind; the with...() methods change a copy, so calls can be chained and a shared fault
 * stays as it was.
 */
#include "devserver/Fault.h"

#include <utility>

namespace devserver {

namespace {

// `fault` with one field set.
template <class Field, class Value>
Fault setting(Fault fault, Field Fault::*field, Value&& value) {
    // The pointer to member lets one helper set fields of different types; assigning to an
    // optional field also marks it as present.
    fault.*field = std::forward<Value>(value);
    return fault;
}

}  // namespace

Fault Fault::httpStatus(int status) {
    return Fault{}.withStatus(status);
}

Fault Fault::replaceBody(std::string body) {
    return Fault{}.withBody(std::move(body));
}

Fault Fault::replacePayload(std::string json) {
    return setting(Fault{}, &Fault::payload, std::move(json));
}

Fault Fault::delay(double seconds) {
    return Fault{}.withDelay(seconds);
}

Fault Fault::wrongCipherKey() {
    return setting(Fault{}, &Fault::wrongKey, true);
}

Fault Fault::truncateContent(std::size_t characters) {
    return setting(Fault{}, &Fault::truncateContentTo, characters);
}

Fault Fault::truncateBody(std::size_t bytes) {
    // 0 is a real limit, not "unset": the optional then holds 0 and the body is cut to nothing.
    return setting(Fault{}, &Fault::truncateBodyTo, bytes);
}

Fault Fault::dropConnection(std::size_t afterBytes) {
    return setting(Fault{}, &Fault::dropAfterBytes, afterBytes);
}

Fault Fault::dropBeforeAnyByte() {
    return setting(Fault{}, &Fault::dropBeforeReply, true);
}

Fault Fault::slowDrip(double intervalSeconds, double forSeconds) {
    return setting(setting(Fault{}, &Fault::dripIntervalSeconds, intervalSeconds), &Fault::dripForSeconds,
                   forSeconds);
}

Fault Fault::redirect(std::string location) {
    return setting(Fault{}, &Fault::redirectTo, std::move(location));
}

Fault Fault::withStatus(int value) const {
    return setting(*this, &Fault::status, value);
}

Fault Fault::withBody(std::string value) const {
    return setting(*this, &Fault::body, std::move(value));
}

Fault Fault::withDelay(double seconds) const {
    // Copying *this keeps the earlier fields: httpStatus(500).withDelay(2) has both the status and
    // the delay.
    return setting(*this, &Fault::delaySeconds, seconds);
}

}  // namespace devserver
