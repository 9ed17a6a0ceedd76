/*
 * Builds the POST requests of the three generations and turns every outcome into one
 * RVHttpResponse for the finished callback. Business actions and payment calls differ only in
 * address and body form, then meet in handelRequest, which sends through the shared queue or a
 * replacement transport. The generation chosen when sending travels with the callbacks, so a reply
 * is decoded by the form its request used.
 */
#include "api/RVBusinessNetwork.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "api/DesEncrypt.h"
#include "api/JsonText.h"
#include "api/RequestUtil.h"
#include "foundation/Settings.h"
#include "net/RequestQueue.h"

namespace ravo {
namespace {

constexpr const char* kContentType = "application/json; charset=UTF-8";
// "textml" twice, as the agency's servers have always received it.
constexpr const char* kAccept =
    "textml,application/xml,application/xhtml+xml,textml;q=0.9,text/plain;q=0.8,image/png,*/*;q=0.5";

// One transport for all clients; while it is empty, requests go to the shared queue.
RVBusinessNetwork::Transport& transportOverride() {
    static RVBusinessNetwork::Transport transport;
    return transport;
}

// An address that cannot be parsed becomes the empty address, which the queue fails like a refused
// connection (logged, and the requests waiting behind it cancelled).
net::Request makeRequest(const std::string& address, std::string body) {
    net::Request request(net::URL::fromString(address).value_or(net::URL()), "POST");
    request.headers = {{"Content-Type", kContentType}, {"Accept", kAccept}};
    request.body = std::move(body);
    request.timeoutSeconds = Settings::current().requestTimeoutSeconds;
    return request;
}

std::string encipher(const std::string& text, const std::string& key) {
    // Enciphering always gives a value, so the fallback merely unwraps the optional.
    return DesEncrypt::TripleDES(text, DesOperation::Encrypt, key).value_or("");
}

}  // namespace

RVBusinessNetwork::RVBusinessNetwork() {
    // Called for its effect alone: the shared queue exists before this client sends anything.
    net::RequestQueue::shared();
}

void RVBusinessNetwork::setTransport(Transport transport) {
    transportOverride() = std::move(transport);
}

std::string RVBusinessNetwork::requestUrlWithAction(const std::string& action) const {
    return Settings::current().businessApiBase + action;
}

void RVBusinessNetwork::postWithAction(const std::string& action, const nlohmann::json& params,
                                       Finished finished) {
    const ApiGeneration generation = isOldInterface ? ApiGeneration::Old : ApiGeneration::New;
    // Read first, then reset, so the mark covers this one request and the next defaults to the new
    // generation. The reply callback relies on the local copy, as the member may have changed by
    // then.
    isOldInterface = false;
    std::string body = jsonText(params);
    if (generation == ApiGeneration::New) {
        // The parameters are serialised twice: {"a":1} becomes cipher text, which is then the
        // "Content" string of an outer object. The old generation sends the inner text as it is.
        body = jsonText(nlohmann::json{{"Content", encipher(body, Settings::current().desKeyBusiness)}});
    }
    handelRequest(makeRequest(requestUrlWithAction(action), std::move(body)), std::move(finished),
                  generation);
}

void RVBusinessNetwork::postPayWithAction(const std::string& address, const nlohmann::json& params,
                                          Finished finished) {
    // The cipher text is the entire body here, with no JSON around it, and the key is the payment
    // one. The address is used as given, without the business base, and the old-interface mark is
    // neither read nor cleared.
    handelRequest(makeRequest(address, encipher(jsonText(params), Settings::current().desKeyPay)),
                  std::move(finished), ApiGeneration::PayHost);
}

void RVBusinessNetwork::handelRequest(net::Request request, Finished finished, ApiGeneration generation) {
    // The reply and error callbacks both need the one finished callback, so they share it; moving
    // it into either would leave the other empty.
    auto shared = std::make_shared<Finished>(std::move(finished));
    auto callbacks = RequestUtil::handleRequest(
        generation,
        [shared, generation](int status, const std::string& body, std::optional<nlohmann::json> parsedBody) {
            if (*shared) (*shared)(RVHttpResponse::decode(generation, status, body, std::move(parsedBody)));
        },
        [shared](const net::Error& error) {
            // A transport failure also reaches the finished callback, as a response carrying the
            // error number and whether nothing was sent, so callers handle a single path.
            if (*shared) (*shared)(RVHttpResponse::transportFailure(error.number(), error.nothingSent));
        });
    // The replacement gets the same request and callbacks as the queue would, so it must call them
    // itself for the action to finish.
    if (const Transport& transport = transportOverride()) {
        transport(std::move(request), std::move(callbacks));
    } else {
        net::RequestQueue::shared().add(std::move(request), std::move(callbacks));
    }
}

}  // namespace ravo
