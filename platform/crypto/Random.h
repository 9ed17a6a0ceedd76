#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace crypto {

// Random values: from the operating system's generator (through OpenSSL) by default, or from a
// seeded deterministic generator so that tests can fix the values they see. Thread-safe.
class Random {
public:
    // Draws from the system generator.
    Random();
    // Deterministic: the same seed gives the same sequence.
    explicit Random(std::uint64_t seed);
    ~Random();
    Random(const Random&) = delete;
    Random& operator=(const Random&) = delete;

    // The process-wide instance the app uses.
    static Random& shared();

    // Switches to the deterministic generator with `seed`, or back to the system one (none).
    void seed(std::optional<std::uint64_t> seed);

    // Uniform over all 2^32 values.
    std::uint32_t next32();
    // `count` uniform bytes.
    std::string bytes(std::size_t count);
    // A version-4 UUID as 36 upper-case characters, "8-4-4-4-12".
    std::string uuid();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace crypto
