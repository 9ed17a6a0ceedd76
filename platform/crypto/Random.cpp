/*
 * Supplies random bytes from OpenSSL or, once seeded, from a deterministic generator. Integers and
 * UUIDs are both built from bytes(), so a seed fixes them too.
 */
#include "crypto/Random.h"

#include <openssl/err.h>
#include <openssl/rand.h>

#include <mutex>
#include <random>

#include "crypto/Digest.h"

namespace crypto {

// The mutex guards the generator; an empty one means that the system source is in use.
struct Random::State {
    std::mutex mutex;
    std::optional<std::mt19937_64> seeded;
};

Random::Random() : state_(std::make_unique<State>()) {}

Random::Random(std::uint64_t seed) : Random() {
    state_->seeded.emplace(seed);
}

Random::~Random() = default;

Random& Random::shared() {
    static Random instance;
    return instance;
}

void Random::seed(std::optional<std::uint64_t> seed) {
    std::lock_guard lock(state_->mutex);
    if (seed) {
        state_->seeded.emplace(*seed);
    } else {
        state_->seeded.reset();
    }
}

std::string Random::bytes(std::size_t count) {
    std::string out(count, '\0');
    auto* data = reinterpret_cast<unsigned char*>(out.data());
    std::lock_guard lock(state_->mutex);
    if (state_->seeded) {
        // One generator step per byte, keeping its top 8 bits, so two calls for 2 bytes give the
        // same bytes as one call for 4.
        for (auto& byte : out) byte = static_cast<char>((*state_->seeded)() >> 56);
        return out;
    }
    if (RAND_bytes(data, static_cast<int>(count)) != 1) {
        // OpenSSL's generator failing is near impossible; the kernel's is the fallback.
        ERR_clear_error();
        std::random_device device;
        for (auto& byte : out) byte = static_cast<char>(device());
    }
    return out;
}

std::uint32_t Random::next32() {
    // bytes() takes the mutex itself, and it is not recursive, so it must not be held here.
    const std::string raw = bytes(4);
    std::uint32_t value = 0;
    for (unsigned char byte : raw) value = (value << 8) | byte;
    return value;
}

std::string Random::uuid() {
    std::string raw = bytes(16);
    // Keeps the low half of the byte: 0xAB becomes 0x4B, which puts "4" first in the third field.
    raw[6] = static_cast<char>((raw[6] & 0x0f) | 0x40);  // version 4
    raw[8] = static_cast<char>((raw[8] & 0x3f) | 0x80);  // RFC 4122 variant
    const std::string hex = hexString(raw, HexCase::Upper);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
           "-" + hex.substr(20);
}

}  // namespace crypto
