#pragma once
// Reading the players' question reports ("reported_questions.jsonl", one
// JSON object a line, as the game keeps them) back against the question
// sources: each reported question beside its row (file:line) in
// content/questions/<lang>.tsv.

#include <optional>
#include <string>
#include <vector>

#include "bank/QuestionBank.h"

namespace bank {

struct Report {
    int line = 0;  // in the reports file
    std::string lang, bankRelease, topic, question, correct, given, date;
    std::vector<std::string> answers;
    bool hasGiven = false;
};

// The reports of a file's text; a line that is not a report is named in `problems`.
std::vector<Report> parseReports(const std::string& text, const std::string& source, std::vector<Problem>& problems);

// The listing: per report its source row ("en.tsv:12") or that none matches,
// the question, the right answer and the answer given. `banks` are the TSV
// files read (one per language is enough: the report's language picks it).
std::string listReports(const std::vector<Report>& reports, const std::vector<Bank>& banks);

}  // namespace bank
