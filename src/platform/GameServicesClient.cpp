/*
 * Keeps one installed game-services client and a separate pointer to the active one, and simulates
 * sign-in, leaderboards and achievements in memory. A client has to be activated and then signed
 * in before it accepts scores or progress or opens a service screen. Results leave through answer,
 * which posts the handler to the main thread. The sign-in prompt and the service screens are
 * overlays whose buttons call back into the client, guarded by a shared alive flag because those
 * callbacks hold a plain pointer to it.
 */
#include "platform/GameServicesClient.h"

#include <algorithm>
#include <iterator>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/MainThread.h"
#include "platform/Overlay.h"

namespace platform {

// --- the client of this build ---------------------------------------------------

namespace {
std::unique_ptr<GameServicesClient>& installed() {
    static std::unique_ptr<GameServicesClient> client;
    return client;
}
// Does not own the client. A client can be active without being the installed one, so this pointer
// is cleared separately wherever a client goes away.
GameServicesClient* activeClient = nullptr;

// An empty handler posts nothing, so callers may pass one when they do not care about the outcome.
void answer(GameServicesClient::ResultHandler handler, bool success) {
    if (!handler) return;
    MainThread::post([handler = std::move(handler), success] { handler(success); });
}

// Colours of the stand-in's screens.
constexpr engine::Color CARD{0.12f, 0.14f, 0.17f, 1};
constexpr engine::Color ACCENT{0.10f, 0.63f, 0.36f, 1};
constexpr engine::Color MUTED{0.33f, 0.36f, 0.40f, 1};
constexpr engine::Color TEXT_LIGHT{0.95f, 0.96f, 0.97f, 1};
constexpr engine::Color TEXT_SOFT{0.72f, 0.75f, 0.78f, 1};
}  // namespace

// Makes the desktop client on first use, and again on the first use after reset. The reference is
// good only until the next install, which destroys the client behind it.
GameServicesClient& GameServicesClient::platformClient() {
    auto& client = installed();
    if (!client) client = std::make_unique<DesktopGameServices>();
    return *client;
}

void GameServicesClient::install(std::unique_ptr<GameServicesClient> client) {
    auto& current = installed();
    // Must come before the assignment below, which destroys the old client and would leave the
    // active pointer dangling. An active client that is not the installed one stays active.
    if (activeClient == current.get()) activeClient = nullptr;
    current = std::move(client);
}

GameServicesClient* GameServicesClient::active() { return activeClient; }

void GameServicesClient::reset() {
    install(nullptr);
    // Install clears the pointer only when it matches the installed client; this also drops an
    // active client that was never installed.
    activeClient = nullptr;
}

void GameServicesClient::setActive(GameServicesClient* client) { activeClient = client; }

// --- the desktop stand-in -----------------------------------------------------------

DesktopGameServices::DesktopGameServices() = default;

DesktopGameServices::~DesktopGameServices() {
    *alive_ = false;
    // Another client may have been activated since, and that one must stay active.
    if (activeClient == this) activeClient = nullptr;
    // The overlays belong to the world, so there is nothing left to close once it has gone.
    if (engine::World::exists()) {
        Overlay::close(prompt_.get());
        Overlay::close(screen_.get());
    }
}

void DesktopGameServices::log(const std::string& text) const {
    if (debugLogging_) engine::PlatformLog::info("[GameServices] " + text);
}

void DesktopGameServices::activate() {
    activated_ = true;
    setActive(this);
    log("activated");
}

// An override set through setSignInPolicy wins outright, even Ask in a headless run. Only the
// configured value is turned from Ask into Accept there, so that sign-in handlers do not wait for
// a tap that cannot come.
SignInBehaviour DesktopGameServices::effectiveSignInPolicy() const {
    if (policy_) return *policy_;
    SignInBehaviour configured = Settings::current().services.signIn;
    // Nobody is there to answer a prompt.
    if (configured == SignInBehaviour::Ask && Overlay::presentation() == Presentation::Headless)
        return SignInBehaviour::Accept;
    return configured;
}

void DesktopGameServices::authenticate(ResultHandler onResult) {
    ++authenticateCalls_;
    if (!activated_) {
        engine::PlatformLog::warning("[GameServices] authenticate before the client was activated");
        answer(std::move(onResult), false);
        return;
    }
    // Already signed in: the policy is not consulted again, so a change to Refuse has no effect
    // until signOut clears the flag.
    if (signedIn_) {
        answer(std::move(onResult), true);
        return;
    }
    switch (effectiveSignInPolicy()) {
        case SignInBehaviour::Accept:
            signedIn_ = true;
            log("signed in");
            answer(std::move(onResult), true);
            break;
        case SignInBehaviour::Refuse:
            log("sign-in refused");
            answer(std::move(onResult), false);
            break;
        case SignInBehaviour::Ask:
            // One prompt answers every sign-in asked for while it is up.
            waitingForPrompt_.push_back(std::move(onResult));
            if (!prompt_) showPrompt();
            break;
    }
}

// Ends the prompt for all the sign-ins waiting on it. The new state is stored before the handlers
// are posted, so a handler that runs later can ask isSignedIn. Three authenticate calls made while
// the prompt was up give three posts with the same result.
void DesktopGameServices::answerSignIn(bool accepted) {
    signedIn_ = accepted;
    log(accepted ? "signed in" : "sign-in cancelled");
    Overlay::close(prompt_.get());
    prompt_ = nullptr;
    // The list is emptied before the answers go out, so the next prompt starts with no old
    // handlers and each one is answered once. The clear is needed because a moved-from vector has
    // no guaranteed content.
    auto handlers = std::move(waitingForPrompt_);
    waitingForPrompt_.clear();
    for (auto& h : handlers) answer(std::move(h), accepted);
}

void DesktopGameServices::showPrompt() {
    using engine::Vec2;
    engine::GameObject* root = Overlay::createRoot(SIGN_IN_OVERLAY, Overlay::SORT_SIGN_IN, {0, 0, 0, 0.6f});
    engine::GameObject* card = Overlay::card(*root, "Card", {620, 480}, CARD, 36);
    // A round badge stands for the game-services logo.
    engine::GameObject* badge = Overlay::card(*card, "Badge", {96, 96}, ACCENT, 48, {0, 150});
    Overlay::label(*badge, "Glyph", "★", 52, TEXT_LIGHT, 0, 96, 96);
    Overlay::label(*card, "Title", Overlay::text("sign_in_prompt_title", "Sign in to game services"), 38, TEXT_LIGHT,
                   40, 70);
    Overlay::label(*card, "Message",
                   Overlay::text("sign_in_prompt_text", "Keep your scores on the leaderboards and unlock achievements."),
                   28, TEXT_SOFT, -40, 90);
    // The buttons keep a raw pointer to this client. The weak flag lets a late tap find out that
    // the client has gone, without keeping anything alive itself.
    std::weak_ptr<bool> alive = alive_;
    auto onAnswer = [this, alive](bool accepted) {
        if (auto a = alive.lock(); a && *a) answerSignIn(accepted);
    };
    Overlay::button(*card, "ButtonSignInCancel", Overlay::text("sign_in_prompt_cancel", "Not now"), MUTED, {250, 88},
                    {-140, -170}, [onAnswer] { onAnswer(false); });
    Overlay::button(*card, "ButtonSignInAccept", Overlay::text("sign_in_prompt_accept", "Sign in"), ACCENT, {250, 88},
                    {140, -170}, [onAnswer] { onAnswer(true); });
    // The back key answers "not now".
    Overlay::closeOnBack(root, [onAnswer] { onAnswer(false); });
    Overlay::present(root);
    prompt_ = root;
}

void DesktopGameServices::showScreen(const std::string& name, const std::string& title,
                                     const std::vector<std::string>& rows) {
    // Capturing the rows by reference is enough, since the builder runs only inside this call and
    // is not stored.
    showScreen(name, title, rows.size(), 72, [&rows](engine::GameObject& row, size_t i) {
        engine::Text* t = Overlay::label(row, "Text", rows[i], 30, TEXT_LIGHT, 0, 72);
        t->alignment = engine::TextAnchor::MiddleLeft;
    });
}

// Lays out a title, a column of rows and a close button on a card that grows with the row count.
// Two rows of 72 give a pitch of 84 and a height of 428, so top is 214: the title sits at 144, the
// rows at 54 and -30, and the button at -144. The height has no upper limit, so long lists need a
// smaller row height.
void DesktopGameServices::showScreen(const std::string& name, const std::string& title, size_t rowCount,
                                     float rowHeight, const RowBuilder& fillRow) {
    // One service screen at a time: a new one replaces the one on show.
    Overlay::close(screen_.get());
    engine::GameObject* root = Overlay::createRoot(name, Overlay::SORT_SERVICE_SCREEN, {0, 0, 0, 0.7f});
    const float pitch = rowHeight + 12;
    float height = 260 + pitch * static_cast<float>(rowCount);
    engine::GameObject* card = Overlay::card(*root, "Card", {640, height}, CARD, 36);
    float top = height / 2;
    Overlay::label(*card, "Title", title, 42, TEXT_LIGHT, top - 70, 70);
    float y = top - 124 - rowHeight / 2;
    for (size_t i = 0; i < rowCount; ++i, y -= pitch) {
        engine::GameObject* row =
            Overlay::card(*card, "Row" + std::to_string(i + 1), {580, rowHeight}, MUTED, 18, {0, y});
        fillRow(*row, i);
    }
    std::weak_ptr<bool> alive = alive_;
    auto closeScreen = [this, alive] {
        if (auto a = alive.lock(); a && *a) {
            Overlay::close(screen_.get());
            screen_ = nullptr;
        }
    };
    Overlay::button(*card, "ButtonOverlayClose", Overlay::text("close", "Close"), ACCENT, {280, 88},
                    {0, -top + 70}, closeScreen);
    Overlay::closeOnBack(root, closeScreen);
    Overlay::present(root);
    screen_ = root;
}

// A service screen is reported ahead of the sign-in prompt when both are up.
std::string DesktopGameServices::screenShown() const {
    if (engine::GameObject* s = screen_.get()) return s->name();
    if (engine::GameObject* p = prompt_.get()) return p->name();
    return "";
}

namespace {
// Tests whether a score exists, not its value, so a best score of 0 reads "0" and only a board
// without scores reads "-".
std::string scoreText(const std::optional<int64_t>& best) { return best ? std::to_string(*best) : "-"; }
}  // namespace

void DesktopGameServices::showLeaderboards() {
    if (!isSignedIn()) {
        log("leaderboards: not signed in");
        return;
    }
    const auto& ids = Settings::current().gameServices;
    showScreen(LEADERBOARD_OVERLAY, Overlay::text("leaderboard", "Leaderboards"),
               {Overlay::text("continuous_game", "Continuous game") + ": " + scoreText(bestScore(ids.leaderboardMode1)),
                Overlay::text("levels", "Levels") + ": " + scoreText(bestScore(ids.leaderboardMode2))});
}

void DesktopGameServices::showLeaderboard(const std::string& leaderboardId) {
    if (!isSignedIn()) {
        log("leaderboard " + leaderboardId + ": not signed in");
        return;
    }
    const auto& ids = Settings::current().gameServices;
    // An id that matches neither configured board is shown under the id itself, so the screen
    // still opens.
    std::string name = leaderboardId == ids.leaderboardMode1   ? Overlay::text("continuous_game", "Continuous game")
                       : leaderboardId == ids.leaderboardMode2 ? Overlay::text("levels", "Levels")
                                                               : leaderboardId;
    showScreen(LEADERBOARD_OVERLAY, name,
               {Overlay::text("score_best", "Best score:") + " " + scoreText(bestScore(leaderboardId))});
}

void DesktopGameServices::showAchievements() {
    if (!isSignedIn()) {
        log("achievements: not signed in");
        return;
    }
    const auto& ids = Settings::current().gameServices.achievements;
    // The row number links three things: the id in the settings, the caption tag and the built-in
    // text. Reordering the ids in the settings therefore moves the texts to other achievements.
    showScreen(ACHIEVEMENTS_OVERLAY, Overlay::text("achievements", "Achievements"), ids.size(), 100,
               [this, &ids](engine::GameObject& row, size_t i) { fillAchievementRow(row, i, isUnlocked(ids[i])); });
}

namespace {
// What the game-services console holds for each achievement: its name and
// how it is won, as the player reads them in this list.
struct AchievementText {
    const char* name;
    const char* how;
};
// Used by position, so the entries must stand in the same order as the achievement ids in the
// settings.
constexpr AchievementText ACHIEVEMENT_TEXTS[] = {
    {"First Steps", "Play a game in the levels mode"}, {"Curious Mind", "Unlock level 5"},
    {"Bookworm", "Unlock level 10"},                   {"Scholar", "Unlock level 15"},
    {"Trivia Master", "Unlock level 20"},
};
}  // namespace

// Tags count from 1: index 0 looks up "achievement_1" and "achievement_1_desc". The built-in text
// is only the fallback, and an index past the table takes its last entry, so a sixth achievement
// without a translation reads "Trivia Master".
void DesktopGameServices::fillAchievementRow(engine::GameObject& row, size_t index, bool unlocked) {
    std::string tag = "achievement_" + std::to_string(index + 1);
    const AchievementText& fallback = ACHIEVEMENT_TEXTS[std::min(index, std::size(ACHIEVEMENT_TEXTS) - 1)];
    engine::GameObject* badge = Overlay::card(row, "Badge", {60, 60}, unlocked ? ACCENT : CARD, 30);
    // Anchored to the row's left edge, the 60-wide badge spans 16 to 76, which leaves 16 before
    // the texts that start at 92.
    badge->anchors({0, 0.5f}, {0, 0.5f}).position(46, 0);
    Overlay::label(*badge, "Mark", unlocked ? "✓" : "○", 32, TEXT_LIGHT, 0, 60, 60)->wrap = false;
    engine::Text* name = Overlay::label(row, "TextName", Overlay::text(tag, fallback.name), 30, TEXT_LIGHT, 0, 40, 300);
    name->bold = true;
    name->wrap = false;
    name->alignment = engine::TextAnchor::MiddleLeft;
    // With the pivot on the left, 92 is where the text begins, not its centre. The 300-wide name
    // ends at 392, just before the state text, which starts at 400 in a 580-wide row.
    name->gameObject().anchors({0, 0.5f}, {0, 0.5f}).pivot({0, 0.5f}).position(92, 20);
    engine::Text* how =
        Overlay::label(row, "TextHow", Overlay::text(tag + "_desc", fallback.how), 22, TEXT_LIGHT, 0, 32, 470);
    how->wrap = false;
    how->alignment = engine::TextAnchor::MiddleLeft;
    how->color.a = 0.8f;
    how->gameObject().anchors({0, 0.5f}, {0, 0.5f}).pivot({0, 0.5f}).position(92, -22);
    engine::Text* state = Overlay::label(
        row, "TextState", unlocked ? Overlay::text("unlocked", "Unlocked") : Overlay::text("locked", "Locked"), 22,
        TEXT_LIGHT, 0, 40, 160);
    state->wrap = false;
    state->alignment = engine::TextAnchor::MiddleRight;
    state->gameObject().anchors({1, 0.5f}, {1, 0.5f}).pivot({1, 0.5f}).position(-20, 20);
}

void DesktopGameServices::reportScore(int64_t score, const std::string& leaderboardId, ResultHandler onResult) {
    if (!isSignedIn()) {
        log("score " + std::to_string(score) + " for " + leaderboardId + " not sent: not signed in");
        answer(std::move(onResult), false);
        return;
    }
    // Lower scores are kept too, in the order they came; bestScore picks the highest when asked.
    scores_[leaderboardId].push_back(score);
    log("score " + std::to_string(score) + " for " + leaderboardId);
    answer(std::move(onResult), true);
}

void DesktopGameServices::reportProgress(const std::string& achievementId, double progress, ResultHandler onResult) {
    if (!isSignedIn()) {
        log("achievement " + achievementId + " not sent: not signed in");
        answer(std::move(onResult), false);
        return;
    }
    double& p = progress_[achievementId];
    // Progress never goes back: a report of 40 after one of 100 leaves 100 and the achievement
    // stays unlocked. The list below still records the 40 as it was sent.
    p = std::max(p, progress);
    progressReports_.emplace_back(achievementId, progress);
    log("achievement " + achievementId + " at " + std::to_string(progress));
    answer(std::move(onResult), true);
}

std::vector<int64_t> DesktopGameServices::scores(const std::string& leaderboardId) const {
    auto it = scores_.find(leaderboardId);
    return it == scores_.end() ? std::vector<int64_t>{} : it->second;
}

// Searches with find, so asking about an unknown board does not add an empty entry for it.
std::optional<int64_t> DesktopGameServices::bestScore(const std::string& leaderboardId) const {
    auto it = scores_.find(leaderboardId);
    if (it == scores_.end() || it->second.empty()) return std::nullopt;
    return *std::max_element(it->second.begin(), it->second.end());
}

double DesktopGameServices::progress(const std::string& achievementId) const {
    auto it = progress_.find(achievementId);
    return it == progress_.end() ? 0 : it->second;
}

// An achievement never reported counts as 0, hence locked; exactly 100 is enough to unlock.
bool DesktopGameServices::isUnlocked(const std::string& achievementId) const { return progress(achievementId) >= 100; }

}  // namespace platform
