/*
 * Plays the part of an advert SDK inside the game: a load is a timer followed by a random draw,
 * and the advert is built from ordinary scene objects. loadAd hands the shared state to
 * finishLoadLater, which raises the loaded or failed event; showing and tapping raise opening and
 * closed events through raiseLater. Delayed calls hold the state weakly and check its destroyed
 * flag, so an advert may go away while they wait. The log and the random generator are common to
 * all adverts.
 */
#include "platform/AdsSdk.h"

#include <random>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/MainThread.h"
#include "platform/Overlay.h"
#include "platform/Settings.h"

namespace platform {

// --- requests and events ------------------------------------------------------------

AdRequest::Builder& AdRequest::Builder::addTestDevice(const std::string& deviceId) {
    testDevices_.push_back(deviceId);
    return *this;
}

AdRequest AdRequest::Builder::build() const {
    AdRequest r;
    r.testDevices_ = testDevices_;
    return r;
}

void AdEvent::raise(const AdSender& sender, const AdEventArgs& args) const {
    // Copy: a handler may destroy the advert and with it this event.
    auto handlers = handlers_;
    for (auto& h : handlers)
        if (h) h(sender, args);
}

// --- the log and the fill draw ------------------------------------------------------------

namespace {
AdsLog adsLog;
// The fixed seed makes the draws repeat from run to run until reset gives another.
std::mt19937 fillRandom(1);

// The fake advertiser of every advert: friendly, and plainly not real.
constexpr const char* ADVERT_GAME = "Garden Puzzles";
constexpr engine::Color ADVERT_BACK{0.06f, 0.08f, 0.13f, 0.97f};
constexpr engine::Color ADVERT_CARD{0.99f, 0.96f, 0.90f, 1};
constexpr engine::Color ADVERT_ICON{0.98f, 0.60f, 0.20f, 1};
constexpr engine::Color ADVERT_INK{0.20f, 0.22f, 0.25f, 1};
constexpr engine::Color ADVERT_GREEN{0.27f, 0.66f, 0.35f, 1};
constexpr engine::Color ADVERT_BADGE{0.95f, 0.77f, 0.20f, 1};
}  // namespace

const AdsLog& AdsSdk::log() { return adsLog; }

// Clears the counts and restarts the draws; adverts that already exist keep their state and their
// pending loads.
void AdsSdk::reset(unsigned seed) {
    adsLog = AdsLog();
    fillRandom.seed(seed);
}

// Rates of 1 or more and 0 or less are settled without a draw, so they do not advance the random
// sequence. In between, a rate of 0.25 fills on a draw of 0.1 and fails on 0.6.
bool AdsSdk::drawFill(double fillRate) {
    if (fillRate >= 1) return true;
    if (fillRate <= 0) return false;
    return std::uniform_real_distribution<double>(0, 1)(fillRandom) < fillRate;
}

// --- what every advert keeps -----------------------------------------------------------------

namespace {

// The state that interstitials and banners share. It lives on while a posted
// call holds it, after the advert object is gone.
struct AdvertState {
    AdvertState(AdKind kind, std::string adUnitId) : kind(kind), adUnitId(std::move(adUnitId)) {}
    AdKind kind;
    std::string adUnitId;
    AdEvent loadedEvent, failedEvent, openingEvent, closedEvent;
    // loading lasts from an accepted loadAd to the end of its timer. destroyed is final: nothing
    // sets it back, and the loads and delayed events check it.
    bool loading = false, loaded = false, destroyed = false;

    AdSender sender() const { return {kind, adUnitId}; }
    void clearEvents() {
        loadedEvent.clear();
        failedEvent.clear();
        openingEvent.clear();
        closedEvent.clear();
    }
};

// Raises one of the advert's events on a later frame, unless the advert has
// been destroyed by then.
template <class State>
void raiseLater(const std::weak_ptr<State>& weak, AdEvent AdvertState::*event) {
    // The event is passed as a pointer to member, so its handlers are looked up when the call
    // runs, not when it is posted. Handlers added in between are therefore heard.
    MainThread::post([weak, event] {
        // The locked pointer keeps the state alive during the raise, even if a handler deletes the
        // advert.
        if (auto s = weak.lock(); s && !s->destroyed) (s.get()->*event).raise(s->sender(), {});
    });
}

// Ends a load after the load time: an advert still alive then fills with the
// chance of the fill rate and `onFilled` shows it ready, or the failure is
// raised.
template <class State, class OnFilled>
void finishLoadLater(const std::shared_ptr<State>& state, OnFilled onFilled) {
    // The rate and the time are read when the load starts; a settings change during the wait
    // counts from the next load.
    const Settings::Ads& ads = Settings::current().ads;
    bool banner = state->kind == AdKind::Banner;
    double fillRate = banner ? ads.bannerFillRate : ads.interstitialFillRate;
    double loadSeconds = banner ? ads.bannerLoadSeconds : ads.interstitialLoadSeconds;
    // A strong pointer here would keep the state of a deleted advert alive until the timer ends.
    std::weak_ptr<State> weak = state;
    MainThread::postAfter(loadSeconds, [weak, fillRate, onFilled] {
        auto s = weak.lock();
        if (!s || s->destroyed) return;
        // Cleared before any event is raised, so a handler of the failure can call loadAd again at
        // once.
        s->loading = false;
        // An empty id fails only after the full load time, and uses up no draw.
        if (s->adUnitId.empty()) {
            s->failedEvent.raise(s->sender(), {"Invalid ad unit id"});
        } else if (AdsSdk::drawFill(fillRate)) {
            // Set before onFilled, so a loaded handler that calls show on an interstitial finds it
            // ready.
            s->loaded = true;
            onFilled(*s, weak);
        } else {
            s->failedEvent.raise(s->sender(), {"No fill"});
        }
    });
}

}  // namespace

// --- interstitials ----------------------------------------------------------------------------

struct InterstitialAd::State : AdvertState {
    explicit State(std::string adUnitId) : AdvertState(AdKind::Interstitial, std::move(adUnitId)) {}
};

InterstitialAd::InterstitialAd(std::string adUnitId) : state_(std::make_shared<State>(std::move(adUnitId))) {
    adsLog.interstitialsCreated.push_back(state_->adUnitId);
}

// destroy does nothing the second time, so an advert destroyed by hand and then deleted is counted
// once.
InterstitialAd::~InterstitialAd() { destroy(); }

AdEvent& InterstitialAd::onAdLoaded() { return state_->loadedEvent; }
AdEvent& InterstitialAd::onAdFailedToLoad() { return state_->failedEvent; }
AdEvent& InterstitialAd::onAdOpening() { return state_->openingEvent; }
AdEvent& InterstitialAd::onAdClosed() { return state_->closedEvent; }
const std::string& InterstitialAd::adUnitId() const { return state_->adUnitId; }
bool InterstitialAd::isLoaded() const { return state_->loaded && !state_->destroyed; }

void InterstitialAd::loadAd(const AdRequest& request) {
    // Requests are logged even when the load is then ignored; interstitialLoads counts only the
    // accepted ones.
    adsLog.requests.push_back(request);
    // A loaded interstitial takes no new load until show has used it up.
    if (state_->destroyed || state_->loading || state_->loaded) return;
    state_->loading = true;
    ++adsLog.interstitialLoads;
    finishLoadLater(state_, [](State& s, const std::weak_ptr<State>&) { s.loadedEvent.raise(s.sender(), {}); });
}

namespace {

// The full-screen advert; it stays until its close button is pressed, even
// when the advert object that showed it is gone.
void showAdvertOverlay(std::function<void()> onClosed) {
    // Everything below hangs from this root, so closing the root is enough to take the advert
    // down. The captions are read once, in the language current at this moment.
    engine::GameObject* root = Overlay::createRoot(AdsSdk::ADVERT_OVERLAY, Overlay::SORT_ADVERT, ADVERT_BACK);
    engine::GameObject* card = Overlay::card(*root, "Card", {600, 860}, ADVERT_CARD, 40, {0, 20});
    engine::GameObject* badge = Overlay::card(*card, "Badge", {150, 48}, ADVERT_BADGE, 24, {-200, 375});
    Overlay::label(*badge, "Text", Overlay::text("advert", "Advert"), 24, ADVERT_INK, 0, 48, 140)->bold = true;
    engine::GameObject* icon = Overlay::card(*card, "Icon", {220, 220}, ADVERT_ICON, 48, {0, 190});
    Overlay::label(*icon, "Glyph", "★", 120, engine::Color::white(), 0, 200, 200);
    Overlay::label(*card, "Title", ADVERT_GAME, 50, ADVERT_INK, -5, 80)->bold = true;
    Overlay::label(*card, "Tagline",
                   Overlay::text("advert_tagline", "Match the flowers, grow your garden. Free to play!"), 30,
                   ADVERT_INK, -110, 110);
    // Only a picture of a button: this advert leads nowhere.
    engine::GameObject* cta = Overlay::card(*card, "Install", {440, 96}, ADVERT_GREEN, 48, {0, -290});
    engine::Text* ctaText =
        Overlay::label(*cta, "Text", Overlay::text("advert_install", "Play free"), 34, engine::Color::white(), 0, 96, 400);
    ctaText->bold = true;
    ctaText->wrap = false;  // one line, shrunk to fit
    // The back key closes the advert as its close button does.
    auto closeAdvert = [root, onClosed] {
        // The screen is closed first, then the caller is told.
        Overlay::close(root);
        if (onClosed) onClosed();
    };
    Overlay::button(*root, "ButtonAdClose", "X", {0.25f, 0.27f, 0.30f, 0.95f}, {88, 88}, {290, 560}, closeAdvert);
    Overlay::closeOnBack(root, closeAdvert);
    // Presented last, when the children and both ways of closing are in place.
    Overlay::present(root);
}

}  // namespace

void InterstitialAd::show() {
    // Also the path of a second show without a new load, since the first one clears loaded.
    if (state_->destroyed || !state_->loaded) {
        engine::PlatformLog::warning("InterstitialAd.show: no advert loaded");
        return;
    }
    state_->loaded = false;  // an interstitial shows once
    ++adsLog.interstitialShows;
    std::weak_ptr<State> weak = state_;
    // The overlay can outlive the advert object, so its callback holds the state weakly; closing
    // it after a destroy raises nothing.
    showAdvertOverlay([weak] { raiseLater(weak, &AdvertState::closedEvent); });
    // Posted rather than raised here, so show returns before the opening handlers run.
    raiseLater(weak, &AdvertState::openingEvent);
}

// Ends the advert's events but does not take down a full-screen advert already showing, which
// waits for its close button or the back key.
void InterstitialAd::destroy() {
    if (state_->destroyed) return;
    state_->destroyed = true;
    state_->loaded = state_->loading = false;
    // Drops the handlers now, with whatever they captured, instead of when the last holder of the
    // state lets go.
    state_->clearEvents();
    ++adsLog.interstitialsDestroyed;
}

// --- banners ---------------------------------------------------------------------------------

struct BannerView::State : AdvertState {
    State(std::string adUnitId, AdPosition position)
        : AdvertState(AdKind::Banner, std::move(adUnitId)), position(position) {}
    AdPosition position;
    // Remembers the caller's wish while there is no strip yet, so a hide made during loading still
    // holds when the banner fills.
    bool hidden = false;
    // Empty until the first fill, then reused by later loads until destroy.
    engine::Ref<engine::GameObject> strip;
};

// The size argument is unnamed and has no effect: the strip spans the full width at BANNER_HEIGHT.
BannerView::BannerView(std::string adUnitId, AdSize, AdPosition position)
    : state_(std::make_shared<State>(std::move(adUnitId), position)) {
    adsLog.bannersCreated.push_back(state_->adUnitId);
}

BannerView::~BannerView() { destroy(); }

AdEvent& BannerView::onAdLoaded() { return state_->loadedEvent; }
AdEvent& BannerView::onAdFailedToLoad() { return state_->failedEvent; }
AdEvent& BannerView::onAdOpening() { return state_->openingEvent; }
AdEvent& BannerView::onAdClosed() { return state_->closedEvent; }
AdPosition BannerView::position() const { return state_->position; }
const std::string& BannerView::adUnitId() const { return state_->adUnitId; }

namespace {

// The smart banner: the full width, a strip at the top or the bottom. A tap
// "visits" the advertiser and comes straight back, as the SDK reports it.
engine::GameObject* makeBannerStrip(std::weak_ptr<BannerView::State> weak, AdPosition position) {
    engine::World& world = engine::World::current();
    engine::GameObject* strip = world.createObject(AdsSdk::BANNER_OBJECT);
    bool top = position == AdPosition::Top;
    // The horizontal anchors run from 0 to 1, so a width of 0 adds nothing to the full width. For
    // the top position, anchor and pivot are both 1 vertically and the strip hangs down from the
    // edge; for the bottom both are 0 and it stands on it.
    strip->anchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f}).pivot({0.5f, top ? 1.0f : 0.0f}).size(0, AdsSdk::BANNER_HEIGHT);
    strip->setSortOrder(Overlay::SORT_BANNER);
    auto* image = strip->addComponent<engine::Image>();
    image->color = ADVERT_CARD;
    auto* button = strip->addComponent<engine::Button>();
    // The listener keeps only a weak pointer: the state refers to the strip, and the strip's
    // button should not in turn keep the state alive.
    button->addListener([weak] {
        raiseLater(weak, &AdvertState::openingEvent);
        raiseLater(weak, &AdvertState::closedEvent);
    });
    engine::GameObject* icon = Overlay::card(*strip, "Icon", {72, 72}, ADVERT_ICON, 18);
    icon->anchors({0, 0.5f}, {0, 0.5f}).position(56, 0);
    Overlay::label(*icon, "Glyph", "★", 40, engine::Color::white(), 0, 72, 72);
    engine::Text* title = Overlay::label(*strip, "Title", ADVERT_GAME, 32, ADVERT_INK, 14, 42, 400);
    title->bold = true;
    title->wrap = false;
    title->alignment = engine::TextAnchor::MiddleLeft;
    title->gameObject().anchors({0, 0.5f}, {0, 0.5f}).pivot({0, 0.5f}).position(112, 16);
    engine::Text* line = Overlay::label(*strip, "Tagline", "", 24, ADVERT_INK, -22, 34, 400);
    // The label is made empty and followLanguage supplies the caption, because a banner can still
    // be up when the language changes.
    Overlay::followLanguage(*line, "advert_install", "Play free");
    line->wrap = false;
    line->alignment = engine::TextAnchor::MiddleLeft;
    line->gameObject().anchors({0, 0.5f}, {0, 0.5f}).pivot({0, 0.5f}).position(112, -22);
    engine::GameObject* badge = Overlay::card(*strip, "Badge", {140, 36}, ADVERT_BADGE, 18);
    badge->anchors({1, 0.5f}, {1, 0.5f}).position(-94, 0);
    engine::Text* badgeText = Overlay::label(*badge, "Text", "", 20, ADVERT_INK, 0, 36, 128);
    badgeText->wrap = false;
    Overlay::followLanguage(*badgeText, "advert", "Advert");
    Overlay::present(strip);
    return strip;
}

}  // namespace

void BannerView::loadAd(const AdRequest& request) {
    adsLog.requests.push_back(request);
    // Unlike an interstitial, a loaded banner may load again; only a load in progress blocks it.
    if (state_->destroyed || state_->loading) return;
    state_->loading = true;
    finishLoadLater(state_, [](State& s, const std::weak_ptr<State>& weak) {
        // A refill keeps the existing strip, so repeated loads do not stack banners on each other.
        if (!s.strip) s.strip = makeBannerStrip(weak, s.position);
        // Applied before the loaded event, so a handler that calls show or hide has the last word.
        if (engine::GameObject* strip = s.strip.get()) strip->setActive(!s.hidden);
        s.loadedEvent.raise(s.sender(), {});
    });
}

// Before the first fill this only clears the flag, and the strip appears when the load succeeds.
void BannerView::show() {
    state_->hidden = false;
    if (engine::GameObject* strip = state_->strip.get()) strip->setActive(true);
}

void BannerView::hide() {
    state_->hidden = true;
    if (engine::GameObject* strip = state_->strip.get()) strip->setActive(false);
}

// False before the first fill and after destroy, when there is no strip. It reads the strip's own
// active flag.
bool BannerView::isVisible() const {
    engine::GameObject* strip = state_->strip.get();
    return strip && strip->activeSelf();
}

void BannerView::destroy() {
    if (state_->destroyed) return;
    state_->destroyed = true;
    state_->clearEvents();
    // The destructor also comes through here and may run when no world exists, in which case there
    // is no scene to remove the strip from.
    if (engine::World::exists()) Overlay::close(state_->strip.get());
    state_->strip = nullptr;
}

}  // namespace platform
