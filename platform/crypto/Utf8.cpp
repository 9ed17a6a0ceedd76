/*
 * Checks UTF-8 in one forward pass. Blocks of plain ASCII are skipped whole; otherwise the lead
 * byte sets how many continuation bytes must follow and which range the first of them may have.
 */
#include "crypto/Utf8.h"

#include <cstdint>
#include <cstring>

namespace crypto {

bool isValidUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // Runs of ASCII, most of a reply, eight bytes at a time.
        if (end - p >= 8) {
            std::uint64_t eight;
            // Copying avoids an unaligned read, as p may stand at any address.
            std::memcpy(&eight, p, 8);
            if ((eight & 0x8080808080808080u) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        int trailing = 0;
        unsigned char low = 0x80;  // allowed range of the first continuation byte
        unsigned char high = 0xbf;
        // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
        if (lead >= 0xc2 && lead <= 0xdf) {
            trailing = 1;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            trailing = 2;
            if (lead == 0xe0) low = 0xa0;   // overlong
            if (lead == 0xed) high = 0x9f;  // surrogates
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            trailing = 3;
            if (lead == 0xf0) low = 0x90;   // overlong
            if (lead == 0xf4) high = 0x8f;  // above U+10FFFF
        } else {
            return false;
        }
        // A sequence cut off by the end fails before its missing bytes are read: E2 82 has two
        // bytes left but needs three.
        if (end - p <= trailing) return false;
        // ED A0 80, the surrogate U+D800, fails here because A0 is above 9F.
        if (p[1] < low || p[1] > high) return false;
        for (int i = 2; i <= trailing; ++i) {
            if ((p[i] & 0xc0) != 0x80) return false;
        }
        p += trailing + 1;
    }
    return true;
}

}  // namespace crypto
