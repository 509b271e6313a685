/*
 * Checks that the list of other games is fetched at start and written to the log line by line, and
 * how its addresses are built. The fixture tests publish a list, call start and read the log back;
 * the plain tests at the end call the address functions directly.
 */
#include "remote/ReadMoreGames.h"

#include <gtest/gtest.h>

#include "platform/Settings.h"
#include "quiz/Logs.h"
#include "remote/MessageServer.h"
#include "support/RemoteFixture.h"

namespace {

constexpr const char* GAMES = "/APPS/VELMORLIB/moregames/games.txt";

class ReadMoreGamesTest : public testing_support::RemoteFixture {
protected:
    // Leaves out the lines that report on remote messages, so that the tests can compare the whole
    // list exactly.
    std::vector<std::string> infoLines() {
        std::vector<std::string> out;
        for (const auto& [channel, line] : log_.lines())
            if (channel == engine::LogChannel::Info && line.find("Remote messages:") == std::string::npos)
                out.push_back(line);
        return out;
    }
};

TEST_F(ReadMoreGamesTest, EveryLineGoesToTheLogEmptyOnesToo) {
    publish(GAMES, "Planet Quiz;a\r\nWord Hunt;b\n\nLast\n");
    start();
    // Only the line feed splits the text: the carriage return stays, and the final line feed
    // leaves an empty fifth line.
    EXPECT_EQ(infoLines(), (std::vector<std::string>{"Planet Quiz;a\r", "Word Hunt;b", "", "Last", ""}));
}

TEST_F(ReadMoreGamesTest, WithTheLogOffTheListIsStillFetched) {
    publish(GAMES, "Planet Quiz\n");
    Logs::isDebug = false;
    int served = server_.requestsServed();
    start();
    EXPECT_GT(server_.requestsServed(), served);
    EXPECT_TRUE(infoLines().empty());
}

TEST_F(ReadMoreGamesTest, AFailedFetchIsAWarningNotAList) {
    publish(GAMES, "<html>gone</html>", 404);
    start();
    EXPECT_TRUE(infoLines().empty());
    EXPECT_TRUE(log_.contains(engine::LogChannel::Warning, "HTTP status 404"));
}

TEST(ReadMoreGames, AddressesLieBelowTheMessageServer) {
    platform::Settings s = platform::Settings::current();
    s.links.messageServer = "http://127.0.0.1:9";
    platform::Settings::setCurrent(s);
    EXPECT_EQ(ReadMoreGames::getURL(), "http://127.0.0.1:9/APPS/VELMORLIB/moregames/games.txt");
    EXPECT_EQ(ReadMoreGames::getURLImatge("planets.png"), "http://127.0.0.1:9/APPS/VELMORLIB/moregames/img/planets.png");
    EXPECT_EQ(ReadMoreGames::getURLImatge("../x y.png"), "http://127.0.0.1:9/APPS/VELMORLIB/moregames/img/..%2Fx%20y.png");
    // The settings are shared by the whole process, so the change must be undone for later tests.
    platform::Settings::resetCurrent();
}

TEST(MessageServer, NamesBecomeOneEscapedPathSegment) {
    struct Case {
        const char* name;
        const char* escaped;
    };
    // A slash or percent sign is encoded wherever it stands, but dots only when they are the whole
    // name, so ../../x keeps its dots.
    const Case cases[] = {
        {"promo_planets-2.png", "promo_planets-2.png"},
        {"../../x", "..%2F..%2Fx"},
        {"..", "%2E%2E"},
        {".", "%2E"},
        {"a.b", "a.b"},
        {"http://elsewhere/x?y#z", "http%3A%2F%2Felsewhere%2Fx%3Fy%23z"},
        {"caf\xc3\xa9 1", "caf%C3%A9%201"},
        {"a\\b%2F", "a%5Cb%252F"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(MessageServer::pathSegment(c.name), c.escaped) << c.name;
}

}  // namespace
