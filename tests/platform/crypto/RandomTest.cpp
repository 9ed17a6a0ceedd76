#include <gtest/gtest.h>

#include <set>

#include "crypto/Random.h"

namespace {

TEST(Random, SeededSequencesRepeat) {
    crypto::Random a(42);
    crypto::Random b(42);
    EXPECT_EQ(a.next32(), b.next32());
    EXPECT_EQ(a.bytes(10), b.bytes(10));
    EXPECT_EQ(a.uuid(), b.uuid());
    crypto::Random c(43);
    EXPECT_NE(crypto::Random(42).bytes(16), c.bytes(16));
}

TEST(Random, SharedInstanceCanBeSeededAndReleased) {
    auto& shared = crypto::Random::shared();
    shared.seed(7);
    const auto first = shared.bytes(8);
    shared.seed(7);
    EXPECT_EQ(shared.bytes(8), first);
    shared.seed(std::nullopt);
    EXPECT_NE(shared.uuid(), shared.uuid());
}

bool isUuidV4(const std::string& text) {
    if (text.size() != 36 || text[14] != '4' || std::string("89AB").find(text[19]) == std::string::npos) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        if (dash != (c == '-')) return false;
        if (!dash && !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

TEST(Random, UuidsAreVersionFourInUpperCase) {
    crypto::Random system;
    crypto::Random seeded(1);
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        for (auto* random : {&system, &seeded}) {
            const std::string uuid = random->uuid();
            EXPECT_TRUE(isUuidV4(uuid)) << uuid;
            seen.insert(uuid);
        }
    }
    EXPECT_EQ(seen.size(), 100u);
}

TEST(Random, BytesCoverTheWholeRange) {
    crypto::Random random;
    const std::string bytes = random.bytes(4096);
    ASSERT_EQ(bytes.size(), 4096u);
    std::set<unsigned char> values(bytes.begin(), bytes.end());
    // 4096 uniform draws miss one of 256 values with probability ~ 256 * e^-16.
    EXPECT_EQ(values.size(), 256u);
    EXPECT_TRUE(random.bytes(0).empty());
}

}  // namespace
