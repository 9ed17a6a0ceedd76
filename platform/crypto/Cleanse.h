#pragma once

#include <string>

namespace crypto {

// Overwrites a secret's bytes in a way the compiler may not optimise away, then empties it.
void cleanse(std::string& secret);

}  // namespace crypto
