// The achievements screen as a player opens it from the menu: five named
// achievements, each with how it is won, in the player's language.

#include <gtest/gtest.h>

#include <string>

#include "support/ScenarioPlayer.h"
#include "support/TempDir.h"

using testing_support::ScenarioPlayer;

TEST(AchievementsTest, ALevelWonUnlocksTheFirstNamedAchievement) {
    testing_support::TempDir data;
    ScenarioPlayer p(data.path());
    p.run("wait 4");
    p.winTheFirstLevel();
    ASSERT_EQ(p.scene(), "FinishScene");
    p.run("back");
    p.run("wait 0.5");
    p.run("click ButtonArchievements");
    testing_support::JsonValue d = p.dump();
    // Looks a row's text up by its full path, because the rows have captions of the same names. It
    // searches the one dump taken above, so the overlay must be open before that dump. A missing
    // row gives a message with the path, which the failed comparison then prints.
    auto text = [&](int row, const std::string& name) -> std::string {
        std::string path = "AchievementsOverlay/Card/Row" + std::to_string(row) + "/" + name;
        for (const testing_support::JsonValue& o : d.get("objects")->array)
            if (o.get("path")->string == path) return o.get("text")->string;
        return "(nothing at " + path + ")";
    };
    EXPECT_EQ(text(1, "TextName"), "Primeros pasos");
    EXPECT_EQ(text(1, "TextHow"), "Juega una partida del modo niveles");
    EXPECT_EQ(text(1, "TextState"), "Desbloqueado");
    EXPECT_EQ(text(5, "TextName"), "Maestro del trivia");
    EXPECT_EQ(text(5, "TextHow"), "Desbloquea el nivel 20");
    // One level won is far from level 20, so the last row must still show the locked state.
    EXPECT_EQ(text(5, "TextState"), "Bloqueado");
    p.run("click ButtonOverlayClose");
    EXPECT_FALSE(p.object("AchievementsOverlay"));
}
