// Feeds arbitrary text as a web address to the helpers that add the app's parameters to the
// agency's page addresses and take product addresses apart, and to the address parser under them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHome.h"
#include "api/RVProductDetailService.h"
#include "net/URL.h"
#include "sys/Log.h"
#include "sys/RunLoop.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::useTemporaryHome();  // the parameters include the device id, kept in the keychain
    sys::RunLoop::main().adoptCurrentThread();
    sys::Log::setHook([](sys::LogStream, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Service = ravo::RVProductDetailService;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Service::getWebParamsString(text);
    Service::getURLPatamsState(text);
    Service::subStringWithUrl(text);
    Service::getParamsListString(text);
    Service::checkH5tStr(text);
    Service::dictionaryWithUrlStr(text);
    Service::isExist(text);
    if (const auto url = net::URL::fromString(text)) {
        (void)url->path();
        url->resolve(text);
    }
    sys::RunLoop::main().runUntilIdle();
    return 0;
}
