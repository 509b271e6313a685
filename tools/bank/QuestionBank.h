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
    // Doubts for a writer to look at; they do not refuse the bank.
    std::vector<Problem> warnings;
    bool ok() const { return problems.empty(); }
};

// The language of a bank file: its name without ".tsv", upper case ("en.tsv" -> "EN").
std::string languageOf(const std::string& path);

// Reads and checks a bank: every row, then the difficulty bands.
Bank readFile(const std::string& path);
Bank parseText(const std::string& text, const std::string& source, const std::string& language);
// Every difficulty band the game draws from must hold a question.
void checkBands(Bank& bank);

// A question whose text holds a long word of one answer and of no other
// answer: a player picks that answer without knowing anything. Words of
// GIVEAWAY_LETTERS letters or more are compared lower-cased and without
// accents, and so are their stems ("volcánica" gives away "volcán" as much
// as "volcanes" does): two words match when they share their first
// GIVEAWAY_LETTERS letters. A word that points at the solution refuses the
// question; one that points at a single wrong answer is a warning.
inline constexpr size_t GIVEAWAY_LETTERS = 6;
void checkGiveaways(Bank& bank);

// A word as the giveaway check compares it: lower case, accents dropped
// ("Ÿ" -> "y", "Ő" -> "o", "Ё" -> "е").
std::string foldWord(const std::string& word);

// A name (a capitalised word, or a run of them such as "Don Quijote") that
// several questions speak of, in the question or as its solution.
struct Subject {
    std::string name;        // as first written
    std::vector<int> lines;  // of the questions naming it, in file order
};
// The subjects named in `atLeast` questions or more, the most named first.
std::vector<Subject> repeatedSubjects(const Bank& bank, size_t atLeast = 3);

// The SQLite database of a bank (replacing any file at the path); "" or why not.
std::string writeDatabase(const std::vector<Question>& questions, const platform::Settings::Cipher& cipher,
                          const std::string& path);
// <outDir>/<LANG>.zip holding <LANG>.rar.
platform::ZipResult writeArchive(const Bank& bank, const platform::Settings::Cipher& cipher,
                                 const std::string& outDir);

// Counts per language, difficulty and topic, and the subjects named in three
// or more questions, as text.
std::string report(const std::vector<Bank>& banks);

}  // namespace bank
