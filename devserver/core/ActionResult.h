#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace devserver {

// Why an action failed; the envelope turns it into the code of the action's generation.
enum class Failure {
    BadRequest,  // a key missing or malformed, a wrong password, an exhausted departure
    NoSession,   // no user, or the token does not belong to the user named
    NotFound,    // an unknown product, order or record
};

// What an action handler answers; the envelope of its generation wraps it.
struct ActionResult {
    bool ok = true;
    Failure failure = Failure::BadRequest;
    std::string message;
    // The action's fields: top level of the old reply, the new reply's "Content", or the
    // payment host's reply object. Usually an object; an array where the action says so.
    nlohmann::json payload = nlohmann::json::object();
    // A code of the action's own instead of the generation's default for `failure`.
    std::optional<std::string> code;

    static ActionResult success(nlohmann::json payload = nlohmann::json::object(),
                                std::string message = "成功");
    static ActionResult fail(Failure failure, std::string message);
    static ActionResult failWithCode(std::string code, std::string message);
};

}  // namespace devserver
