#pragma once
// The game screen: one load of the scene shows one question. It draws the
// question, runs the clock, plays the answer sequence when the player answers,
// scores it, and either loads the scene again for the next question or ends
// the game. The two jokers bought with coins live here too.

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Ui.h"
#include "quiz/ButtonAnswer.h"
#include "quiz/QuizStats.h"
#include "quiz/Timer.h"

class CanvasGame : public engine::Component {
public:
    bool isGameOver = false;
    // Questions of the level being played.
    static constexpr int NIVELL_MAX_AT_START = 10;
    static inline int nivellMax = NIVELL_MAX_AT_START;
    engine::Ref<Timer> timer;
    engine::Ref<engine::Text> textScore;
    engine::Ref<engine::Text> textCoinsAjuda;
    engine::Ref<engine::Text> textQuestion;
    engine::Ref<engine::Text> textNivell;
    engine::Ref<engine::Text> textPointsSumar;
    engine::Ref<ButtonAnswer> buttonAnswer1;
    engine::Ref<ButtonAnswer> buttonAnswer2;
    engine::Ref<ButtonAnswer> buttonAnswer3;
    engine::Ref<ButtonAnswer> buttonAnswer4;
    engine::Ref<engine::Animator> anim;
    int correctAnswer = 0;
    // Running score of the current game.
    static inline int score = 0;
    // The two statics as a fresh process has them.
    static void resetStatics() {
        score = 0;
        nivellMax = NIVELL_MAX_AT_START;
    }
    bool esCorrecte = false;
    int priceAjuda = 20;
    // Shown instead of the question when none can be drawn; holds a text
    // control and a button back to the menu.
    engine::Ref<engine::GameObject> panelNoQuestion;

    static inline const std::string SABIO_CORRECTES = "sabio_correctes";
    static void saveCorrectes(int correctes);
    static int getCorrectes();

    void start() override;
    void onDisable() override;
    void fixedUpdate() override;

    void buttonClick(int num);
    void finish();
    void buttonClickHelp50();
    void buttonClickNewPregunta();
    void correctSound();

    ButtonAnswer* getButton(int pos) const;
    void setPoints();
    // False when no question could be shown (the message panel is up).
    bool getNewPregunta();
    engine::Routine finishGame(int num);
    int getNumRespostesVisibles() const;
    void treureRepostesIncorrectes();

    // The answer sequence has shown its result (right and wrong looks), and
    // the answer given: a position, or -1 when none was (finish, time up).
    bool isAnswerShown = false;
    int answerGiven = -1;

    // True while a question is on screen and no answer sequence runs.
    bool isWaitingForAnswer() const { return !isGameOver && hasQuestion_; }

private:
    QuizStats::Answer answerRecord(bool gameEnds) const;
    void showNoQuestion(const std::string& reason);
    void setAnswersInteractable(bool on);
    bool hasQuestion_ = false;
};
