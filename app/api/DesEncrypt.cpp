/*
 * Turns the operation into a call of the matching DES text function; any value other than Encrypt
 * deciphers.
 */
#include "api/DesEncrypt.h"

#include "crypto/DesCbc.h"

namespace ravo {

std::optional<std::string> DesEncrypt::TripleDES(std::string_view text, DesOperation operation,
                                                 std::string_view key) {
    if (operation == DesOperation::Encrypt) return crypto::desEncryptText(text, key);
    return crypto::desDecryptText(text, key);
}

}  // namespace ravo
