/*
 * Checks where a setting's value comes from: the built-in default, an environment variable that
 * replaces it, or a Settings object installed for the whole process until reset.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/Settings.h"
#include "support/ScopedEnvironment.h"

namespace ravo {
namespace {

using test::ScopedEnvironment;

TEST(SettingsTest, KeyTextsDefaultToTheValuesTheFixtureServersUse) {
    const Settings defaults;
    EXPECT_EQ(defaults.desKeyBusiness, "RvBiz#15");
    EXPECT_EQ(defaults.desKeyPay, "RvPay#15");
    EXPECT_EQ(defaults.desKeyWeb, "RvWeb#15");
    // DES takes a key of 8 bytes, so a default of another length could not serve as one.
    for (const auto* key : {&defaults.desKeyBusiness, &defaults.desKeyPay, &defaults.desKeyWeb})
        EXPECT_EQ(key->size(), 8u);
    EXPECT_EQ(defaults.requestTimeoutSeconds, 10);
    EXPECT_TRUE(defaults.businessApiBase.starts_with("http://"));
}

TEST(SettingsTest, EnvironmentOverridesEachValue) {
    ScopedEnvironment env{{"RAVO_DES_KEY_PAY", "Other#99"},
                          {"RAVO_API_BASE", "http://127.0.0.1:8080"},
                          {"RAVO_PAY_HOST", "127.0.0.1:8081"},
                          {"RAVO_REQUEST_TIMEOUT", "2.5"},
                          {"RAVO_HOTLINE", ""}};
    // The variables must be in place before this call, which reads them into a new object. The
    // business key has no variable here and keeps its default, while the timeout is parsed as a
    // fraction.
    const Settings settings = Settings::fromEnvironment();
    EXPECT_EQ(settings.desKeyPay, "Other#99");
    EXPECT_EQ(settings.desKeyBusiness, "RvBiz#15");
    EXPECT_EQ(settings.businessApiBase, "http://127.0.0.1:8080");
    EXPECT_EQ(settings.payHost, "127.0.0.1:8081");
    EXPECT_EQ(settings.requestTimeoutSeconds, 2.5);
    EXPECT_EQ(settings.hotline, Settings().hotline) << "an empty variable keeps the default";
}

TEST(SettingsTest, InstalledSettingsHoldUntilReset) {
    // A copy is changed, so current() gives the new host only after install().
    Settings changed = Settings::current();
    changed.payHost = "pay.test:1";
    Settings::install(changed);
    EXPECT_EQ(Settings::current().payHost, "pay.test:1");
    // Without the reset, later tests in this process would go on seeing the changed host.
    Settings::reset();
    EXPECT_EQ(Settings::current().payHost, Settings::fromEnvironment().payHost);
}

}  // namespace
}  // namespace ravo
