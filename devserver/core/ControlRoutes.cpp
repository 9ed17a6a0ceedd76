/*
 * Lets a local client add or clear faults and read back the recorded requests over HTTP. Each
 * request passes the peer, origin, host and content type checks before its path is looked at, and
 * the first check that fails writes the reply. After that the path and method together choose the
 * operation. Rules go into the shared FaultTable, and the listing comes from the RequestJournal.
 */
#include "devserver/core/ControlRoutes.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "devserver/Role.h"
#include "devserver/core/JsonText.h"
#include "devserver/core/Text.h"

namespace devserver {

namespace {

bool isLoopback(const std::string& address) {
    return address == "127.0.0.1" || address == "::1" || address == "::ffff:127.0.0.1";
}

// A browser names the origin of the page that sent a request; only this server's own pages may use
// the control path, so a page elsewhere cannot change the faults with a cross-site request.
bool fromOwnOrigin(const HttpRequest& request) {
    const auto origin = request.header("Origin");
    // Clients other than browsers usually send no Origin, so its absence passes; namesThisServer()
    // still has to agree.
    if (!origin) return true;
    const std::string port = ":" + std::to_string(request.localPort);
    for (const char* scheme : {"http://", "https://"}) {
        for (const char* host : {"127.0.0.1", "localhost", "[::1]"}) {
            // The port has to match too: a page served from another port of this machine is
            // another origin.
            if (*origin == scheme + std::string(host) + port) return true;
        }
    }
    return false;
}

// A page whose name was rebound to 127.0.0.1 reaches this server as its own origin, but still names
// its own host: only a loopback name with this server's port is this server.
bool namesThisServer(const HttpRequest& request) {
    const auto host = request.header("Host");
    // Unlike Origin, a missing Host is refused, since nothing then shows which name the client
    // used.
    if (!host) return false;
    const std::string port = ":" + std::to_string(request.localPort);
    for (const char* name : {"127.0.0.1", "localhost", "[::1]"}) {
        // Case does not matter in a host name, so "LOCALHOST:8080" passes on port 8080. A name
        // without a port does not.
        if (toLowerAscii(*host) == name + port) return true;
    }
    return false;
}

// A browser sends a cross-site POST without asking first only for form and text types.
bool saysJson(const HttpRequest& request) {
    std::string type = toLowerAscii(request.header("Content-Type").value_or(""));
    // Without a ';' find() gives npos, and erase(npos) would throw; min() turns it into the
    // length, which erases nothing.
    type.erase(std::min(type.find(';'), type.size()));
    // "Application/JSON ; charset=utf-8" ends as "application/json". For an empty type npos + 1 is
    // 0, so the text stays empty and is refused.
    type.erase(type.find_last_not_of(' ') + 1);
    return type == "application/json";
}

// Keys left out keep the fault's own default or get the 0 or false given here. A value of the
// wrong type throws a JSON exception, which serveControl() turns into a 400.
Fault faultFrom(const nlohmann::json& entry) {
    Fault fault;
    if (entry.contains("status")) fault.status = entry.at("status").get<int>();
    if (entry.contains("body")) fault.body = entry.at("body").get<std::string>();
    if (entry.contains("payload")) fault.payload = entry.at("payload").dump();
    fault.delaySeconds = entry.value("delay", 0.0);
    fault.wrongKey = entry.value("wrongKey", false);
    if (entry.contains("truncateContent"))
        fault.truncateContentTo = entry.at("truncateContent").get<std::size_t>();
    if (entry.contains("truncateBody")) fault.truncateBodyTo = entry.at("truncateBody").get<std::size_t>();
    if (entry.contains("dropAfter")) fault.dropAfterBytes = entry.at("dropAfter").get<std::size_t>();
    fault.dropBeforeReply = entry.value("dropBeforeReply", false);
    fault.dripIntervalSeconds = entry.value("dripInterval", 0.0);
    fault.dripForSeconds = entry.value("dripFor", 0.0);
    if (entry.contains("redirect")) fault.redirectTo = entry.at("redirect").get<std::string>();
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
    if (!fromOwnOrigin(request) || !namesThisServer(request)) {
        response.status = 403;
        response.body = "requests from other origins are refused";
        return;
    }
    // Only POST needs this check: a browser asks before it sends a cross-site DELETE, whatever its
    // type.
    if (request.method == "POST" && !saysJson(request)) {
        response.status = 415;
        response.body = "Content-Type: application/json expected";
        return;
    }
    // The path must start with kControlPrefix: substr() throws when the path is shorter, and the
    // prefix itself is not compared here.
    const std::string what = request.path.substr(std::string(kControlPrefix).size());
    if (what == "faults" && request.method == "DELETE") {
        faults.clear();
        response.setJson(R"({"ok":true})");
    } else if (what == "faults" && request.method == "POST") {
        // With `false` as the third argument bad JSON gives a discarded value instead of an
        // exception; that is no object, so it gets the same 400.
        const auto entry = nlohmann::json::parse(request.body, nullptr, false);
        if (!entry.is_object() || !entry.contains("path") || !entry.at("path").is_string()) {
            response.status = 400;
            response.body = "a JSON object with \"path\" expected";
            return;
        }
        try {
            // The arguments are worked out before add() runs, so a malformed entry leaves no rule
            // behind. By default a rule hits the next matching request, once.
            faults.add(entry.at("path").get<std::string>(), faultFrom(entry), entry.value("first", 1),
                       entry.value("times", 1));
        } catch (const nlohmann::json::exception& e) {
            response.status = 400;
            response.body = e.what();
            return;
        }
        response.setJson(R"({"ok":true})");
    } else if (what == "requests" && request.method == "GET") {
        // Starting from array() makes an empty journal answer [] and not null.
        nlohmann::json list = nlohmann::json::array();
        for (const auto& entry : journal.all()) list.push_back(describe(entry));
        response.setJson(jsonText(list));
    } else {
        // A known name with another method, such as GET on "faults", ends here as well.
        response.status = 404;
        response.body = "unknown control request";
    }
}

}  // namespace devserver
