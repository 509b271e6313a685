/*
 * Checks which platforms count as Android or iPhone, and when a package name is swapped for the
 * store id in the settings. Each case builds a ServiceWorld for its platform first, since the
 * static calls take no world and answer for the one just built.
 */
#include "device/Platform.h"

#include <gtest/gtest.h>

#include "device/IphoneId.h"
#include "support/ServiceWorld.h"

using engine::RuntimePlatform;
using testing_support::ServiceWorld;

TEST(Platform, AppleBuildsAllTakeTheIPhonePath) {
    struct Case {
        RuntimePlatform platform;
        bool android, iphone;
    };
    // LinuxPlayer is neither, so a false isAndroid() does not imply an iPhone.
    const Case cases[] = {
        {RuntimePlatform::Android, true, false},      {RuntimePlatform::IPhonePlayer, false, true},
        {RuntimePlatform::OSXPlayer, false, true},    {RuntimePlatform::OSXEditor, false, true},
        {RuntimePlatform::LinuxPlayer, false, false},
    };
    for (const auto& c : cases) {
        ServiceWorld sw(c.platform);
        EXPECT_EQ(Platform::isAndroid(), c.android) << int(c.platform);
        EXPECT_EQ(Platform::isIPhone(), c.iphone) << int(c.platform);
    }
}

TEST(IphoneId, OnlyThisAppOnAnApplePlatformBecomesTheStoreId) {
    struct Case {
        RuntimePlatform platform;
        const char* pakage;
        const char* expected;
    };
    // Only the app's own identifier on an Apple platform is replaced; "123456789" comes back
    // unchanged even there.
    const Case cases[] = {
        {RuntimePlatform::IPhonePlayer, "com.triviastudio.trivia", "1000000001"},
        {RuntimePlatform::OSXEditor, "com.triviastudio.trivia", "1000000001"},
        {RuntimePlatform::IPhonePlayer, "123456789", "123456789"},
        {RuntimePlatform::Android, "com.triviastudio.trivia", "com.triviastudio.trivia"},
        {RuntimePlatform::LinuxPlayer, "com.triviastudio.trivia", "com.triviastudio.trivia"},
    };
    for (const auto& c : cases) {
        ServiceWorld sw(c.platform);
        sw.app().identifier = "com.triviastudio.trivia";
        sw.settings([](platform::Settings& s) { s.links.iosStoreId = "1000000001"; });
        EXPECT_EQ(IphoneId::getIphoneId(c.pakage), c.expected) << c.pakage << " on " << int(c.platform);
    }
    ServiceWorld sw(RuntimePlatform::IPhonePlayer);
    // Set only after the table has run, because it takes precedence over the settings id those
    // cases expect.
    IphoneId::gameIdStatic = "42";
    EXPECT_EQ(IphoneId::getIphoneId(sw.app().identifier), "42") << "a set id wins over the settings";
}
