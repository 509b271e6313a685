/*
 * Checks which channel and text each kind of log call produces, and that one switch,
 * Logs::isDebug, governs them all. LogCapture collects what is logged while it is alive, so it is
 * created before the calls under test.
 */
#include "quiz/Logs.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/ProcessStatics.h"
#include "engine/World.h"
#include "support/DataWorld.h"
#include "support/LogCapture.h"

using engine::LogChannel;
using testing_support::LogCapture;

namespace {
// The switch is static and outlives a test, so it is reset on both sides; otherwise the test that
// turns it off would silence the ones after it.
struct LogsTest : ::testing::Test {
    void SetUp() override { app::resetProcessStatics(); }
    void TearDown() override { app::resetProcessStatics(); }
};
}  // namespace

TEST_F(LogsTest, OnUntilTheStartUpComponentSaysOtherwise) {
    EXPECT_TRUE(Logs::isDebug);
    LogCapture log;
    Logs::info("i");
    Logs::debug("d");
    Logs::warn("w");
    Logs::error("e");
    Logs::exception(std::runtime_error("boom"));
    // Debug shares the Info channel, and only warnings and errors get colour markers.
    const std::vector<std::pair<LogChannel, std::string>> expected = {
        {LogChannel::Info, "i"},
        {LogChannel::Info, "d"},
        {LogChannel::Warning, "<color=orange>w</color>"},
        {LogChannel::Error, "<color=red>e</color>"},
        {LogChannel::Exception, "boom"},
    };
    EXPECT_EQ(log.lines(), expected);
}

TEST_F(LogsTest, SilentWhenTheSwitchIsOff) {
    // Errors and exceptions are muted too, in both the exception-object and the plain-text form.
    Logs::isDebug = false;
    LogCapture log;
    Logs::info("i");
    Logs::debug("d");
    Logs::warn("w");
    Logs::error("e");
    Logs::exception(std::runtime_error("boom"));
    Logs::exception("text");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(LogsTest, EmptyWarningKeepsTheMarkersAndExceptionsNameTheirObject) {
    LogCapture log;
    Logs::warn("");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].second, "<color=orange></color>");

    engine::World world;
    engine::GameObject* canvas = world.createObject("CanvasGame");
    engine::GameObject* child = world.createObject("Clock", canvas);
    // The object is named by its path from the parent down, here CanvasGame/Clock.
    Logs::exception(std::runtime_error("remote message failed"), child);
    EXPECT_TRUE(log.contains(LogChannel::Exception, "remote message failed"));
    EXPECT_TRUE(log.contains(LogChannel::Exception, "CanvasGame/Clock"));
}
