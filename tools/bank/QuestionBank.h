#pragma once
// The question bank of one language: read from a plain UTF-8 TSV file,
// checked, and written as the packaged archive the game installs
// (<LANG>.zip holding the SQLite database <LANG>.rar, table "preguntes", the
// question and its solution enciphered as the game deciphers them).
//
// TSV: a header line "dificultat tema pregunta solucio resposta1 resposta2
// resposta3" (TAB-separated), then one question a line.

#include <map>
#include <string>
#include <vector>

#include "platform/Settings.h"
#include "platform/ZipArchive.h"

namespace bank {

inline constexpr const char* COLUMNS[] = {"dificultat", "tema",      "pregunta", "solucio",
                                          "resposta1",  "resposta2", "resposta3"};
inline constexpr size_t COLUMN_COUNT = 7;

struct Question {
    int dificultat = 0;
    std::string tema, pregunta, solucio, resposta1, resposta2, resposta3;
    int line = 0;  // in the source file
};

// One reason a bank is refused, at a line of its file (0: the file as a whole).
struct Problem {
    std::string file;
    int line = 0;
    std::string reason;
    std::string text() const;  // "file:line: reason"
};

struct Bank {
    std::string source;    // the file it was read from
    std::string language;  // "EN"
    std::vector<Question> questions;
    std::vector<Problem> problems;
    bool ok() const { return problems.empty(); }
};

// The language of a bank file: its name without ".tsv", upper case ("en.tsv" -> "EN").
std::string languageOf(const std::string& path);

// Reads and checks a bank: every row, then the difficulty bands.
Bank readFile(const std::string& path);
Bank parseText(const std::string& text, const std::string& source, const std::string& language);
// Every difficulty band the game draws from must hold a question.
void checkBands(Bank& bank);

// The SQLite database of a bank (replacing any file at the path); "" or why not.
std::string writeDatabase(const std::vector<Question>& questions, const platform::Settings::Cipher& cipher,
                          const std::string& path);
// <outDir>/<LANG>.zip holding <LANG>.rar.
platform::ZipResult writeArchive(const Bank& bank, const platform::Settings::Cipher& cipher,
                                 const std::string& outDir);

// Counts per language, difficulty and topic, as text.
std::string report(const std::vector<Bank>& banks);

}  // namespace bank
