#pragma once

#include <string>

namespace devserver {

// Whether the bytes are a whole JPEG picture that decodes.
bool isDecodableJpeg(const std::string& bytes);

}  // namespace devserver
