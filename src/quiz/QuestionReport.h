#pragma once
// Reporting a question the player thinks is wrong: the support mail opens
// with the question, its four answers, the right one, the answer given, the
// language and the bank's release filled in, and the report is also kept in
// "reported_questions.jsonl" in the data folder (one JSON object a line), so
// nothing is lost on a device without a mail app. `trivia-bank reports`
// reads that file back against the question sources.

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Component;
}

class QuestionReport {
public:
    static inline const std::string FILE_NAME = "reported_questions.jsonl";
    // The position of the answer given to the question on screen (-1: none,
    // the game was ended or the time ran out), kept beside its line.
    static inline const std::string ANSWER_KEY = "QUESTION_ACTUAL_ANSWER";
    static void saveAnswerGiven(int position);
    static int getAnswerGiven();

    struct Report {
        std::string lang;
        std::string bank;  // the bank's release: the name of its refresh key
        int dificultat = 0;
        std::string tema;
        std::string question;
        std::vector<std::string> answers;  // as shown, four
        std::string correct;
        std::optional<std::string> given;  // none when no answer was given
        std::string date;                  // local time, 2026-12-24T10:00:00
    };
    // The question on screen (or the one that ended the game); nothing when
    // no question line is stored.
    static std::optional<Report> current();

    // The mail's added text and the file's line.
    static std::string mailText(const Report& r);
    static std::string jsonLine(const Report& r);
    // Appends the line to the file in the data folder; false when it cannot.
    static bool keep(const Report& r, std::string* error = nullptr);

    // Keeps the report, opens the mail and thanks the player with a toast
    // whose removal runs on `owner`. False when there is nothing to report.
    static bool send(engine::Component* owner);
};
