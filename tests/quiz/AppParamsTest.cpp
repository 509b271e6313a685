#include "quiz/AppParams.h"

#include <gtest/gtest.h>

#include "app/ProcessStatics.h"

namespace {
struct AppParamsTest : ::testing::Test {
    void SetUp() override { app::resetProcessStatics(); }
    void TearDown() override { app::resetProcessStatics(); }
};
}  // namespace

// Saved games hold these key names. Renaming the refresh key is how a release
// installs every bank afresh (change it here with it); renaming the first-run
// key would hand the first-run coins out a second time.
TEST_F(AppParamsTest, TheStoredKeyNamesAreTheOnesSavedGamesHold) {
    EXPECT_EQ(AppParams::deleteDBB, "DELETE_DBB_24");
    EXPECT_EQ(AppParams::firtsTimeCoins, "firts_time_coins_1");
}
