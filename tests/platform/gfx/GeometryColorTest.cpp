/*
 * Checks affine transform arithmetic and how colours store and print their components. Each test
 * builds its own values and shares no state, so order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gfx/Color.h"
#include "gfx/Geometry.h"

namespace {

using gfx::AffineTransform;
using gfx::Color;
using gfx::Point;

TEST(AffineTransformTest, QuarterTurnsAreExact) {
    // std::cos(M_PI / 2) gives about 6e-17, not 0, so plain trigonometry alone would miss these
    // whole-number matrices.
    EXPECT_EQ(AffineTransform::rotation(M_PI / 2), (AffineTransform{0, 1, -1, 0, 0, 0}));
    EXPECT_EQ(AffineTransform::rotation(-M_PI / 2), (AffineTransform{0, -1, 1, 0, 0, 0}));
    EXPECT_EQ(AffineTransform::rotation(M_PI), (AffineTransform{-1, 0, 0, -1, 0, 0}));
    EXPECT_TRUE(AffineTransform::rotation(0).isIdentity());
    AffineTransform eighth = AffineTransform::rotation(M_PI / 4);
    EXPECT_NEAR(eighth.a, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(eighth.b, std::sqrt(0.5), 1e-12);
}

TEST(AffineTransformTest, ConcatenationActsInOrderAndInverts) {
    auto t = AffineTransform::scale(2, 3).concatenating(AffineTransform::translation(10, 20));
    // Moving first would give (22, 63) instead.
    EXPECT_EQ(t.apply({1, 1}), (Point{12, 23}));  // scaled first, then moved
    // (5, -7) maps to (20, -1) and back; the tolerance allows for rounding in the inverse.
    auto back = t.inverted().apply(t.apply({5, -7}));
    EXPECT_NEAR(back.x, 5, 1e-12);
    EXPECT_NEAR(back.y, -7, 1e-12);
    // A zero x scale makes the determinant 0, so no inverse exists and inverted() hands back the
    // same matrix.
    AffineTransform singular = AffineTransform::scale(0, 1);
    EXPECT_EQ(singular.inverted(), singular);
}

TEST(ColorTest, ComponentsAndComponentCount) {
    Color c = Color::fromRGB255(59, 165, 204, 0.5);
    EXPECT_DOUBLE_EQ(c.red(), 59 / 255.0);
    EXPECT_DOUBLE_EQ(c.green(), 165 / 255.0);
    EXPECT_DOUBLE_EQ(c.blue(), 204 / 255.0);
    EXPECT_DOUBLE_EQ(c.alpha(), 0.5);
    EXPECT_EQ(c.numberOfComponents(), 4);
    // Two hex digits a channel, alpha last: 0.5 * 255 = 127.5 rounds up to 128, or 80.
    EXPECT_EQ(c.description(), "#3ba5cc80");

    // A grey counts two components, yet red, green and blue all read its one white value;
    // withAlpha keeps that form.
    Color grey = Color::white(0.25, 0.8);
    EXPECT_EQ(grey.numberOfComponents(), 2);
    EXPECT_DOUBLE_EQ(grey.red(), 0.25);
    EXPECT_DOUBLE_EQ(grey.blue(), 0.25);
    Color faded = grey.withAlpha(0.1);
    EXPECT_EQ(faded.numberOfComponents(), 2);
    EXPECT_DOUBLE_EQ(faded.alpha(), 0.1);
    EXPECT_DOUBLE_EQ(faded.green(), 0.25);
}

TEST(ColorTest, NamedColours) {
    struct Case {
        Color color;
        const char* description;
        int components;
    };
    // Greys count 2 even though their description spells out all four channels.
    const Case cases[] = {
        {Color::black(), "#000000ff", 2},     {Color::whiteColor(), "#ffffffff", 2},
        {Color::clear(), "#00000000", 2},     {Color::redColor(), "#ff0000ff", 4},
        {Color::orange(), "#ff8000ff", 4},    {Color::gray(), "#808080ff", 2},
        {Color::lightGray(), "#aaaaaaff", 2}, {Color::darkGray(), "#555555ff", 2},
        {Color::lightText(), "#ffffff99", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.color.description(), c.description);
        EXPECT_EQ(c.color.numberOfComponents(), c.components) << c.description;
    }
}

}  // namespace
