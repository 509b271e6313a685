#pragma once
// The game-services client (sign-in, leaderboards, achievements) as the game
// sees it, and the desktop stand-in for the phone's client.
//
// Every result handler runs on the main thread, from platform::MainThread on
// a later frame: never inside the call that was handed the handler.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "platform/Settings.h"

namespace engine { class GameObject; }

namespace platform {

class GameServicesClient {
public:
    using ResultHandler = std::function<void(bool success)>;
    virtual ~GameServicesClient() = default;

    virtual void setDebugLogging(bool on) = 0;
    // From now on the generic calls (active()) reach this client.
    virtual void activate() = 0;
    // Signs the local player in; the handler is called once with the outcome.
    virtual void authenticate(ResultHandler onResult) = 0;
    virtual bool isSignedIn() const = 0;
    virtual void showLeaderboards() = 0;
    virtual void showLeaderboard(const std::string& leaderboardId) = 0;
    virtual void reportScore(int64_t score, const std::string& leaderboardId, ResultHandler onResult) = 0;
    virtual void showAchievements() = 0;
    // Progress in percent; 100 unlocks the achievement.
    virtual void reportProgress(const std::string& achievementId, double progress, ResultHandler onResult) = 0;

    // The client of this build: the desktop stand-in unless another was installed.
    static GameServicesClient& platformClient();
    // Replaces the client of this build (tests start each "launch" with a fresh one).
    static void install(std::unique_ptr<GameServicesClient> client);
    // The client that the generic calls reach: the last one activated, or none.
    static GameServicesClient* active();
    // No client installed or active, as in a fresh process.
    static void reset();

protected:
    static void setActive(GameServicesClient* client);
};

// The stand-in. It keeps what a player's account would keep, for the length
// of the process: whether the player signed in, the scores reported to each
// leaderboard and the progress of each achievement.
class DesktopGameServices final : public GameServicesClient {
public:
    DesktopGameServices();
    ~DesktopGameServices() override;

    void setDebugLogging(bool on) override { debugLogging_ = on; }
    void activate() override;
    void authenticate(ResultHandler onResult) override;
    bool isSignedIn() const override { return activated_ && signedIn_; }
    void showLeaderboards() override;
    void showLeaderboard(const std::string& leaderboardId) override;
    void reportScore(int64_t score, const std::string& leaderboardId, ResultHandler onResult) override;
    void showAchievements() override;
    void reportProgress(const std::string& achievementId, double progress, ResultHandler onResult) override;

    // How a sign-in is answered. Without an override the settings decide
    // ([services] sign_in); "ask" shows the prompt in a window and is taken
    // as "accept" when nobody watches (Overlay::presentation() Headless).
    void setSignInPolicy(std::optional<SignInBehaviour> policy) { policy_ = policy; }
    SignInBehaviour effectiveSignInPolicy() const;

    // --- what tests read back --------------------------------------------
    bool isActivated() const { return activated_; }
    bool debugLogging() const { return debugLogging_; }
    int authenticateCalls() const { return authenticateCalls_; }
    // Every score accepted by a leaderboard, in order.
    std::vector<int64_t> scores(const std::string& leaderboardId) const;
    std::optional<int64_t> bestScore(const std::string& leaderboardId) const;
    double progress(const std::string& achievementId) const;
    bool isUnlocked(const std::string& achievementId) const;
    // Every progress report accepted, in order (id, progress).
    const std::vector<std::pair<std::string, double>>& progressReports() const { return progressReports_; }
    // The screen on show: "" none, else the overlay's object name.
    std::string screenShown() const;
    void signOut() { signedIn_ = false; }

    static constexpr const char* SIGN_IN_OVERLAY = "SignInOverlay";
    static constexpr const char* LEADERBOARD_OVERLAY = "LeaderboardOverlay";
    static constexpr const char* ACHIEVEMENTS_OVERLAY = "AchievementsOverlay";

private:
    void answerSignIn(bool accepted);
    void showPrompt();
    void showScreen(const std::string& name, const std::string& title, const std::vector<std::string>& rows);
    using RowBuilder = std::function<void(engine::GameObject& row, size_t index)>;
    void showScreen(const std::string& name, const std::string& title, size_t rowCount, float rowHeight,
                    const RowBuilder& fillRow);
    // One achievement: a mark, its name, how it is won and whether it is.
    static void fillAchievementRow(engine::GameObject& row, size_t index, bool unlocked);
    void log(const std::string& text) const;

    bool debugLogging_ = true;
    bool activated_ = false;
    bool signedIn_ = false;
    int authenticateCalls_ = 0;
    std::optional<SignInBehaviour> policy_;
    std::vector<ResultHandler> waitingForPrompt_;
    engine::Ref<engine::GameObject> prompt_;
    engine::Ref<engine::GameObject> screen_;
    std::map<std::string, std::vector<int64_t>> scores_;
    std::map<std::string, double> progress_;
    std::vector<std::pair<std::string, double>> progressReports_;
    // Handlers queued by this client check it is still alive.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
