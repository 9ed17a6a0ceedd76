#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace crypto {

// RSA signatures (PKCS#1 v1.5 over a SHA-1 digest), as the payment channel signs its order text.
//
// The key is an unencrypted private key in PEM form (PKCS#8 "BEGIN PRIVATE KEY"; the PKCS#1
// "BEGIN RSA PRIVATE KEY" form is read too). It must be an RSA key and pass OpenSSL's key
// consistency check. The signature is as long as the key's modulus (128 bytes for 1024 bits,
// 512 for 4096), sized by OpenSSL, so no key length can overrun it.
// Any failure (unreadable or encrypted key, not RSA, failed check, signing error) gives none;
// nothing is printed and OpenSSL's error queue is left empty.
std::optional<std::string> rsaSha1Sign(std::string_view pemKey, std::string_view message);

// Same, reading the PEM text from a file (at most 64 KiB; a larger file gives none).
std::optional<std::string> rsaSha1SignWithKeyFile(const std::filesystem::path& keyFile,
                                                  std::string_view message);

}  // namespace crypto
