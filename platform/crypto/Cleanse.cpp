/*
 * Wipes the string through OpenSSL before clear() loses its size.
 */
#include "crypto/Cleanse.h"

#include <openssl/crypto.h>

namespace crypto {

void cleanse(std::string& secret) {
    if (!secret.empty()) OPENSSL_cleanse(secret.data(), secret.size());
    secret.clear();
}

}  // namespace crypto
