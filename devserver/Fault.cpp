#include "devserver/Fault.h"

#include <utility>

namespace devserver {

Fault Fault::httpStatus(int status) {
    return Fault{}.withStatus(status);
}

Fault Fault::replaceBody(std::string body) {
    return Fault{}.withBody(std::move(body));
}

Fault Fault::replacePayload(std::string json) {
    Fault fault;
    fault.payload = std::move(json);
    return fault;
}

Fault Fault::delay(double seconds) {
    return Fault{}.withDelay(seconds);
}

Fault Fault::wrongCipherKey() {
    Fault fault;
    fault.wrongKey = true;
    return fault;
}

Fault Fault::truncateContent(std::size_t characters) {
    Fault fault;
    fault.truncateContentTo = characters;
    return fault;
}

Fault Fault::truncateBody(std::size_t bytes) {
    Fault fault;
    fault.truncateBodyTo = bytes;
    return fault;
}

Fault Fault::dropConnection(std::size_t afterBytes) {
    Fault fault;
    fault.dropAfterBytes = afterBytes;
    return fault;
}

Fault Fault::slowDrip(double intervalSeconds, double forSeconds) {
    Fault fault;
    fault.dripIntervalSeconds = intervalSeconds;
    fault.dripForSeconds = forSeconds;
    return fault;
}

Fault Fault::redirect(std::string location) {
    Fault fault;
    fault.redirectTo = std::move(location);
    return fault;
}

Fault Fault::withStatus(int value) const {
    Fault fault = *this;
    fault.status = value;
    return fault;
}

Fault Fault::withBody(std::string value) const {
    Fault fault = *this;
    fault.body = std::move(value);
    return fault;
}

Fault Fault::withDelay(double seconds) const {
    Fault fault = *this;
    fault.delaySeconds = seconds;
    return fault;
}

}  // namespace devserver
