#pragma once

#include <optional>
#include <string>

namespace devserver {

// A certificate for "localhost" and 127.0.0.1, made at start for the roles served over TLS;
// the client's tests trust it as their own CA.
struct SelfSignedCertificate {
    std::string certificatePem;
    std::string privateKeyPem;

    static std::optional<SelfSignedCertificate> make();
};

}  // namespace devserver
