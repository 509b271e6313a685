#pragma once
// The advertising SDK as the game uses it (requests with test devices,
// interstitials, smart banners and their events) and its desktop stand-in.
//
// Loading takes [ads] interstitial_load_seconds of game time and fills with
// the chance [ads] interstitial_fill_rate (banner_load_seconds and
// banner_fill_rate for banners). A shown interstitial is a full-screen
// overlay "AdvertOverlay" closed by "ButtonAdClose"; a banner is a strip
// "Banner", BANNER_HEIGHT canvas units tall, along the top or bottom edge.
// Events are raised from platform::MainThread on a later frame, never inside
// the call that caused them, so a handler may destroy the advert that raised it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AdRequest {
public:
    // Emulators and simulators are test devices under this marker.
    static constexpr const char* TEST_DEVICE_SIMULATOR = "SIMULATOR";

    class Builder {
    public:
        Builder& addTestDevice(const std::string& deviceId);
        AdRequest build() const;

    private:
        std::vector<std::string> testDevices_;
    };

    const std::vector<std::string>& testDevices() const { return testDevices_; }

private:
    std::vector<std::string> testDevices_;
};

enum class AdKind { Interstitial, Banner };

// Who raised an event.
struct AdSender {
    AdKind kind = AdKind::Interstitial;
    std::string adUnitId;
};
struct AdEventArgs {
    std::string message;  // why a load failed; empty otherwise
};

class AdEvent {
public:
    using Handler = std::function<void(const AdSender& sender, const AdEventArgs& args)>;
    void subscribe(Handler h) { handlers_.push_back(std::move(h)); }
    void operator+=(Handler h) { subscribe(std::move(h)); }
    void clear() { handlers_.clear(); }
    size_t handlerCount() const { return handlers_.size(); }
    void raise(const AdSender& sender, const AdEventArgs& args) const;

private:
    std::vector<Handler> handlers_;
};

class InterstitialAd {
public:
    explicit InterstitialAd(std::string adUnitId);
    ~InterstitialAd();  // destroys the advert
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    AdEvent& onAdLoaded();
    AdEvent& onAdFailedToLoad();
    AdEvent& onAdOpening();
    AdEvent& onAdClosed();

    void loadAd(const AdRequest& request);
    bool isLoaded() const;
    // Shows the loaded advert once; a call while not loaded does nothing.
    void show();
    // Releases the advert: no event is raised afterwards. An advert on
    // screen stays until the player closes it.
    void destroy();
    const std::string& adUnitId() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

enum class AdSize { SmartBanner };
enum class AdPosition { Top, Bottom };

class BannerView {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    AdEvent& onAdLoaded();
    AdEvent& onAdFailedToLoad();
    AdEvent& onAdOpening();
    AdEvent& onAdClosed();

    // The banner appears when it has loaded, unless hidden.
    void loadAd(const AdRequest& request);
    void show();
    void hide();
    void destroy();
    bool isVisible() const;
    AdPosition position() const;
    const std::string& adUnitId() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

// What the stand-in did, for tests.
struct AdsLog {
    std::vector<AdRequest> requests;             // every loadAd, interstitial or banner
    std::vector<std::string> interstitialsCreated;
    std::vector<std::string> bannersCreated;
    int interstitialLoads = 0;
    int interstitialShows = 0;
    int interstitialsDestroyed = 0;
};

class AdsSdk {
public:
    static const AdsLog& log();
    // Forgets the log and reseeds the fill draw (tests).
    static void reset(unsigned seed = 1);
    static constexpr const char* ADVERT_OVERLAY = "AdvertOverlay";
    static constexpr const char* BANNER_OBJECT = "Banner";
    // A smart banner on a phone is 50 density-independent pixels tall: 100
    // units of the 720-wide canvas. Screens keep this strip free of controls.
    static constexpr float BANNER_HEIGHT = 100;

    // For the stand-in itself.
    static bool drawFill(double fillRate);
};

}  // namespace platform
