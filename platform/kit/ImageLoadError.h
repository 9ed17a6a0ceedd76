#pragma once

#include <string>

namespace kit {

// Where a loaded picture came from.
enum class ImageCacheType { None, Disk, Memory };

enum class ImageLoadErrorCode {
    UnsupportedURL,  // no address, or not an http or https address with a host
    Transport,       // no HTTP reply (refused, timed out, ...)
    HttpStatus,      // a reply outside 200-299
    TooLarge,        // a body over the loader's byte limit
    NotAnImage,      // bytes that do not decode as PNG or JPEG
};

struct ImageLoadError {
    ImageLoadErrorCode code = ImageLoadErrorCode::Transport;
    std::string description;
};

}  // namespace kit
