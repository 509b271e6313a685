/*
 * Plays one question and then moves on to another scene. start draws the question; an answer
 * press, the timer or the player ending the run leads to finishGame, which reveals the answer,
 * stores the outcome and opens the finish scene or the game scene again at the next level.
 * isGameOver lets only the first of these through. The level and the question line are read back
 * from GamePref and DataBaseAccess, while the score is held here and saved along the way. The
 * jokers act only while an answer is awaited.
 */
#include "quiz/CanvasGame.h"

#include <charconv>
#include <vector>

#include "ads/FullBanner.h"
#include "device/Util.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "flow/CoinsHelper.h"
#include "flow/SceneManagerVelmor.h"
#include "i18n/Idioma.h"
#include "quiz/DataBaseAccess.h"
#include "quiz/GamePref.h"
#include "quiz/Logs.h"
#include "quiz/QuestionReport.h"
#include "quiz/QuizStats.h"
#include "quiz/StakesIndicator.h"
#include "ui/ColorUtil.h"
#include "ui/SoundEffects.h"

namespace {

// Keeps empty fields, so positions stay fixed: "a;;b" gives three fields, an empty line gives one,
// and a trailing ";" adds an empty last one.
std::vector<std::string> splitLine(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t semi = line.find(';', start);
        if (semi == std::string::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, semi - start));
        start = semi + 1;
    }
}

// Accepts only a string that is a number from end to end: "3" passes, while "", " 3" and "3x"
// fail. `out` may already be changed on failure, as "3x" stores 3.
bool parseInt(const std::string& s, int& out) {
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// How far the flying points label climbs each fixed step, in world units.
constexpr float POINTS_LABEL_STEP = 0.28f;

}  // namespace

void CanvasGame::saveCorrectes(int correctes) { engine::PlayerPrefs::SetInt(SABIO_CORRECTES, correctes); }

int CanvasGame::getCorrectes() { return engine::PlayerPrefs::GetInt(SABIO_CORRECTES, 0); }

void CanvasGame::start() {
    score = GamePref::getPoints();
    if (!timer) timer = gameObject().getComponent<Timer>();
    if (Timer* t = timer.get()) {
        t->setEnabled(true);
        t->isUPDateTExtOrImage = false;
        // Running out of time ends the run as if no answer was given.
        t->setCallback([this] {
            // Set before finish, because finishGame reads it to tell a timeout from the player
            // ending the run; both arrive there as -1.
            StakesIndicator::saveTimeUp(true);
            finish();
        });
        // Must come before getNewPregunta below: when no question is found, showNoQuestion pauses
        // the clock, and starting it afterwards would undo that.
        t->startTime();
    }
    nivellMax = GamePref::getNivellActualNivells();
    if (auto* t = textNivell.get()) {
        std::string n = std::to_string(GamePref::getNivell());
        t->setText(GamePref::getGameMode() == GamePref::TEMA_JOC_1 ? n : n + "/" + std::to_string(nivellMax));
    }
    Util::screenOn();
    setPoints();
    isGameOver = false;
    getNewPregunta();
}

void CanvasGame::onDisable() {
    // Points still flying when the scene goes are not lost.
    if (GamePref::getPoints() != score) GamePref::savePoints(score);
    Util::screenOff();
}

// Also stores the score, so showing it and saving it go together.
void CanvasGame::setPoints() {
    if (auto* t = textScore.get()) t->setText(std::to_string(score));
    GamePref::savePoints(score);
}

// Any position outside 0 to 2 gives the fourth button, -1 included, so finishGame replaces -1
// before calling this.
ButtonAnswer* CanvasGame::getButton(int pos) const {
    switch (pos) {
        case 0: return buttonAnswer1.get();
        case 1: return buttonAnswer2.get();
        case 2: return buttonAnswer3.get();
        default: return buttonAnswer4.get();
    }
}

bool CanvasGame::getNewPregunta() {
    if (auto* a = anim.get()) a->play("showText", 0, 0);
    int n = GamePref::getNivell();
    // Level 1 starts a new run, so the count of right answers begins again at 0.
    if (n == 1) saveCorrectes(0);
    QuestionResult drawn = DataBaseAccess::GetQuestion(n);
    if (!drawn) {
        showNoQuestion(drawn.message);
        return false;
    }
    std::vector<std::string> fields = splitLine(DataBaseAccess::getPreguntaActual());
    int correct = -1;
    // Field 1 is the question, fields 2 to 5 the answers and field 6 the index of the right one,
    // counted from 0. In "2;Q;A;B;C;D;1" the right answer is B. Everything is checked before any
    // text changes, so a bad line is never half shown.
    if (fields.size() < 7 || !parseInt(fields[6], correct) || correct < 0 || correct > 3) {
        showNoQuestion("the question line \"" + DataBaseAccess::getPreguntaActual() + "\" is not a question");
        return false;
    }
    if (auto* t = textQuestion.get()) t->setText(fields[1]);
    for (int i = 0; i < 4; ++i)
        if (ButtonAnswer* b = getButton(i)) b->setText(fields[2 + i]);
    correctAnswer = correct;
    hasQuestion_ = true;
    if (auto* p = panelNoQuestion.get()) p->setActive(false);
    return true;
}

void CanvasGame::showNoQuestion(const std::string& reason) {
    // The player sees a message and a way back; the run's coins and scores
    // stay as they are stored.
    engine::PlatformLog::error("no question to show: " + reason);
    // From here on buttonClick ignores presses, until a later getNewPregunta succeeds.
    hasQuestion_ = false;
    if (Timer* t = timer.get()) t->pause();
    setAnswersInteractable(false);
    if (auto* t = textQuestion.get()) t->setText("");
    for (int i = 0; i < 4; ++i)
        if (ButtonAnswer* b = getButton(i)) b->setText("");
    if (auto* p = panelNoQuestion.get()) {
        p->setActive(true);
        if (auto* label = p->getComponentInChildren<engine::Text>()) label->setText(Idioma::getText("no_question"));
    }
}

void CanvasGame::setAnswersInteractable(bool on) {
    for (int i = 0; i < 4; ++i)
        if (ButtonAnswer* b = getButton(i)) b->setInteractable(on);
}

void CanvasGame::fixedUpdate() {
    engine::Text* label = textPointsSumar.get();
    engine::Text* target = textScore.get();
    if (!label || !target || !label->gameObject().activeSelf()) return;
    engine::Vec3 pos = label->gameObject().worldPosition();
    engine::Vec3 goal = target->gameObject().worldPosition();
    // The label climbs 0.28 a step until it reaches the score's height, then hides and the new
    // total appears. From y = 1 to a goal of 2 it takes four steps, ending at 2.12, and lands on
    // the fifth.
    if (pos.y < goal.y) {
        label->gameObject().setWorldPosition({pos.x, pos.y + POINTS_LABEL_STEP, pos.z});
        return;
    }
    label->gameObject().setActive(false);
    setPoints();
    label->setText("");
}

void CanvasGame::buttonClick(int num) {
    if (isGameOver || !hasQuestion_) return;  // one answer per question
    isGameOver = true;
    startRoutine(finishGame(num));
}

// Ends the run without an answer. Setting isGameOver before the routine starts keeps a late press
// or a second call from scoring the question twice.
void CanvasGame::finish() {
    if (isGameOver) return;
    isGameOver = true;
    startRoutine(finishGame(-1));
}

// Runs across several waits, from the reveal to the scene change. `num` is the chosen position, or
// -1 when no answer was given.
engine::Routine CanvasGame::finishGame(int num) {
    if (!isGameOver) co_return;
    if (Timer* t = timer.get()) t->pause();
    // Both are taken before -1 is replaced below, so ending without an answer never counts as
    // correct and the report keeps the -1.
    esCorrecte = num == correctAnswer;
    answerGiven = num;
    Logs::info(std::string("correctAnswer ") + (esCorrecte ? "True" : "False"));
    setAnswersInteractable(false);
    // A wrong answer or the clock running out is lost; the player ending the run is not.
    bool lost = num != -1 || StakesIndicator::isTimeUp();
    // With no answer given, the right button does the blinking. It is then marked incorrect and at
    // once correct again further down, so it ends with the correct look.
    if (num == -1) num = correctAnswer;
    ButtonAnswer* chosen = getButton(num);
    co_await engine::waitSeconds(0.3);
    for (int blink = 0; blink < 2; ++blink) {
        if (chosen) chosen->setValidate();
        co_await engine::waitSeconds(0.3);
        if (chosen) chosen->setNormal();
        co_await engine::waitSeconds(0.3);
    }

    int p = 0;
    if (esCorrecte)
        if (Timer* t = timer.get()) p = Points::get(*t, 1000);
    score += p;
    if (engine::Text* label = textPointsSumar.get()) {
        label->setText(std::to_string(p));
        if (chosen) label->gameObject().setWorldPosition(chosen->gameObject().worldPosition());
        label->gameObject().setActive(true);
        label->color = ColorUtil::hexToColor(esCorrecte ? "41B238FF" : "FF4545FF");
    }
    bool finished = false;
    {
        // The answer's changes commit together: progress, the statistics,
        // the answer given (for a report from the end screen).
        engine::PlayerPrefs::Batch answerChanges;
        if (esCorrecte) {
            if (chosen) chosen->setCorrect();
            correctSound();
            saveCorrectes(getCorrectes() + 1);
            // Only this mode has a last level: a right answer there completes it and ends the run.
            // In other cases a right answer leads on to the next level.
            if (GamePref::getGameMode() == GamePref::TEMA_JOC_2 && GamePref::getNivell() == nivellMax) {
                GamePref::increaseLastLevel();
                finished = true;
            }
        } else {
            if (chosen) chosen->setINCorrect();
            if (lost) SoundEffects::play(SoundEffects::WRONG);
            if (ButtonAnswer* right = getButton(correctAnswer)) right->setCorrect();
            finished = true;
        }
        QuestionReport::saveAnswerGiven(answerGiven);
        // Comes after saveCorrectes, so that the run length in the record includes this answer.
        QuizStats::recordAnswer(answerRecord(finished));
    }
    isAnswerShown = true;
    co_await engine::waitSeconds(1.5);

    // The score is stored now even if the flying label has not landed yet.
    GamePref::savePoints(score);
    if (finished) {
        FullBanner::showInterstitial();
        SceneManagerVelmor::openSceneStatic(SceneManagerVelmor::FinishScene);
    } else {
        // The level goes up before the scene opens again, because start and getNewPregunta read it
        // from GamePref.
        GamePref::saveNivell(GamePref::getNivell() + 1);
        SceneManagerVelmor::openSceneStatic(SceneManagerVelmor::GameSceneGame1);
    }
}

int CanvasGame::getNumRespostesVisibles() const {
    int n = 0;
    for (int i = 0; i < 4; ++i)
        if (ButtonAnswer* b = getButton(i); b && b->isInteractable()) ++n;
    return n;
}

// Takes away one random wrong answer that can still be pressed, or does nothing when none is left.
// Two calls in a row remove two different answers, since the first one's button is no longer
// interactable.
void CanvasGame::treureRepostesIncorrectes() {
    std::vector<int> candidates;
    for (int i = 0; i < 4; ++i)
        if (i != correctAnswer)
            if (ButtonAnswer* b = getButton(i); b && b->isInteractable()) candidates.push_back(i);
    if (candidates.empty()) return;
    int taken = candidates[engine::Random::range(0, int(candidates.size()))];
    Logs::warn("la resposta correcte " + std::to_string(correctAnswer) + " trec la resposta " + std::to_string(taken));
    ButtonAnswer* b = getButton(taken);
    b->setColorInteractable();
    b->setInteractable(false);
}

void CanvasGame::buttonClickHelp50() {
    // While the answer is revealed the question is over: the press is
    // ignored, without a word (an "only once" there would be untrue).
    if (!isWaitingForAnswer()) return;
    if (!CoinsHelper::haveCoins(priceAjuda)) {
        Util::showToast(this, Idioma::getText("no_coins"), 1.5f);
        return;
    }
    // Doubles as the once-per-question test: four open answers allow the joker, and the two left
    // after it do not. The batch keeps the payment and the joker's record together.
    if (getNumRespostesVisibles() > 2) {
        engine::PlayerPrefs::Batch paid;
        CoinsHelper::downCoins(priceAjuda);
        QuizStats::recordJoker(QuizStats::Joker::FiftyFifty);
        treureRepostesIncorrectes();
        treureRepostesIncorrectes();
    } else {
        Util::showToast(this, Idioma::getText("nomes_pots_utilizar_un_cop_aquest_comodi"), 1.5f);
    }
}

void CanvasGame::buttonClickNewPregunta() {
    if (!CoinsHelper::haveCoins(priceAjuda)) {
        Util::showToast(this, Idioma::getText("no_coins"), 1.5f);
        return;
    }
    // A new question bought while an answer is being scored would change the
    // question under the player's answer and take coins for nothing.
    if (!isWaitingForAnswer()) return;
    CoinsHelper::downCoins(priceAjuda);
    // The coins are taken before the draw, so a failed draw has to give them back; the joker is
    // recorded only once a question has come.
    if (!getNewPregunta()) {
        // No question came: the player gets the coins back.
        CoinsHelper::upCoins(priceAjuda);
        return;
    }
    QuizStats::recordJoker(QuizStats::Joker::NewQuestion);
    // Opens all four answers again, including those the 50:50 joker removed, so that joker can be
    // used on the new question too.
    for (int i = 0; i < 4; ++i)
        if (ButtonAnswer* b = getButton(i)) b->setReset();
}

QuizStats::Answer CanvasGame::answerRecord(bool gameEnds) const {
    QuizStats::Answer a;
    a.mode = GamePref::getGameMode();
    const std::string line = DataBaseAccess::getPreguntaActual();
    // The difficulty is the line's first field. If that does not start with a number, `dificultat`
    // keeps its default.
    parseInt(line.substr(0, line.find(';')), a.dificultat);
    a.tema = DataBaseAccess::getTemaActual();
    a.right = esCorrecte;
    a.gameEnds = gameEnds;
    // The run length is this answer's place in the row of right ones; a wrong or missing answer
    // records 0, whatever the stored count says.
    a.run = esCorrecte ? getCorrectes() : 0;
    return a;
}

void CanvasGame::correctSound() {
    if (auto* a = gameObject().getComponent<engine::AudioSource>()) a->play();
}
