#include "devserver/core/ControlRoutes.h"

#include <nlohmann/json.hpp>

#include "devserver/Role.h"
#include "devserver/core/JsonText.h"

namespace devserver {

namespace {

bool isLoopback(const std::string& address) {
    return address == "127.0.0.1" || address == "::1" || address == "::ffff:127.0.0.1";
}

Fault faultFrom(const nlohmann::json& spec) {
    Fault fault;
    if (spec.contains("status")) fault.status = spec.at("status").get<int>();
    if (spec.contains("body")) fault.body = spec.at("body").get<std::string>();
    if (spec.contains("payload")) fault.payload = spec.at("payload").dump();
    fault.delaySeconds = spec.value("delay", 0.0);
    fault.wrongKey = spec.value("wrongKey", false);
    if (spec.contains("truncateContent"))
        fault.truncateContentTo = spec.at("truncateContent").get<std::size_t>();
    if (spec.contains("truncateBody")) fault.truncateBodyTo = spec.at("truncateBody").get<std::size_t>();
    if (spec.contains("dropAfter")) fault.dropAfterBytes = spec.at("dropAfter").get<std::size_t>();
    fault.dripIntervalSeconds = spec.value("dripInterval", 0.0);
    fault.dripForSeconds = spec.value("dripFor", 0.0);
    if (spec.contains("redirect")) fault.redirectTo = spec.at("redirect").get<std::string>();
    return fault;
}

nlohmann::json describe(const RecordedRequest& request) {
    return {{"role", std::string(roleName(request.role))},
            {"method", request.method},
            {"path", request.path},
            {"query", request.query},
            {"generation", request.generation},
            {"params", request.params},
            {"body", request.body}};
}

}  // namespace

void serveControl(const HttpRequest& request, HttpResponse& response, FaultTable& faults,
                  RequestJournal& journal) {
    if (!isLoopback(request.remoteAddress)) {
        response.status = 403;
        response.body = "loopback only";
        return;
    }
    const std::string what = request.path.substr(std::string(kControlPrefix).size());
    if (what == "faults" && request.method == "DELETE") {
        faults.clear();
        response.setJson(R"({"ok":true})");
    } else if (what == "faults" && request.method == "POST") {
        const auto spec = nlohmann::json::parse(request.body, nullptr, false);
        if (!spec.is_object() || !spec.contains("path") || !spec.at("path").is_string()) {
            response.status = 400;
            response.body = "a JSON object with \"path\" expected";
            return;
        }
        try {
            faults.add(spec.at("path").get<std::string>(), faultFrom(spec), spec.value("first", 1),
                       spec.value("times", 1));
        } catch (const nlohmann::json::exception& e) {
            response.status = 400;
            response.body = e.what();
            return;
        }
        response.setJson(R"({"ok":true})");
    } else if (what == "requests" && request.method == "GET") {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& entry : journal.all()) list.push_back(describe(entry));
        response.setJson(jsonText(list));
    } else {
        response.status = 404;
        response.body = "unknown control request";
    }
}

}  // namespace devserver
