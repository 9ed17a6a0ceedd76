#pragma once

#include <filesystem>

namespace nettest {

// Writes a fresh self-signed certificate for 127.0.0.1 (it is its own CA) and its RSA key as PEM
// files into `folder`. Returns false when OpenSSL fails.
struct TestCertificate {
    std::filesystem::path certificateFile;
    std::filesystem::path keyFile;

    bool create(const std::filesystem::path& folder);
};

}  // namespace nettest
