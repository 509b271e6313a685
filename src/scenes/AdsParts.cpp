/*
 * Attaches the advert components to a screen: a banner on its root, and a menu button that hands
 * each tap to a RewardVideo on the same object.
 */
#include "scenes/AdsParts.h"

#include "ads/AdmobSmall.h"
#include "ads/RewardVideo.h"
#include "engine/World.h"
#include "scenes/GameArt.h"
#include "ui/ColorUtil.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
namespace palette = art::palette;

void addBanner(GameObject& root) {
    auto* banner = root.addComponent<AdmobSmall>();
    banner->isTop = false;
    banner->loadFirst = true;
}

void buildRewardVideoButton(engine::World& w, GameObject* canvas) {
    // A dark pill like the wallet beside it: a gold play disc over "+10".
    GameObject* o = art::roundedRect(w, canvas, "ButtonRewardVideo", palette::PANEL_DARK, 24);
    // Centred 66 below the top edge and 84 high, so 24 units stay free above it.
    o->anchors({0, 1}, {0, 1}).pivot({0.5f, 0.5f}).position(440, -66).size(84, 84);
    auto* b = o->addComponent<engine::Button>();
    ColorUtil::setColorToButton(palette::WHITE, b);
    GameObject* disc = art::image(w, o, "ImageVideo", palette::GOLD, w.resources().sprite(art::SPRITE_CIRCLE));
    disc->anchors({0.5f, 1}, {0.5f, 1}).pivot({0.5f, 1}).position(0, -9).size(32, 32);
    art::passThrough(*disc);
    GameObject* play = art::icon(w, disc, "Icon", art::SPRITE_ICON_PLAY, palette::INK);
    play->stretch(8);
    play->rect().anchoredPosition = {1, 0};
    art::passThrough(*play);
    // The label starts empty because its amount is read from the RewardVideo, which is added
    // further down.
    engine::Text* amount = art::label(w, o, "TextReward", "", 28, palette::WHITE);
    amount->bold = true;
    amount->wrap = false;
    amount->minFontSize = 18;
    amount->gameObject().anchors({0, 0}, {1, 0}).pivot({0.5f, 0}).position(0, 6).size(-8, 34);
    art::passThrough(amount->gameObject());

    auto* video = o->addComponent<RewardVideo>();
    video->button = b;
    amount->setText("+" + std::to_string(video->rewardedCoins));
    // The listener keeps a Ref and asks it at every tap, so a tap does nothing once get() gives
    // null.
    engine::Ref<RewardVideo> r = video;
    b->addListener([r] {
        if (RewardVideo* v = r.get()) v->showRewardVideo();
    });
}

}  // namespace scenes
