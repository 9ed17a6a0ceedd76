/*
 * Converts bytes to padded base64 and back. A lookup table, built at compile time from the
 * encoder's alphabet, gives the decoder a value from 0 to 63 for an alphabet character and a
 * marker for anything else. The decoder takes four characters at once while it stands at a group
 * boundary and sees no marker; otherwise it goes one character at a time, collecting six bits each
 * in a group. Both paths write through the same output position.
 */
#include "crypto/Base64.h"

#include <array>
#include <cstdint>

namespace crypto {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The three markers must stay above 63, because the decoder's fast path tells them from sextets by
// size alone.
constexpr std::uint8_t kInvalid = 0xff;
constexpr std::uint8_t kSpace = 0xfe;
constexpr std::uint8_t kPad = 0xfd;

constexpr std::array<std::uint8_t, 256> makeTable() {
    std::array<std::uint8_t, 256> table{};
    for (auto& entry : table) entry = kInvalid;
    for (std::uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    for (char c : {' ', '\t', '\r', '\n', '\f', '\v'}) table[static_cast<unsigned char>(c)] = kSpace;
    table['='] = kPad;
    return table;
}

constexpr auto kTable = makeTable();

}  // namespace

std::string base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        out.push_back(kAlphabet[group >> 18]);
        out.push_back(kAlphabet[(group >> 12) & 63]);
        out.push_back(kAlphabet[(group >> 6) & 63]);
        out.push_back(kAlphabet[group & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // A tail of one or two bytes is filled up with zero bits: the single byte 0x4D gives the
        // group 0x4D0000 and the text "TQ==".
        const std::uint32_t group = (in[i] << 16) | (rest == 2 ? in[i + 1] << 8 : 0);
        out.push_back(kAlphabet[group >> 18]);
        out.push_back(kAlphabet[(group >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(group >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    // Three bytes are written for four characters read, so this size is an upper bound; white
    // space and padding leave a surplus that the final resize cuts off.
    std::string out(text.size() / 4 * 3, '\0');
    std::size_t written = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    std::uint32_t group = 0;
    int filled = 0;   // sextets in the current group
    int padding = 0;  // "=" seen so far; only "=" and white space may follow the first
    while (i < size) {
        // Fast path: four alphabet characters at a group boundary.
        if (filled == 0 && padding == 0 && i + 4 <= size) {
            const std::uint32_t a = kTable[in[i]], b = kTable[in[i + 1]], c = kTable[in[i + 2]],
                                d = kTable[in[i + 3]];
            if ((a | b | c | d) < 64) {
                const std::uint32_t whole = (a << 18) | (b << 12) | (c << 6) | d;
                out[written++] = static_cast<char>(whole >> 16);
                out[written++] = static_cast<char>(whole >> 8);
                out[written++] = static_cast<char>(whole);
                i += 4;
                continue;
            }
        }
        const std::uint8_t value = kTable[in[i++]];
        if (value == kSpace) continue;
        if (value == kInvalid) return std::nullopt;
        if (value == kPad) {
            // Padding may stand only in the third or fourth place of a group.
            if (filled + padding < 2) return std::nullopt;
            // "TQ===" fails here, as two sextets and three signs make five places.
            if (++padding + filled > 4) return std::nullopt;
            continue;
        }
        if (padding > 0) return std::nullopt;
        group = (group << 6) | value;
        if (++filled == 4) {
            out[written++] = static_cast<char>(group >> 16);
            out[written++] = static_cast<char>(group >> 8);
            out[written++] = static_cast<char>(group);
            group = 0;
            filled = 0;
        }
    }
    if (padding == 0) {
        if (filled != 0) return std::nullopt;
    } else {
        if (filled + padding != 4) return std::nullopt;
        // Moves the sextets to where a full group has them: "TQ==" collects 0x4D0, and the shift
        // by 12 gives 0x4D0000, whose top byte is 0x4D.
        group <<= 6 * padding;
        out[written++] = static_cast<char>(group >> 16);
        if (padding == 1) out[written++] = static_cast<char>(group >> 8);
    }
    out.resize(written);
    return out;
}

}  // namespace crypto
