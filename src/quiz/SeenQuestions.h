#pragma once
// Fresh questions first. The game remembers, per language and per difficulty
// band, which questions the player has been shown, in a table beside the
// preferences ("seen_questions", same file, same transactions). The draw
// keeps its random statement; when the question it drew was shown already,
// another question of the same band that was not shown yet takes its place.
// Only once every question of a band has been shown does that band's memory
// start afresh. A question is known by an id made from its text, so the
// memory survives a rebuilt bank with new questions or reordered rows.
//
// Showing a question marks it in every band whose difficulties hold it: a
// difficulty-1 question seen as question 1 is not drawn again as question 2.
// Within one game no question comes twice, even across a band starting afresh.

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>

class SeenQuestions {
public:
    using Id = int64_t;
    // A row of the installed bank, by its primary key.
    struct BankKey {
        int dificultat = 0;
        int64_t id = 0;
    };

    // The id of a question: FNV-1a (64 bits) of its plain text as shown.
    static Id idOf(const std::string& pregunta);

    // The preference that turns the memory off ("1" or absent: on).
    static inline const std::string ENABLED_KEY = "fresh_questions";
    static bool isEnabled();
    static void setEnabled(bool on);

    // A new game starts: its questions so far are forgotten (the memory of
    // questions shown stays).
    static void newGame();

    // For the question `pregunta` that the statement drew from the bank `db`
    // (installed at `bankPath`) for question number `nivell`: nothing when
    // it may be shown, or the key of a fresh question of the same band to
    // show instead. May start the band's memory afresh.
    static std::optional<BankKey> freshInstead(sqlite3* db, const std::string& bankPath, int nivell,
                                               const std::string& pregunta);

    // The question is on screen: remembered in every band that holds its
    // difficulty. Runs inside the caller's preference batch.
    static void markShown(int dificultat, const std::string& pregunta);

    // How many questions were put on screen since the game started (a
    // counter that screens showing the question's details watch).
    static uint64_t questionsShown();

    // How many questions of band `band` (0 to 7) are remembered for the
    // current language (tests, statistics).
    static size_t shownCount(int band);
    // Forgets what is kept in memory (not the table): the next call reads
    // the table and the bank again. Tests use it as a restart.
    static void dropMemory();
    // Forgets the bank's index too (it is made again for the same file).
    static void dropBankIndex();
    // All of it, the count of questions shown too, as a fresh process has it.
    static void resetStatics();
};
