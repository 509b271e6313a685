/*
 * Holds one question, deciphers its text and solution while being built, and turns it into the
 * shuffled line for the game screen. The longer constructors delegate to the shorter ones, so
 * deciphering happens in one place and the wrong answers are stored untouched.
 */
#include "quiz/preguntes.h"

#include <vector>

#include "quiz/Logs.h"
#include "quiz/StringUtil.h"

namespace {
preguntes::Text decodeTrimmed(const preguntes::Text& t) {
    if (!t) return std::nullopt;
    // Trimmed first, so that white space around the stored field does not reach the Base64
    // decoder.
    return preguntes::getDecode(StringUtil::trim(*t));
}
}  // namespace

preguntes::preguntes(int d, const Text& p, const Text& s)
    : dificultat(d), pregunta(decodeTrimmed(p)), solucio(decodeTrimmed(s)) {}

preguntes::preguntes(int d, const Text& p, const Text& s, const Text& r1) : preguntes(d, p, s) { resposta1 = r1; }

preguntes::preguntes(int d, const Text& p, const Text& s, const Text& r1, const Text& r2) : preguntes(d, p, s, r1) {
    resposta2 = r2;
}

preguntes::preguntes(int d, const Text& p, const Text& s, const Text& r1, const Text& r2, const Text& r3)
    : preguntes(d, p, s, r1, r2) {
    resposta3 = r3;
}

preguntes::Text preguntes::getDecode(const Text& txt) { return StringUtil::DecryptUsernamePassword(txt); }

std::string preguntes::ToString() const {
    auto f = [](const Text& t) { return t.value_or(""); };
    return std::to_string(dificultat) + ";" + f(pregunta) + ";" + f(solucio) + ";" + f(resposta1) + ";" +
           f(resposta2) + ";" + f(resposta3);
}

void preguntes::shufleQuestion() {
    Logs::info("question : " + ToString());
    std::vector<std::string> answers;
    // Null answers are left out, which makes the finished line shorter by a field each.
    for (const Text* t : {&solucio, &resposta1, &resposta2, &resposta3})
        if (*t) answers.push_back(**t);
    StringUtil::shuffleList(answers);
    // A null solution is not in the list: its position reads -1. The store
    // never draws such a row.
    long k = -1;
    for (size_t i = 0; solucio && i < answers.size(); ++i) {
        // The solution is found again by its text; of two equal answers the first position counts.
        // For Rome, Paris, Oslo, Bern with the solution Paris, k is 1 and the line ends in
        // "Bern;1".
        if (answers[i] == *solucio) {
            k = static_cast<long>(i);
            break;
        }
    }
    Logs::info("Correct : " + solucio.value_or("") + " " + std::to_string(k));
    std::string line = std::to_string(dificultat) + ";" + pregunta.value_or("") + ";";
    for (const std::string& a : answers) line += a + ";";
    line += std::to_string(k);
    shufledQuestion = line;
}
