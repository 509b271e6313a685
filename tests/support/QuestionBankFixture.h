#pragma once
// Question banks for tests, made with the same builder as the shipped ones
// and enciphered with the current settings.

#include <string>
#include <vector>

#include "bank/QuestionBank.h"

namespace testing_support {

// tests/fixtures/quiz/<name>
std::string quizFixture(const std::string& name);

// Builds <dir>/<LANG>.zip from a TSV bank (it must pass the builder's checks).
void buildArchive(const std::string& tsvPath, const std::string& language, const std::string& dir);

// An archive of hand-made rows that skips the builder's checks (for banks the
// builder would refuse): <zipPath> holding <entryName>.
void buildRawArchive(const std::vector<bank::Question>& rows, const std::string& entryName,
                     const std::string& zipPath);

// A plain row: difficulty, topic, question, solution and three wrong answers.
bank::Question row(int dificultat, const std::string& tema, const std::string& pregunta, const std::string& solucio,
                   const std::string& r1 = "W1", const std::string& r2 = "W2", const std::string& r3 = "W3");

// Runs SQL on a database file (to damage fixtures on purpose).
void execSql(const std::string& dbPath, const std::string& sql);

}  // namespace testing_support
