#pragma once
// One multiple-choice question as drawn from the question database. It
// deciphers the question and the correct answer on construction; the wrong
// answers are stored in plain text. shufleQuestion() makes the question line
// that the game screen splits again:
//   dificultat;pregunta;answer;answer;answer;answer;correctPosition

#include <cstdint>
#include <optional>
#include <string>

class preguntes {
public:
    using Text = std::optional<std::string>;  // nullopt is a null text

    // Each constructor trims and deciphers p and s; absent answers are null.
    // Throws platform::CryptoError when a text does not decode.
    preguntes(int d, const Text& p, const Text& s);
    preguntes(int d, const Text& p, const Text& s, const Text& r1);
    preguntes(int d, const Text& p, const Text& s, const Text& r1, const Text& r2);
    preguntes(int d, const Text& p, const Text& s, const Text& r1, const Text& r2, const Text& r3);

    Text tema;
    int32_t dificultat = 0;
    Text pregunta;
    Text solucio;
    Text resposta1;
    Text resposta2;
    Text resposta3;
    int32_t tematrivial = 0;
    int32_t mida = 0;
    Text shufledQuestion;

    static Text getDecode(const Text& txt);
    // "{dificultat};{pregunta};{solucio};{r1};{r2};{r3}", a null as an empty field.
    std::string ToString() const;
    // Shuffles the answers and fills shufledQuestion.
    void shufleQuestion();
};
