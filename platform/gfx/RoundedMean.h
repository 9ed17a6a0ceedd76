#pragma once

#include <cstdint>

namespace gfx::detail {

// Internal to gfx: (sum + divisor / 2) / divisor, the rounded mean of a box of 8-bit samples,
// without a division per byte. Below 2^16 the divisor is a multiplication by 2^40 / divisor
// rounded up, exact for sums of up to 256 x divisor (its error stays under 1 / divisor); larger
// divisors multiply by the inverse in floating point and correct the quotient (sums below 2^53).
class RoundedMean {
public:
    explicit RoundedMean(std::uint64_t divisor)
        : divisor_(divisor),
          half_(divisor / 2),
          reciprocal_(divisor < kShortDivisors ? (std::uint64_t{1} << kShift) / divisor + 1 : 0),
          inverse_(1.0 / static_cast<double>(divisor)) {}

    std::uint8_t operator()(std::uint64_t sum) const {
        const std::uint64_t n = sum + half_;
        if (reciprocal_) return static_cast<std::uint8_t>((n * reciprocal_) >> kShift);
        auto q = static_cast<std::uint64_t>(static_cast<double>(n) * inverse_);
        if (q * divisor_ > n) --q;
        if ((q + 1) * divisor_ <= n) ++q;
        return static_cast<std::uint8_t>(q);
    }

private:
    static constexpr int kShift = 40;
    static constexpr std::uint64_t kShortDivisors = std::uint64_t{1} << 16;

    std::uint64_t divisor_;
    std::uint64_t half_;
    std::uint64_t reciprocal_;
    double inverse_;
};

}  // namespace gfx::detail
