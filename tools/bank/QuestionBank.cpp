/*
 * Turns a tab-separated question file into checked questions, and those into an SQLite file inside
 * a zip. readFile hands the text to parseText, which keeps the good rows and records a problem for
 * each fault; the band and giveaway checks then add to the same bank. writeArchive has
 * writeDatabase build a temporary database and packs it. It does not look at the bank's problems,
 * which is left to its caller. Words are compared in a folded form, without case or accents, both
 * for giveaways and for the repeated subjects that report lists.
 */
#include "bank/QuestionBank.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "i18n/TextCase.h"
#include "platform/Crypto.h"
#include "platform/Utf8.h"
#include "quiz/PKCSKeyGenerator.h"
#include "quiz/StringUtil.h"

namespace fs = std::filesystem;

namespace bank {

namespace {

// Empty fields are kept, so there is always one field more than there are tabs: "a", TAB, TAB, "b"
// gives three, the middle one empty. The check of the column count relies on this.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return out;
        start = tab + 1;
    }
}

// The answer as players tell answers apart.
std::string comparable(const std::string& s) { return StringUtil::toUpper(StringUtil::trim(s)); }

// The question numbers that draw from each band, for the messages.
struct BandRange {
    // Both ends belong to the band.
    int low, high;
    const char* numbers;
};
// The bands overlap: a question of difficulty 2 serves numbers 2 to 6 and 11 and above. One
// question each of difficulty 1, 2 and 3 is enough to fill them all, since every wider band
// contains one of these.
constexpr BandRange BANDS[] = {
    {1, 1, "1"}, {1, 2, "2 and 3"}, {2, 2, "4"}, {2, 3, "5 and 6"},
    {3, 3, "7"}, {3, 4, "8 and 9"}, {3, 5, "10"}, {1, 5, "11 and above"},
};

// --- words -----------------------------------------------------------------

namespace utf8 = platform::utf8;

// Latin letters with their accents, and Cyrillic. 0xD7 and 0xF7 are the signs × and ÷, which lie
// among the accented letters. Digits do not count, so "1984" is no word.
bool isLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
           (c >= 0x400 && c <= 0x4FF);
}
// Joins the letters on its two sides into one word: "Saint-Exupéry",
// "O'Brien", the Catalan "col·lecció".
bool isJoiner(char32_t c) { return c == '-' || c == '\'' || c == 0x2019 || c == 0xB7; }

// The offsets let a word be compared with the quoted spans and the gaps of the text it came from;
// end is one past its last byte.
struct Word {
    std::string text;
    size_t begin = 0, end = 0;  // byte offsets in the text
};

// Walks the text by code points and gathers letters. A joiner is taken in only when a letter
// follows it: "O'Brien" is one word, but the apostrophe in "players' club" ends the word.
std::vector<Word> wordsOf(const std::string& text) {
    std::vector<Word> words;
    size_t i = 0;
    // A byte that starts no valid sequence counts as one character that is no letter. The step is
    // therefore at least 1 and the scan cannot stand still.
    auto at = [&](size_t pos, char32_t* c) {
        size_t n = utf8::sequenceAt(text, pos, c);
        if (n == 0) *c = 0;
        return n == 0 ? size_t{1} : n;
    };
    while (i < text.size()) {
        char32_t c = 0;
        size_t n = at(i, &c);
        if (!isLetter(c)) {
            i += n;
            continue;
        }
        Word w;
        w.begin = i;
        size_t j = i + n;
        while (j < text.size()) {
            char32_t d = 0;
            size_t m = at(j, &d);
            if (isLetter(d)) {
                j += m;
                continue;
            }
            char32_t after = 0;
            // The comma first reads the character behind the joiner into after, then tests it.
            // Only the joiner is stepped over here; the next round takes the letter.
            if (isJoiner(d) && j + m < text.size() && (at(j + m, &after), isLetter(after))) {
                j += m;
                continue;
            }
            break;
        }
        w.end = j;
        w.text = text.substr(i, j - i);
        words.push_back(std::move(w));
        i = j;
    }
    return words;
}

// Counts letters, not bytes or joiners: "O'Brien" has 6, and "été" has 3 in its five bytes.
size_t letterCount(const std::string& word) {
    size_t count = 0;
    for (size_t i = 0; i < word.size();) {
        char32_t c = 0;
        size_t n = utf8::sequenceAt(word, i, &c);
        if (n == 0) n = 1;
        if (isLetter(c)) ++count;
        i += n;
    }
    return count;
}

// The first `letters` letters of a folded word.
std::string prefixOf(const std::string& folded, size_t letters) {
    // Steps by whole characters, so a two-byte Cyrillic letter is never cut in half. A hyphen left
    // in the word counts as one step, and a shorter word comes back whole.
    size_t i = 0;
    for (size_t seen = 0; i < folded.size() && seen < letters; ++seen) {
        size_t n = utf8::sequenceAt(folded, i);
        i += n == 0 ? 1 : n;
    }
    return folded.substr(0, i);
}

// The stems of the long words of a text: the first GIVEAWAY_LETTERS letters
// of each, folded, with the word they came from.
std::map<std::string, std::string> longStems(const std::string& text) {
    std::map<std::string, std::string> stems;
    for (const Word& w : wordsOf(text)) {
        std::string folded = foldWord(w.text);
        // The length is taken after folding, which can add letters: "œuvre" has 5, but 6 as
        // "oeuvre".
        if (letterCount(folded) < GIVEAWAY_LETTERS) continue;
        // emplace keeps the first word met for a stem; later words with the same stem are dropped.
        stems.emplace(prefixOf(folded, GIVEAWAY_LETTERS), w.text);
    }
    return stems;
}

// The byte ranges inside quotation marks: «...», “...”, „...“ and "...".
std::vector<std::pair<size_t, size_t>> quotedSpans(const std::string& text) {
    // Each pair of marks is searched for over the whole text in turn, so the spans come out
    // grouped by kind of mark, not by position.
    static const std::pair<const char*, const char*> MARKS[] = {
        {"\xC2\xAB", "\xC2\xBB"}, {"\xE2\x80\x9C", "\xE2\x80\x9D"}, {"\xE2\x80\x9E", "\xE2\x80\x9C"}, {"\"", "\""}};
    std::vector<std::pair<size_t, size_t>> spans;
    for (auto [open, close] : MARKS) {
        size_t from = 0;
        while (true) {
            size_t a = text.find(open, from);
            if (a == std::string::npos) break;
            size_t inner = a + std::strlen(open);
            size_t b = text.find(close, inner);
            // An opening mark without its partner ends the search for this pair.
            if (b == std::string::npos) break;
            spans.emplace_back(inner, b);
            // Goes on behind the closing mark; with plain quotes, where both marks are the same, a
            // closing one would otherwise open the next span.
            from = b + std::strlen(close);
        }
    }
    return spans;
}

// Upper case here means that the lower-case form differs, so a word that starts with a digit is
// not upper.
bool startsUpper(const std::string& word) {
    char32_t c = 0;
    if (utf8::sequenceAt(word, 0, &c) == 0) return false;
    return textcase::lowerOf(c) != c;
}

}  // namespace

// Gives the form in which words are compared, not one to show: "Exupéry" becomes "exupery".
// Lower-casing comes first because the cases below name lower-case accented letters only.
std::string foldWord(const std::string& word) {
    std::string lower = textcase::toLower(word);
    std::string out;
    out.reserve(lower.size());
    for (size_t i = 0; i < lower.size();) {
        char32_t c = 0;
        size_t n = utf8::sequenceAt(lower, i, &c);
        // A byte that is not valid UTF-8 is copied as it stands.
        if (n == 0) {
            out += lower[i++];
            continue;
        }
        i += n;
        // Stays null for a character that needs no change, which is then appended as it is.
        const char* plain = nullptr;
        if (c >= 0xE0 && c <= 0xE5) plain = "a";
        else if (c == 0xE6) plain = "ae";
        else if (c == 0xE7) plain = "c";
        else if (c >= 0xE8 && c <= 0xEB) plain = "e";
        else if (c >= 0xEC && c <= 0xEF) plain = "i";
        else if (c == 0xF0) plain = "d";
        else if (c == 0xF1) plain = "n";
        else if ((c >= 0xF2 && c <= 0xF6) || c == 0xF8) plain = "o";
        else if (c >= 0xF9 && c <= 0xFC) plain = "u";
        else if (c == 0xFD || c == 0xFF) plain = "y";
        else if (c == 0xDF) plain = "ss";
        else if (c == 0x153) plain = "oe";
        else if (c == 0xB7 || c == '\'' || c == 0x2019) plain = "";
        else if (c >= 0x100 && c <= 0x17F) {
            // Latin Extended-A: each letter with its accents, in code point order.
            static const char BASE[] = "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiijjjjkkklllllllllln"
                                       "nnnnnnnnoooooooorrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
            // k is the letter's place in the table, and the -1 leaves out the zero that closes the
            // string. The table gives one letter for each code point, so a letter that becomes
            // two, such as 0x153, needs its own case above this branch.
            size_t k = c - 0x100;
            if (k < sizeof BASE - 1) {
                out += BASE[k];
                continue;
            }
        } else if (c == 0x451) plain = "\xD0\xB5";  // ё -> е
        else if (c == 0x439) plain = "\xD0\xB8";    // й -> и
        if (plain) out += plain;
        else utf8::append(c, out);
    }
    return out;
}

// Looks for a long word of the question that also occurs in exactly one of its four answers. Words
// are matched by their folded stems, so another ending or accent still counts. It works on
// accepted questions only and may add to both problems and warnings.
void checkGiveaways(Bank& bank) {
    for (const Question& q : bank.questions) {
        auto inQuestion = longStems(q.pregunta);
        const std::string* answers[] = {&q.solucio, &q.resposta1, &q.resposta2, &q.resposta3};
        const char* columns[] = {"solucio", "resposta1", "resposta2", "resposta3"};
        // matched is the column of the answer that was hit, and count is the number of answers
        // hit, not of words.
        int matched = -1, count = 0;
        std::string word, answerWord;
        for (int a = 0; a < 4; ++a) {
            for (auto& [stem, original] : longStems(*answers[a])) {
                auto hit = inQuestion.find(stem);
                if (hit == inQuestion.end()) continue;
                if (matched != a) {
                    matched = a;
                    ++count;
                    word = hit->second;
                    answerWord = original;
                }
                // One shared stem is enough for an answer. Stems come in the map's sorted order,
                // so the word reported need not be the first in the text.
                break;
            }
        }
        // A stem shared with two or more answers does not single one out, so it is not reported.
        if (count != 1) continue;
        // Two words with one stem can differ in ending, case or accents; the answer's form is then
        // added in brackets.
        std::string said = word == answerWord ? "\"" + word + "\"" : "\"" + word + "\" (\"" + answerWord + "\")";
        std::string where = std::string(columns[matched]) + " \"" + *answers[matched] + "\"";
        // Pointing at the solution hands the point over; pointing at a wrong
        // answer is a lure, for a writer to weigh.
        if (matched == 0)
            bank.problems.push_back({bank.source, q.line,
                                     "the question gives its answer away: it says " + said +
                                         ", a word of the " + where + " and of no other answer"});
        else
            bank.warnings.push_back({bank.source, q.line,
                                     "the question says " + said + ", a word of the " + where +
                                         " and of no other answer, which lures players to it"});
    }
}

// Lists the names that at least atLeast different lines mention, most mentioned first. Names are
// gathered under their folded form, those covered by a longer name are dropped, and the rest is
// sorted.
std::vector<Subject> repeatedSubjects(const Bank& bank, size_t atLeast) {
    struct Seen {
        // The spelling met first, used for display; the map's key is the folded one.
        std::string name;
        // A set, so a question that names its subject twice counts once.
        std::set<int> lines;
    };
    std::map<std::string, Seen> byKey;
    auto add = [&](const std::string& name, int line) {
        // Drops lone initials and quoted numbers.
        if (letterCount(name) < 2) return;
        Seen& seen = byKey[foldWord(name)];
        if (seen.name.empty()) seen.name = name;
        seen.lines.insert(line);
    };
    // Runs of capitalised words; a short lower-case word between two of
    // them ("Miguel de Cervantes", "Tower of London") stays in the run.
    auto names = [&](const std::string& text, bool skipFirst, int line) {
        // A quoted title is a name whatever its case («El principito»).
        auto quoted = quotedSpans(text);
        for (auto [begin, end] : quoted) add(StringUtil::trim(text.substr(begin, end - begin)), line);
        auto inQuotes = [&](const Word& w) {
            return std::any_of(quoted.begin(), quoted.end(), [&](auto span) {
                return w.begin >= span.first && w.end <= span.second;
            });
        };
        auto words = wordsOf(text);
        // Done before the runs are built, so the words of a title do not form names of their own.
        // The quotation marks remain in the gap, which keeps a run from reaching across it.
        words.erase(std::remove_if(words.begin(), words.end(), inQuotes), words.end());
        // Anything but spaces between two words ends a run: "Paris, London" is two names.
        auto onlySpaces = [&](size_t from, size_t to) {
            return std::all_of(text.begin() + from, text.begin() + to, [](char c) { return c == ' '; });
        };
        // A word that opens a sentence is capitalised whatever it is; so is
        // the article that opens a solution ("El Greco", "The Beatles").
        auto opensSentence = [&](size_t w) {
            // The first word of a question never starts a name. In a solution it is passed over
            // only when it has at most three letters and more words follow: "The Beatles" starts
            // at "Beatles", while "Ana" alone is kept.
            if (w == 0) return skipFirst || (words.size() > 1 && letterCount(words[0].text) <= 3);
            // Walks back byte by byte over the gap before the word, looking for a mark that ends
            // or opens a sentence.
            for (size_t k = words[w].begin; k > words[w - 1].end; --k) {
                char c = text[k - 1];
                if (c == '.' || c == '?' || c == '!' || c == ':') return true;
                // The second bytes of ¿ and ¡ in UTF-8. compare() is used because a plain char may
                // be signed and would then not equal 0xBF.
                if (text.compare(k - 1, 1, "\xBF") == 0 || text.compare(k - 1, 1, "\xA1") == 0) return true;
            }
            return false;
        };
        for (size_t w = 0; w < words.size();) {
            // Only the start of a run is tested this way. In "Who painted Guernica?" the word
            // "Who" is passed over and "Guernica" starts a run.
            if (!startsUpper(words[w].text) || opensSentence(w)) {
                ++w;
                continue;
            }
            // last is the final word of the run so far and next the one being tried; the run is
            // cut from the text in one piece, spaces included.
            size_t last = w, next = w + 1;
            while (next < words.size() && onlySpaces(words[next - 1].end, words[next].begin)) {
                if (startsUpper(words[next].text)) {
                    last = next++;
                    continue;
                }
                // A short word is taken only together with the capitalised word behind it, hence
                // the step of 2. In "Miguel de Cervantes" last goes from 0 to 2. Two short words
                // in a row are not bridged: "Puerto de la Cruz" gives "Puerto" and "Cruz".
                bool connector = letterCount(words[next].text) <= 3 && next + 1 < words.size() &&
                                 onlySpaces(words[next].end, words[next + 1].begin) &&
                                 startsUpper(words[next + 1].text);
                if (!connector) break;
                last = next + 1;
                next += 2;
            }
            add(text.substr(words[w].begin, words[last].end - words[w].begin), line);
            // "Miguel de Cervantes" is also "Cervantes".
            if (last != w) add(words[last].text, line);
            w = last + 1;
        }
    };
    for (const Question& q : bank.questions) {
        names(q.pregunta, true, q.line);
        // A solution that opens with a small letter, a digit or a quotation mark is not searched
        // for names.
        if (startsUpper(q.solucio)) names(q.solucio, false, q.line);
    }
    std::vector<Subject> out;
    for (auto& [key, seen] : byKey) {
        if (seen.lines.size() < atLeast) continue;
        out.push_back({seen.name, std::vector<int>(seen.lines.begin(), seen.lines.end())});
    }
    // A run and its last word named by the very same questions: the run says more.
    std::vector<Subject> kept;
    for (const Subject& s : out) {
        // Compared with the full list, so order does not matter. "Cervantes" goes when "Miguel de
        // Cervantes" has the same lines, but stays when one more line names it alone. Asking for a
        // longer name keeps a subject from hiding itself.
        bool shadowed = std::any_of(out.begin(), out.end(), [&](const Subject& o) {
            return o.lines == s.lines && o.name.size() > s.name.size() &&
                   foldWord(o.name).find(foldWord(s.name)) != std::string::npos;
        });
        if (!shadowed) kept.push_back(s);
    }
    // Stable, so subjects with equal counts keep the order of their folded names, which came from
    // the map.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Subject& a, const Subject& b) { return a.lines.size() > b.lines.size(); });
    return kept;
}

std::string Problem::text() const { return file + ":" + std::to_string(line) + ": " + reason; }

// "data/en.tsv" gives "EN", which later also names the archive.
std::string languageOf(const std::string& path) {
    std::string stem = fs::path(path).stem().string();
    return StringUtil::toUpper(stem);
}

// Collects the faults of all rows instead of stopping at the first. Only an empty file or a wrong
// header ends the reading early, because the columns are then unknown. A row becomes a question
// only if it passes every check; a bad language code is reported but does not stop the rows from
// being read.
Bank parseText(const std::string& text, const std::string& source, const std::string& language) {
    Bank bank;
    bank.source = source;
    bank.language = language;
    auto problem = [&](int line, std::string reason) { bank.problems.push_back({source, line, std::move(reason)}); };

    bool plainCode = !language.empty() && std::all_of(language.begin(), language.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c));
    });
    if (!plainCode) problem(0, "the file name must be a language code of letters (\"en.tsv\")");

    std::vector<std::string> lines;
    {
        size_t start = 0;
        // The limit is inclusive, so a text that ends in a line break, or an empty one, yields a
        // last empty line, which is then taken off below.
        while (start <= text.size()) {
            size_t nl = text.find('\n', start);
            std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            // Accepts lines that end in CR LF; a CR elsewhere in a line is refused further down.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
        // The line break that ends the file opens no line.
        if (!lines.empty() && lines.back().empty()) lines.pop_back();
    }
    if (lines.empty()) {
        problem(0, "the file is empty; it needs the header line");
        return bank;
    }
    std::string header = lines[0];
    // A UTF-8 byte order mark would otherwise stick to the first column's name and fail the
    // header.
    if (header.rfind("\xEF\xBB\xBF", 0) == 0) header.erase(0, 3);
    auto names = splitTabs(header);
    bool headerOk = names.size() == COLUMN_COUNT;
    for (size_t i = 0; headerOk && i < COLUMN_COUNT; ++i) headerOk = StringUtil::trim(names[i]) == COLUMNS[i];
    if (!headerOk) {
        problem(1, "the header must be the seven columns dificultat, tema, pregunta, solucio, resposta1, resposta2, "
                   "resposta3, separated by TAB");
        return bank;
    }

    for (size_t i = 1; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i + 1);
        const std::string& line = lines[i];
        if (StringUtil::trim(line).empty()) continue;
        if (!platform::crypto::isValidUtf8(line)) {
            problem(lineNo, "the line is not valid UTF-8");
            continue;
        }
        if (line.find('\r') != std::string::npos) {
            problem(lineNo, "a text holds a line break (CR)");
            continue;
        }
        auto f = splitTabs(line);
        if (f.size() != COLUMN_COUNT) {
            problem(lineNo, "expected 7 fields separated by TAB, found " + std::to_string(f.size()) +
                                " (a TAB or a line break inside a text, or a missing field)");
            continue;
        }
        // Trimmed before the checks, so a field of blanks counts as missing.
        for (auto& field : f) field = StringUtil::trim(field);
        bool rowOk = true;
        // Starts at 1 because the difficulty has its own check. The checks only clear rowOk and go
        // on, so one pass reports several faults of a row.
        for (size_t c = 1; c < COLUMN_COUNT; ++c) {
            if (f[c].find(';') != std::string::npos) {
                // The question line separates its fields with ";" and knows no escape.
                problem(lineNo, std::string("the ") + COLUMNS[c] + " holds a \";\", which would split the question line");
                rowOk = false;
            }
        }
        Question q;
        q.line = lineNo;
        const std::string& d = f[0];
        // Only the single characters 1 to 5 pass; "03", "2.0" and "6" are refused.
        if (d.size() != 1 || d[0] < '1' || d[0] > '5') {
            problem(lineNo, "the difficulty must be a whole number from 1 to 5, not \"" + d + "\"");
            rowOk = false;
        } else {
            q.dificultat = d[0] - '0';
        }
        if (f[1].empty()) {
            problem(lineNo, "the topic (tema) is empty");
            rowOk = false;
        }
        if (f[2].empty()) {
            problem(lineNo, "the question (pregunta) is empty");
            rowOk = false;
        }
        for (size_t c = 3; c < COLUMN_COUNT; ++c) {
            if (f[c].empty()) {
                problem(lineNo, std::string("the answer ") + COLUMNS[c] + " is missing");
                rowOk = false;
            }
        }
        // Answers are compared only in a row that is sound so far; two missing ones would
        // otherwise be reported as equal too. Case is ignored, so "Paris" and "PARIS" clash. The
        // search ends after the first answer that has a double.
        for (size_t a = 3; rowOk && a < COLUMN_COUNT; ++a) {
            for (size_t b = a + 1; b < COLUMN_COUNT; ++b) {
                if (comparable(f[a]) == comparable(f[b])) {
                    problem(lineNo, std::string("the answers ") + COLUMNS[a] + " and " + COLUMNS[b] +
                                        " are the same (\"" + f[a] + "\")");
                    rowOk = false;
                }
            }
        }
        if (!rowOk) continue;
        q.tema = f[1];
        q.pregunta = f[2];
        q.solucio = f[3];
        q.resposta1 = f[4];
        q.resposta2 = f[5];
        q.resposta3 = f[6];
        bank.questions.push_back(std::move(q));
    }
    return bank;
}

// Adds one problem for each band without a question. A bank with only difficulties 1 and 2 gets
// three: 3, 3 to 4, and 3 to 5.
void checkBands(Bank& bank) {
    for (const BandRange& band : BANDS) {
        bool any = std::any_of(bank.questions.begin(), bank.questions.end(), [&](const Question& q) {
            return q.dificultat >= band.low && q.dificultat <= band.high;
        });
        if (!any)
            bank.problems.push_back({bank.source, 0,
                                     "no question of difficulty " + std::to_string(band.low) +
                                         (band.low == band.high ? "" : " to " + std::to_string(band.high)) +
                                         ", which question numbers " + band.numbers + " draw from"});
    }
}

// A file that cannot be opened comes back as a bank with one problem and no questions, so callers
// handle it like any other bad file.
Bank readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Bank b;
        b.source = path;
        b.language = languageOf(path);
        b.problems.push_back({path, 0, "the file cannot be read"});
        return b;
    }
    std::ostringstream text;
    text << in.rdbuf();
    Bank b = parseText(text.str(), path, languageOf(path));
    // Bands are judged only when no row was refused, since a refused row may be the very one that
    // fills a band. The giveaway check comes after, because the problems it adds would switch this
    // one off.
    if (b.problems.empty()) checkBands(b);
    checkGiveaways(b);
    return b;
}

// Returns the error message, or an empty text when all went well. Once the database is open, a
// failure also removes the file, so no half-written one is left at path.
std::string writeDatabase(const std::vector<Question>& questions, const platform::Settings::Cipher& cipher,
                          const std::string& path) {
    std::error_code ec;
    // SQLite would open an existing file, and its table would make CREATE TABLE fail.
    fs::remove(path, ec);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        // SQLite hands out a handle even when opening fails, unless memory ran out. The message
        // has to be read before the handle is closed.
        std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return "cannot create " + path + ": " + why;
    }
    std::string error;
    // Does nothing once an error is set, so the calls can follow each other unchecked and the
    // first message survives. SQLite allocates msg, and sqlite3_free accepts null.
    auto exec = [&](const char* sql) {
        char* msg = nullptr;
        if (error.empty() && sqlite3_exec(db, sql, nullptr, nullptr, &msg) != SQLITE_OK)
            error = std::string("cannot write ") + path + ": " + (msg ? msg : "?");
        sqlite3_free(msg);
    };
    // No journal and no waiting for the disk: a broken run costs nothing, since the file is built
    // anew each time.
    exec("PRAGMA journal_mode=OFF");
    exec("PRAGMA synchronous=OFF");
    // The rows are kept in order of difficulty (the table is clustered on it),
    // so a draw reads the pages of its band and nothing else.
    // linia: the line of the source file, for anyone tracing a reported question.
    exec("CREATE TABLE preguntes ("
         " id INTEGER NOT NULL,"
         " dificultat INTEGER NOT NULL,"
         " tema TEXT NOT NULL,"
         " pregunta TEXT NOT NULL,"
         " solucio TEXT NOT NULL,"
         " resposta1 TEXT NOT NULL,"
         " resposta2 TEXT NOT NULL,"
         " resposta3 TEXT NOT NULL,"
         " linia INTEGER NOT NULL,"
         " PRIMARY KEY (dificultat, id)) WITHOUT ROWID");
    // One transaction around all rows; without it each INSERT would be committed on its own.
    exec("BEGIN");
    sqlite3_stmt* insert = nullptr;
    // If this fails or is passed over, insert stays null. The loop then ends at once because error
    // is set, and finalizing null does nothing.
    if (error.empty() &&
        sqlite3_prepare_v2(db,
                           "INSERT INTO preguntes (id, dificultat, tema, pregunta, solucio, resposta1, "
                           "resposta2, resposta3, linia) VALUES (?9, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                           -1, &insert, nullptr) != SQLITE_OK)
        error = "cannot write " + path + ": " + sqlite3_errmsg(db);
    // The builder derives the key once; the game derives it afresh per text.
    platform::Bytes salt(cipher.salt.begin(), cipher.salt.end());
    PKCSKeyGenerator keys(cipher.password, salt, StringUtil::ITERATIONS_MD5, StringUtil::SEGMENTS);
    DesTransform enc = keys.Encryptor();
    DesTransform dec = keys.Decryptor();
    auto encipher = [&](const std::string& plain) {
        platform::Bytes bytes(plain.begin(), plain.end());
        std::string stored = platform::crypto::base64Encode(enc.TransformFinalBlock(bytes).value());
        // Every stored text is read back as the game will read it.
        auto back = platform::crypto::base64Decode(stored);
        auto again = back ? dec.TransformFinalBlock(back.value()) : platform::Result<platform::Bytes>::failure("");
        if (!again || std::string(again.value().begin(), again.value().end()) != plain)
            error = "internal error: a stored text does not read back";
        return stored;
    };
    sqlite3_int64 id = 0;
    for (const Question& q : questions) {
        // encipher also reports through error. The row in hand is still inserted, but the loop
        // ends here and the whole file is removed below.
        if (!error.empty()) break;
        std::string p = encipher(q.pregunta), s = encipher(q.solucio);
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        sqlite3_reset(insert);
        sqlite3_bind_int(insert, 1, q.dificultat);
        sqlite3_bind_text(insert, 2, q.tema.c_str(), -1, SQLITE_TRANSIENT);
        // Only the question and its solution go in enciphered; the topic and the other three
        // answers are stored as they are.
        sqlite3_bind_text(insert, 3, p.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, s.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, q.resposta1.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 6, q.resposta2.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 7, q.resposta3.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 8, q.line);
        // Ids run from 1 in the order of the source file, whatever the difficulty. ?9 is bound
        // last but fills the first column of the INSERT.
        sqlite3_bind_int64(insert, 9, ++id);
        if (sqlite3_step(insert) != SQLITE_DONE) error = "cannot write " + path + ": " + sqlite3_errmsg(db);
    }
    // Comes before the close, which fails while a statement is still open.
    sqlite3_finalize(insert);
    exec("COMMIT");
    // Has to follow COMMIT, as VACUUM cannot run inside a transaction.
    exec("VACUUM");
    sqlite3_close(db);
    if (!error.empty()) fs::remove(path, ec);
    return error;
}

// Builds the database under a temporary name in outDir, packs it as the archive's one entry, and
// removes it whether or not the commit succeeds. For "EN" the result is EN.zip holding EN.rar.
platform::ZipResult writeArchive(const Bank& bank, const platform::Settings::Cipher& cipher,
                                 const std::string& outDir) {
    platform::ZipResult result;
    std::error_code ec;
    // The error code is not looked at: a folder that could not be made shows up as a database that
    // cannot be created.
    fs::create_directories(outDir, ec);
    const std::string dbName = bank.language + ".rar";
    // The process id keeps two runs into the same folder from using one temporary file.
    const std::string temp = (fs::path(outDir) / ("." + dbName + "." + std::to_string(getpid()) + ".tmp")).string();
    std::string why = writeDatabase(bank.questions, cipher, temp);
    if (!why.empty()) {
        result.error = why;
        return result;
    }
    platform::ZipWriter zip((fs::path(outDir) / (bank.language + ".zip")).string());
    zip.addFile(dbName, temp);
    result = zip.commit();
    fs::remove(temp, ec);
    return result;
}

// Describes each bank by difficulty, by topic and by repeated subject; it changes nothing in the
// banks.
std::string report(const std::vector<Bank>& banks) {
    std::ostringstream out;
    for (const Bank& b : banks) {
        out << b.language << " (" << b.source << "): " << b.questions.size() << " questions";
        if (!b.problems.empty()) out << ", " << b.problems.size() << " refused line(s)";
        out << "\n  by difficulty:";
        std::map<int, int> byDifficulty;
        std::map<std::string, std::map<int, int>> byTopic;
        for (const Question& q : b.questions) {
            ++byDifficulty[q.dificultat];
            ++byTopic[q.tema][q.dificultat];
        }
        // Indexing a map gives 0 for a difficulty that has no questions, so all five figures are
        // printed.
        for (int d = 1; d <= 5; ++d) out << "  " << d << ": " << byDifficulty[d];
        out << "\n  by topic (total; difficulty 1 2 3 4 5):\n";
        for (auto& [topic, counts] : byTopic) {
            int total = 0;
            for (auto& [d, n] : counts) total += n;
            out << "    " << topic << ": " << total << ";";
            for (int d = 1; d <= 5; ++d) out << " " << counts[d];
            out << "\n";
        }
        auto subjects = repeatedSubjects(b);
        // The subjects are the last section of a bank, so nothing else is skipped.
        if (subjects.empty()) continue;
        out << "  subjects named in 3 or more questions (name: questions; lines):\n";
        for (const Subject& s : subjects) {
            out << "    " << s.name << ": " << s.lines.size() << ";";
            for (int line : s.lines) out << " " << line;
            out << "\n";
        }
    }
    return out.str();
}

}  // namespace bank
