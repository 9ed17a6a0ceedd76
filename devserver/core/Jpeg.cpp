/*
 * Tests a picture by decoding it in full with TurboJPEG and throwing the pixels away.
 */
#include "devserver/core/Jpeg.h"

#include <turbojpeg.h>

#include <vector>

namespace devserver {

bool isDecodableJpeg(const std::string& bytes) {
    // Every JPEG starts with FF D8, so other data is turned away before a decoder is created.
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
        static_cast<unsigned char>(bytes[1]) != 0xD8) {
        return false;
    }
    tjhandle handle = tjInitDecompress();
    if (!handle) return false;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    bool ok = tjDecompressHeader3(handle, data, size, &width, &height, &subsampling, &colourspace) == 0 &&
              width > 0 && height > 0;
    if (ok) {
        // The header's size sets the buffer: three bytes a pixel for RGB, and a pitch of 0 means
        // rows without padding. Damage after the header shows only in this second pass.
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
        ok = tjDecompress2(handle, data, size, pixels.data(), width, 0, height, TJPF_RGB, 0) == 0;
    }
    tjDestroy(handle);
    return ok;
}

}  // namespace devserver
