/*
 * Passes sign-in, leaderboards, scores and achievements to the active game-services client, and
 * swaps the sign-in button for the signed-in panel. awake has to run before start: it stores the
 * panel and button in static references, wires the buttons and activates the client that start may
 * sign in with. Sign-in attempts report to onSignInResult, which updates the display and, on
 * success, the stored preference that allows the next automatic attempt.
 */
#include "services/PlayGames.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "i18n/TextCase.h"
#include "platform/GameServicesClient.h"
#include "platform/MainThread.h"
#include "platform/Settings.h"
#include "quiz/GamePref.h"

namespace {

// The generic game-services calls reach the activated client; before the
// component activated it they reach none and do nothing.
platform::GameServicesClient* client() { return platform::GameServicesClient::active(); }

// False without a client too, so code that has seen true here may use client() without a null
// check.
bool signedIn() {
    platform::GameServicesClient* c = client();
    return c && c->isSignedIn();
}

void logSignedIn(bool signedIn) { engine::PlatformLog::info(signedIn ? "True" : "False"); }

// The answer may come after the menu has closed; each reference is therefore asked again, and a
// missing object is skipped.
void onSignInResult(bool success) {
    if (success) {
        if (engine::GameObject* panel = PlayGames::panelSignInStatic.get()) panel->setActive(true);
        if (engine::Button* b = PlayGames::buttonsIsSignInStatic.get()) b->gameObject().setActive(false);
        PlayGames::setAutomaticSignIN(0);
    } else {
        // "automaticSignIN" stays 1: the next start waits for the button.
        if (engine::GameObject* panel = PlayGames::panelSignInStatic.get()) panel->setActive(false);
        if (engine::Button* b = PlayGames::buttonsIsSignInStatic.get()) b->gameObject().setActive(true);
    }
}

// Null when the panel or the child is missing; awake then leaves that button unwired.
engine::Button* childButton(engine::GameObject* panel, const char* name) {
    if (!panel) return nullptr;
    engine::GameObject* child = panel->find(name);
    return child ? child->getComponent<engine::Button>() : nullptr;
}

}  // namespace

// --- the component ------------------------------------------------------------------

void PlayGames::awake() {
    // Shows the signed-out state until a sign-in succeeds.
    if (engine::GameObject* panel = panelIsSignIn.get()) panel->setActive(false);
    if (engine::GameObject* b = buttonSignIn.get()) b->setActive(true);

    // Static copies let onSignInResult, which has no component at hand, reach the objects. A later
    // component's awake replaces them.
    panelSignInStatic = panelIsSignIn.get();
    engine::GameObject* signInObject = buttonSignIn.get();
    buttonsIsSignInStatic = signInObject ? signInObject->getComponent<engine::Button>() : nullptr;
    if (engine::Button* b = buttonsIsSignInStatic.get()) b->addListener([] { InicioSesionGooglePlayStatic(); });

    buttonLeaderBoard = childButton(panelIsSignIn.get(), "ButtonLeaderBoard");
    if (engine::Button* b = buttonLeaderBoard.get()) b->addListener([] { showLeaderBoardStatic(); });
    buttonArchievements = childButton(panelIsSignIn.get(), "ButtonArchievements");
    engine::Ref<PlayGames> self = this;
    if (engine::Button* b = buttonArchievements.get())
        b->addListener([self] {
            if (PlayGames* p = self.get()) p->showArchivements();
        });

    platform::GameServicesClient& platformClient = platform::GameServicesClient::platformClient();
    platformClient.setDebugLogging(false);
    platformClient.activate();
}

void PlayGames::start() {
    if (automaticSignIN()) {
        // Written before the attempt, so 1 remains if it fails or the app ends before the answer.
        // Success puts 0 back.
        setAutomaticSignIN(1);
        InicioSesionGooglePlayStatic();
    }
}

// --- the automatic sign-in rule ----------------------------------------------------------

bool PlayGames::automaticSignIN() {
    // Asking changes state: the first call marks the first time as used and answers true whatever
    // the other preference holds. After that 0 means try and 1 means wait. A first start that
    // fails leaves 1, so the second start does not try; once the player signs in by the button,
    // the start after that does.
    if (isFirtstTimeAutomatic()) {
        saveFirstTime(1);
        return true;
    }
    return engine::PlayerPrefs::GetInt(AUTOMATIC_SIGN_IN, 0) == 0;
}

void PlayGames::setAutomaticSignIN(int automaticSignIN) { engine::PlayerPrefs::SetInt(AUTOMATIC_SIGN_IN, automaticSignIN); }

bool PlayGames::isFirtstTimeAutomatic() { return engine::PlayerPrefs::GetInt(FIRST_TIME_AUTOMATIC, 0) == 0; }

void PlayGames::saveFirstTime(int firtsTime) { engine::PlayerPrefs::SetInt(FIRST_TIME_AUTOMATIC, firtsTime); }

void PlayGames::InicioSesionGooglePlayStatic() {
    platform::GameServicesClient* c = client();
    if (!c) {
        // Nothing was activated: the sign-in cannot succeed. Answered on a
        // later frame, as the client would.
        platform::MainThread::post([] { onSignInResult(false); });
        return;
    }
    c->authenticate(onSignInResult);
}

// --- leaderboards ---------------------------------------------------------------------

void PlayGames::showLeaderBoard() { showLeaderBoardStatic(); }

void PlayGames::showLeaderBoardStatic() {
    // Read once, so the log and the choice below agree. When signed out, the press only starts a
    // sign-in; the board itself needs another press.
    bool in = signedIn();
    logSignedIn(in);
    if (in)
        client()->showLeaderboards();
    else
        InicioSesionGooglePlayStatic();
}

void PlayGames::showLeaderBoard(const std::string& id) {
    if (signedIn())
        client()->showLeaderboard(id);
    else
        InicioSesionGooglePlayStatic();
}

void PlayGames::showLeaderBoardGameMode() {
    // A mode other than these two opens nothing.
    int mode = GamePref::getGameMode();
    if (mode == GamePref::TEMA_JOC_2)
        showLeaderBoard(leaderboardId(GamePref::TEMA_JOC_2));
    else if (mode == GamePref::TEMA_JOC_1)
        showLeaderBoard(leaderboardId(GamePref::TEMA_JOC_1));
}

void PlayGames::reportScore(int poins) {
    // As with the boards, a score from another mode is dropped here.
    int mode = GamePref::getGameMode();
    if (mode == GamePref::TEMA_JOC_2)
        reportScore(poins, leaderboardId(GamePref::TEMA_JOC_2));
    else if (mode == GamePref::TEMA_JOC_1)
        reportScore(poins, leaderboardId(GamePref::TEMA_JOC_1));
}

void PlayGames::reportScore(int points, const std::string& id) {
    // Without a client the score is dropped, not kept for later. The empty callback ignores the
    // outcome.
    if (platform::GameServicesClient* c = client()) c->reportScore(points, textcase::trim(id), [](bool) {});
}

// --- achievements -------------------------------------------------------------------------

void PlayGames::showArchivements() { showArchivementsStatic(); }

void PlayGames::showArchivementsStatic() {
    bool in = signedIn();
    logSignedIn(in);
    if (in)
        client()->showAchievements();
    else
        InicioSesionGooglePlayStatic();
}

void PlayGames::unlockArchievement(int correctes) {
    // Only TEMA_JOC_2 earns achievements, and only from one right answer up.
    if (correctes <= 0 || GamePref::getGameMode() != GamePref::TEMA_JOC_2) return;
    // Every qualifying achievement is sent again: the client keeps what is unlocked.
    unlockArchievement(achievementId(1));
    // The steps add up: 12 right answers send achievements 1, 2 and 3.
    if (correctes >= 5) unlockArchievement(achievementId(2));
    if (correctes >= 10) unlockArchievement(achievementId(3));
    if (correctes >= 15) unlockArchievement(achievementId(4));
    if (correctes >= 20) unlockArchievement(achievementId(5));
}

void PlayGames::unlockArchievement(const std::string& id) {
    if (platform::GameServicesClient* c = client()) c->reportProgress(textcase::trim(id), 100.0, [](bool) {});
}

// --- ids ----------------------------------------------------------------------------------

std::string PlayGames::leaderboardId(int gameMode) {
    // Any mode but TEMA_JOC_2 gets the other board's id, so the callers above check the mode
    // first.
    const auto& ids = platform::Settings::current().gameServices;
    return gameMode == GamePref::TEMA_JOC_2 ? ids.leaderboardMode2 : ids.leaderboardMode1;
}

std::string PlayGames::achievementId(int number) {
    const auto& ids = platform::Settings::current().gameServices.achievements;
    // Numbers count from 1 and the list from 0: number 5 reads index 4. A number outside the list
    // gives an empty string instead of reading past its end.
    if (number < 1 || number > static_cast<int>(ids.size())) return "";
    return ids[static_cast<size_t>(number) - 1];
}
