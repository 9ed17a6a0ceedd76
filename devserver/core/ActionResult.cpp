/*
 * Builds the answers handlers return, setting `ok` together with the fields that belong to a
 * success or a failure.
 */
#include "devserver/core/ActionResult.h"

namespace devserver {

ActionResult ActionResult::success(nlohmann::json payload, std::string message) {
    ActionResult result;
    // `success({}, ...)` hands a null; an action without fields answers an empty object.
    result.payload = payload.is_null() ? nlohmann::json::object() : std::move(payload);
    result.message = std::move(message);
    return result;
}

ActionResult ActionResult::fail(Failure failure, std::string message) {
    ActionResult result;
    result.ok = false;
    result.failure = failure;
    result.message = std::move(message);
    return result;
}

ActionResult ActionResult::failWithCode(std::string code, std::string message) {
    // The encoders take `code` before they look at `failure`, so BadRequest only fills the field
    // here.
    ActionResult result = fail(Failure::BadRequest, std::move(message));
    result.code = std::move(code);
    return result;
}

}  // namespace devserver
