#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "devserver/DesKeys.h"
#include "devserver/Fault.h"
#include "devserver/core/ActionResult.h"
#include "devserver/core/Http.h"
#include "devserver/core/Router.h"

namespace devserver {

// A request body decoded in its generation, or why it could not be.
struct DecodedRequest {
    nlohmann::json params;  // an object when decoding worked
    std::optional<std::string> problem;
};

// The checks the agency's servers make before an action runs: POST, the two header fields,
// the body in the action's generation, the common parameters.
DecodedRequest decodeAction(const HttpRequest& request, Generation generation, const DesKeys& keys);

// The reply body of an action in its generation. `fault` may ask for a wrong key or a cut "Content".
std::string encodeReply(const Action& action, const ActionResult& result, const DesKeys& keys,
                        const std::optional<Fault>& fault);

// A reply whose action fields are `payload` (JSON text, taken as given), wrapped in the action's generation.
std::string encodeReplacedPayload(const Action& action, const std::string& payload, const DesKeys& keys);

// The exact header values the client sends.
inline constexpr const char* kContentType = "application/json; charset=UTF-8";
inline constexpr const char* kAccept =
    "textml,application/xml,application/xhtml+xml,textml;q=0.9,text/plain;q=0.8,image/png,*/*;q=0.5";

}  // namespace devserver
