// Feeds arbitrary requests to the fixture servers' request decoding: an action's body in each of
// the three generations (as sent, or enciphered the way the generation carries it, so the
// deciphered text reaches the JSON and parameter checks), the query and form pairs, cookies and
// the console's masking of a request target.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "crypto/DesCbc.h"
#include "devserver/DesKeys.h"
#include "devserver/core/Envelope.h"
#include "devserver/core/Http.h"
#include "devserver/core/Url.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static const devserver::DesKeys keys = devserver::DesKeys::fromEnvironment();
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto generation = static_cast<devserver::Generation>(data[0] % 3);
    const bool wrap = (data[0] & 4) != 0;

    devserver::HttpRequest request;
    request.method = (data[0] & 8) ? "GET" : "POST";
    request.target = "/Api/MobileUser450/Login?" + rest;
    request.path = "/Api/MobileUser450/Login";
    request.query = rest;
    request.headers = {{"Content-Type", "application/json; charset=UTF-8"},
                       {"Accept",
                        "textml,application/xml,application/xhtml+xml,textml;q=0.9,text/plain;q=0.8,"
                        "image/png,*/*;q=0.5"},
                       {"Cookie", rest}};
    request.body = rest;
    if (wrap && generation == devserver::Generation::New) {
        request.body = nlohmann::json{{"Content", crypto::desEncryptText(rest, keys.business)}}.dump(
            -1, ' ', false, nlohmann::json::error_handler_t::replace);
    } else if (wrap && generation == devserver::Generation::Pay) {
        request.body = crypto::desEncryptText(rest, keys.pay);
    }
    devserver::decodeAction(request, generation, keys);
    request.queryPairs();
    request.formPairs();
    request.cookie("ASP.NET_SessionId");
    devserver::maskedTarget(request.target);
    return 0;
}
