/*
 * Fills in the end-of-game screen each time it is enabled. onEnable() takes the mode, points and
 * level from GamePref and the number of correct answers from CanvasGame, stores the score, chooses
 * the texts and reports to PlayGames. If the game earned coins, it also creates an award that the
 * coin routine and onDisable() share, so closing the screen early still completes the payout.
 */
#include "flow/CanvasFinish.h"

#include "device/Util.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "flow/CoinsEffect.h"
#include "flow/CoinsHelper.h"
#include "flow/SceneManagerVelmor.h"
#include "i18n/Idioma.h"
#include "quiz/CanvasGame.h"
#include "quiz/GamePref.h"
#include "quiz/Logs.h"
#include "services/PlayGames.h"
#include "ui/SoundEffects.h"

namespace {

std::string replaced(std::string s, const std::string& from, const std::string& to) {
    // Moving on by the length of `to` skips the text just put in, so a replacement that contains
    // `from` is not replaced again. `from` must not be empty: it would match at every position.
    for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size()) s.replace(pos, from.size(), to);
    return s;
}

void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (auto* label = t.get()) label->setText(s);
}

}  // namespace

engine::SpriteRef CanvasFinish::getSpriteTema() const {
    return GamePref::getGameMode() == GamePref::TEMA_JOC_1 ? sprite1 : sprite2;
}

void CanvasFinish::onEnable() {
    if (auto* img = imageTema.get()) img->sprite = getSpriteTema();
    int mode = GamePref::getGameMode();
    Logs::info("GamePref.getGameMode() " + std::to_string(mode));

    int points = GamePref::getPoints();
    // Stored before getBestScore() is read for the label and the report below, so both take this
    // game into account.
    GamePref::saveBestScore(points);
    setText(textActual, Idioma::getText("score_actual") + " " + std::to_string(points));
    setText(textBest, Idioma::getText("score_best") + " " + std::to_string(GamePref::getBestScore()));

    int correct = CanvasGame::getCorrectes();
    if (mode == GamePref::TEMA_JOC_2) {
        int level = CanvasGame::nivellMax;
        // Completed means that every question counted: with nivellMax 5, 4 correct answers still
        // fail.
        bool completed = correct == level;
        if (completed) {
            SoundEffects::play(SoundEffects::LEVEL_WON);
            // The stored level has already moved on here: with k = 4 the texts name level 3 as
            // completed and level 4 as unlocked.
            int k = GamePref::getNivellActualNivells();
            setText(textCompleto, replaced(Idioma::getText("nivel_x_completado"), "[level]", std::to_string(k - 1)));
            setText(textInfo, replaced(Idioma::getText("nivel_x_desbloqueado"), "[level]", std::to_string(k)));
        } else {
            // Only exactly 1 takes the singular text; 0 uses the plural.
            std::string head = Idioma::getText(correct == 1 ? "x_acierto_x_nivel" : "x_aciertos_x_nivel");
            head = replaced(head, "[aciertos]", std::to_string(correct));
            setText(textCompleto, replaced(head, "[level]", std::to_string(level)));
            setText(textInfo, replaced(Idioma::getText("sigues_nivel"), "[level]",
                                       std::to_string(GamePref::getNivellActualNivells())));
        }
        // A replayed lower level unlocks nothing new.
        int k = GamePref::getNivellActualNivells();
        // For example, k = 4 with a highest level of 9 keeps "completed" for level 3 and clears
        // the unlock line.
        if (completed && k != GamePref::getMaxLevel()) {
            setText(textCompleto, replaced(Idioma::getText("nivel_x_completado"), "[level]", std::to_string(k - 1)));
            setText(textInfo, "");
        }
    } else {
        setText(textCompleto, Idioma::getText("has_fallado"));
        setText(textInfo, replaced(Idioma::getText(correct == 1 ? "x_acierto" : "x_aciertos"), "[aciertos]",
                                   std::to_string(correct)));
    }

    PlayGames::unlockArchievement(GamePref::getMaxLevel());
    PlayGames::reportScore(mode == GamePref::TEMA_JOC_2 ? GamePref::getMaxLevel() : GamePref::getBestScore());

    // A score of 0 or 1 earns no coins and hides the coin group instead.
    if (points > 1) {
        finishCoins = CoinsHelper::getCoins() + coinsToUp;
        // Must exist before the routine is created, since createCoinsEffect() passes award_ on to
        // the burst.
        award_ = std::make_shared<CoinAward>(coinsToUp);
        setText(textCoins, "+" + std::to_string(coinsToUp));
        startRoutine(createCoinsEffect());
    } else if (auto* group = paquetCoin.get()) {
        group->setActive(false);
    }
}

void CanvasFinish::onDisable() {
    // The coins still in the air, or never started, reach the wallet now.
    if (award_) award_->settle();
    // Dropped so that a later enable without coins leaves nothing for the next onDisable() to
    // settle again.
    award_.reset();
}

engine::Routine CanvasFinish::createCoinsEffect() {
    return CoinsEffect::burst(coinEffectPref, coinsNewCoins, coinsUpMeter, paquetCoin, textCoinDown, award_,
                              coinsToUp, 0, COIN_INTERVAL_SECONDS);
}

void CanvasFinish::openLeaderBoard() { PlayGames::showLeaderBoardGameMode(); }

void CanvasFinish::openAchivements() { PlayGames::showArchivementsStatic(); }

void CanvasFinish::sharePoints() {
    Util::share(replaced(Idioma::getText("compartir_punts"), "#appname", engine::World::current().app().productName));
}

void CanvasFinish::buttonClickSiguiente() { SceneManagerVelmor::goToScene(GamePref::getGameMode()); }
