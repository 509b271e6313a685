#pragma once
// The player's statistics, per language: games played per mode, questions
// answered and answered right (in all, per difficulty, per topic), the best
// run of right answers in the continuous game and the jokers used. Kept in a
// table beside the preferences ("stats", same file): an answer's counts are
// written in the same transaction as the answer's other changes, so they
// survive a kill exactly as the coins and the progress do.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class QuizStats {
public:
    enum class Joker { FiftyFifty, NewQuestion };

    // One answer of the current language: right or not, of that difficulty
    // and topic, in that mode. `gameEnds` counts the game as played;
    // `run` is the number of right answers in a row so far in the game.
    struct Answer {
        int mode = 0;
        int dificultat = 0;
        std::string tema;
        bool right = false;
        bool gameEnds = false;
        int run = 0;
    };
    static void recordAnswer(const Answer& answer);
    static void recordJoker(Joker joker);

    // A count of a language ("" is the current one); 0 when none.
    static int64_t get(const std::string& name, const std::string& lang = "");
    // The names of the counts.
    static std::string gamesKey(int mode);        // "games_1"
    static std::string answeredKey(int dificultat);  // "answered_d3"; 0: every difficulty, "answered"
    static std::string rightKey(int dificultat);     // "right_d3"; 0: "right"
    static std::string answeredTopicKey(const std::string& tema);  // "answered_t_geography"
    static std::string rightTopicKey(const std::string& tema);
    static inline const std::string BEST_RUN = "best_run";
    static std::string jokerKey(Joker joker);     // "jokers_5050", "jokers_new"

    // The languages with any count, in code order.
    static std::vector<std::string> languages();
    // Forgets what is kept in memory (tests use it as a restart).
    static void dropMemory();
    // As a fresh process has it: nothing read yet.
    static void resetStatics();
    // Whether the table is held in memory now (tests).
    static bool isRead();
};
