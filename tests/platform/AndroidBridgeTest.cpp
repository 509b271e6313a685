/*
 * Exercises the Java-style classes through which the program talks to Android: class constants,
 * intents, the current activity and the package manager. Each test first builds a ServiceWorld for
 * one platform, because currentActivity() throws on any other than Android. What the calls did is
 * then read back from AndroidBridge, which records started activities and launch queries, and from
 * the clipboard.
 */
#include "platform/AndroidBridge.h"

#include <gtest/gtest.h>

#include "platform/Clipboard.h"
#include "support/ServiceWorld.h"

namespace android = platform::android;
using testing_support::ServiceWorld;

TEST(AndroidBridge, IntentClassKnowsTheSendFieldsAndNothingElse) {
    ServiceWorld sw(engine::RuntimePlatform::Android);
    android::JavaClass intent("android.content.Intent");
    EXPECT_EQ(intent.getStaticString("ACTION_SEND"), "android.intent.action.SEND");
    EXPECT_EQ(intent.getStaticString("EXTRA_TEXT"), "android.intent.extra.TEXT");
    EXPECT_THROW(intent.getStaticString("NOT_A_FIELD"), android::JavaException);
    EXPECT_THROW(android::JavaClass("java.lang.Nope"), android::JavaException);
}

TEST(AndroidBridge, StartedSendIntentIsRecordedAndItsTextCopied) {
    ServiceWorld sw(engine::RuntimePlatform::Android);
    android::JavaClass cls("android.content.Intent");
    android::Intent intent(cls);
    intent.setAction(cls.getStaticString("ACTION_SEND"));
    intent.setType("text/plain");
    intent.putExtra(cls.getStaticString("EXTRA_TEXT"), "hello");
    android::currentActivity().startActivity(intent);
    ASSERT_EQ(android::AndroidBridge::startedActivities().size(), 1u);
    EXPECT_EQ(android::AndroidBridge::startedActivities()[0].type(), "text/plain");
    // Starting the intent puts its EXTRA_TEXT on the clipboard, which is where a shared text can
    // be checked.
    EXPECT_EQ(platform::Clipboard::lastText(), "hello");
}

TEST(AndroidBridge, ThereIsNoActivityOffAndroid) {
    ServiceWorld sw(engine::RuntimePlatform::IPhonePlayer);
    EXPECT_THROW(android::currentActivity(), android::JavaException);
}

TEST(AndroidBridge, PackageManagerAnswersFromTheInstalledListOrFails) {
    ServiceWorld sw(engine::RuntimePlatform::Android);
    android::AndroidBridge::setInstalledPackages({"com.other.game"});
    android::PackageManager pm = android::currentActivity().getPackageManager();
    auto launch = pm.getLaunchIntentForPackage("com.other.game");
    ASSERT_TRUE(launch);
    EXPECT_EQ(launch->package(), "com.other.game");
    // A package that is not installed gives an empty result; an exception is kept for a failing
    // package manager, as set up below.
    EXPECT_FALSE(pm.getLaunchIntentForPackage("com.missing"));
    android::AndroidBridge::setPackageManagerFailure("DeadObjectException");
    EXPECT_THROW(pm.getLaunchIntentForPackage("com.other.game"), android::JavaException);
    // Found, missing and throwing queries all count, so a query is recorded even when it fails.
    EXPECT_EQ(android::AndroidBridge::launchQueries().size(), 3u);
}
