/*
 * Decides in start() whether to open a rating prompt, and connects its two buttons. The launch
 * count, the time of the first counted launch and a stop flag live in PlayerPrefs and so outlast
 * the process, while DialogNotification::shaMostrat is shared in memory with the other dialog.
 * start() updates the stored values before testing them, and the button handlers change the flag
 * or the count that a later start() reads.
 */
#include "remote/DialogRateUs.h"

#include <cmath>

#include "device/Util.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "remote/DialogNotification.h"

using engine::PlayerPrefs;

int64_t DialogRateUs::GetCurrentUnixTimestampMillis() {
    return int64_t(std::trunc(engine::World::current().clock().utcNowSeconds())) - UnixEpoch;
}

// NOTE: formed in 32 bits, as the count of days is.
int64_t DialogRateUs::daysToMilis() const { return int64_t(int32_t(DAYS_UNTIL_PROMPT * 86400)); }

bool DialogRateUs::isDontShowAgain() { return PlayerPrefs::GetInt(DONT_SHOW_AGAIN, 0) == 1; }

void DialogRateUs::dontShowAgain() { PlayerPrefs::SetInt(DONT_SHOW_AGAIN, 1); }

float DialogRateUs::getFirtsLaunch() { return PlayerPrefs::GetFloat(FIRTS_LAUNCH, 0); }

// NOTE: a float keeps present-day seconds only to 128 s; harmless for a
// wait of two days.
void DialogRateUs::saveFirtsLaunch() { PlayerPrefs::SetFloat(FIRTS_LAUNCH, float(GetCurrentUnixTimestampMillis())); }

int DialogRateUs::getLaunchCount() { return PlayerPrefs::GetInt(LAUNCH_COUNT, 0); }

void DialogRateUs::saveLaunchCount(int count) { PlayerPrefs::SetInt(LAUNCH_COUNT, count); }

void DialogRateUs::upLaunchCount() { saveLaunchCount(getLaunchCount() + 1); }

void DialogRateUs::start() {
    if (isDontShowAgain()) return;
    upLaunchCount();
    // Zero stands for "nothing stored yet", so the time is written once and later starts keep it.
    if (getFirtsLaunch() == 0) saveFirtsLaunch();
    // With the default of 8, a stored 7 has just become 8 and passes; later starts pass too until
    // the count is reset.
    if (getLaunchCount() < LAUNCH_UNTIL_PROMPT) return;
    // Both sides in single precision, as the first launch is stored.
    float due = getFirtsLaunch() + float(DAYS_UNTIL_PROMPT * 86400);
    if (due > float(GetCurrentUnixTimestampMillis())) return;
    if (DialogNotification::shaMostrat) return;
    open();
}

void DialogRateUs::open() {
    engine::GameObject* b = body.get();
    if (!b) return;
    // Set only after the body is found, so a missing body does not block the other dialog.
    DialogNotification::shaMostrat = true;
    b->setActive(true);
    auto buttonAt = [b](const char* path) -> engine::Button* {
        engine::GameObject* o = b->find(path);
        return o ? o->getComponent<engine::Button>() : nullptr;
    };
    buttonRateNow = buttonAt("ImageBackground/Buttons/ButtonRateNow");
    buttonNoThanks = buttonAt("ImageBackground/Buttons/ButtonNoThanks");
    engine::Ref<DialogRateUs> self = this;
    if (engine::Button* rate = buttonRateNow.get()) {
        rate->removeAllListeners();
        rate->addListener([self] {
            if (DialogRateUs* d = self.get()) d->onRateNow();
        });
    }
    if (engine::Button* no = buttonNoThanks.get()) {
        no->removeAllListeners();
        no->addListener([self] {
            if (DialogRateUs* d = self.get()) d->onNoThanks();
        });
    }
    if (onOpened) onOpened();
}

void DialogRateUs::onRateNow() {
    dontShowAgain();
    Util::goToRateThisApp();
    closeBody();
}

void DialogRateUs::onNoThanks() {
    // The first launch time stays, so once the wait in days is over only the count delays the next
    // prompt.
    saveLaunchCount(0);
    closeBody();
}

void DialogRateUs::onBack() { closeBody(); }

void DialogRateUs::closeBody() {
    if (engine::GameObject* b = body.get()) b->setActive(false);
}
