#include "platform/RewardedVideoService.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/MainThread.h"
#include "platform/Overlay.h"

namespace platform {

namespace {

struct VideoState {
    bool showing = false;
    // Placements passed to show(), in call order, including those that were refused as not ready.
    std::vector<std::string> shown;
    // Which show the pending finish belongs to, so a finish left over from
    // before a reset() cannot end a later video.
    unsigned generation = 0;
    engine::Ref<engine::GameObject> overlay;
};

VideoState& video() {
    static VideoState v;
    return v;
}

// The first ending of a video wins: it clears `showing`, so a count-down or timer that ends later
// returns here without a second result. The callback is posted, not called, and `showing` is
// already false by then, so the callback may start another video.
void finish(unsigned generation, ShowResult result, const std::function<void(ShowResult)>& callback) {
    VideoState& v = video();
    if (generation != v.generation || !v.showing) return;
    v.showing = false;
    Overlay::close(v.overlay.get());
    v.overlay = nullptr;
    if (callback) MainThread::post([callback, result] { callback(result); });
}

// Plays the "video": a progress bar and a count-down, then the result.
class VideoPlayback : public engine::Component {
public:
    double remaining = RewardedVideoService::VIDEO_SECONDS;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Image> progress;
    std::function<void()> onFinished;

    void update() override {
        if (!onFinished) return;
        remaining -= engine::World::current().time().deltaTime;
        if (engine::Image* p = progress.get())
            p->fillAmount = static_cast<float>(1 - std::max(0.0, remaining) / RewardedVideoService::VIDEO_SECONDS);
        // Rounded up, so 0 appears only when the time is over: with 3.2 of 5 seconds left the
        // label shows 4 and the bar is 0.36 full.
        if (engine::Text* t = countdown.get()) t->setText(std::to_string(static_cast<int>(std::ceil(std::max(0.0, remaining)))));
        if (remaining <= 0) {
            // Taken out of the member before the call, because done() closes the overlay this
            // component sits on. No member is touched afterwards, and a further update() would
            // return at its first line.
            auto done = std::move(onFinished);
            onFinished = nullptr;
            done();
        }
    }
};

constexpr engine::Color VIDEO_BACK{0.02f, 0.02f, 0.03f, 1};
constexpr engine::Color VIDEO_SCREEN{0.98f, 0.60f, 0.20f, 1};
constexpr engine::Color VIDEO_BAR{0.95f, 0.77f, 0.20f, 1};

engine::GameObject* showVideoOverlay(unsigned generation, ShowResult result,
                                     std::function<void(ShowResult)> callback) {
    engine::GameObject* root = Overlay::createRoot(RewardedVideoService::VIDEO_OVERLAY, Overlay::SORT_VIDEO, VIDEO_BACK);
    engine::GameObject* screen = Overlay::card(*root, "Screen", {680, 420}, VIDEO_SCREEN, 24, {0, 80});
    Overlay::label(*screen, "Glyph", "★", 140, engine::Color::white(), 40, 220, 300);
    Overlay::label(*screen, "Title", "Garden Puzzles", 44, engine::Color::white(), -130, 70)->bold = true;
    Overlay::label(*root, "Caption", Overlay::text("video_advert", "Video advert"), 30, {0.8f, 0.8f, 0.8f, 1}, 360,
                   50);
    engine::GameObject* track = Overlay::card(*root, "Track", {600, 14}, {0.25f, 0.25f, 0.28f, 1}, 7, {0, -190});
    engine::GameObject* bar = Overlay::card(*track, "Bar", {600, 14}, VIDEO_BAR, 7);
    auto* barImage = bar->getComponent<engine::Image>();
    barImage->type = engine::ImageType::Filled;
    barImage->fillAmount = 0;
    engine::Text* countdown = Overlay::label(*root, "Countdown", "", 34, engine::Color::white(), -250, 50);
    auto skip = [generation, callback] { finish(generation, ShowResult::Skipped, callback); };
    Overlay::button(*root, "ButtonVideoSkip", Overlay::text("skip_video", "Skip"), {0.25f, 0.27f, 0.30f, 0.95f},
                    {220, 84}, {0, -400}, skip);
    // The back key skips the video, as its skip button does.
    Overlay::closeOnBack(root, skip);
    auto* playback = root->addComponent<VideoPlayback>();
    playback->countdown = countdown;
    playback->progress = barImage;
    playback->onFinished = [generation, result, callback] { finish(generation, result, callback); };
    Overlay::present(root);
    return root;
}

}  // namespace

bool RewardedVideoService::isReady(const std::string& placement) {
    return !placement.empty() && Settings::current().ads.rewardedReady && !video().showing;
}

bool RewardedVideoService::isShowing() { return video().showing; }

void RewardedVideoService::show(const std::string& placement, ShowOptions options) {
    VideoState& v = video();
    v.shown.push_back(placement);
    auto callback = std::move(options.resultCallback);
    // Asked before `showing` is set below, since isReady() refuses while a video plays. A second
    // show() during a video therefore gets Failed itself and leaves the running video and its
    // generation alone.
    if (!isReady(placement)) {
        engine::PlatformLog::warning("RewardedVideoService.show: placement \"" + placement + "\" is not ready");
        if (callback) MainThread::post([callback] { callback(ShowResult::Failed); });
        return;
    }
    v.showing = true;
    unsigned generation = ++v.generation;
    ShowResult result = Settings::current().ads.rewardedResult;
    if (Overlay::presentation() == Presentation::Window) {
        v.overlay = showVideoOverlay(generation, result, callback);
    } else {
        // The timer is not cancelled by reset(); finish() turns it away by its old generation.
        MainThread::postAfter(HEADLESS_SECONDS, [generation, result, callback] { finish(generation, result, callback); });
    }
}

const std::vector<std::string>& RewardedVideoService::shownPlacements() { return video().shown; }

// Drops a video under way without a result: the raised generation makes its pending finish()
// return before the callback is posted. The overlay is closed only while a world exists, but the
// reference to it is cleared either way.
void RewardedVideoService::reset() {
    VideoState& v = video();
    if (engine::World::exists()) Overlay::close(v.overlay.get());
    v.overlay = nullptr;
    v.showing = false;
    v.shown.clear();
    ++v.generation;
}

}  // namespace platform
