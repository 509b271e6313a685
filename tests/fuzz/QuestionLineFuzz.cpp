// A question bank's lines as the builder reads them (TSV), and a drawn row's
// texts as the game reads them: decoded, shuffled and joined into the
// question line. Neither may crash, and a sound line keeps its seven fields.

#include <cstdlib>

#include "FuzzSupport.h"
#include "bank/QuestionBank.h"
#include "platform/Crypto.h"
#include "quiz/preguntes.h"

namespace {
// The row's texts: the input cut at TABs.
std::vector<preguntes::Text> rowOf(const std::string& text) {
    std::vector<preguntes::Text> fields;
    size_t start = 0;
    while (fields.size() < 5) {
        size_t tab = text.find('\t', start);
        fields.emplace_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    while (fields.size() < 5) fields.emplace_back(std::nullopt);
    return fields;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::text(data, size);
    bank::Bank b = bank::parseText(text, "fuzz.tsv", "EN");
    if (b.ok()) bank::checkBands(b);

    auto row = rowOf(text);
    try {
        preguntes q(static_cast<int>(size % 7), row[0], row[1], row[2], row[3], row[4]);
        q.shufleQuestion();
        if (!q.shufledQuestion) std::abort();
    } catch (const platform::CryptoError&) {
        // A text that does not decode is refused; that is the expected way.
    }
    return 0;
}
