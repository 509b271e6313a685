// The translation table that ships: every tag the code or a scene looks up
// has a text in each of the ten languages, and every placeholder of the
// Spanish (first, fallback) text survives in the others.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The order matters: entry i names the language of texts[i] in every row, and the header test
// compares the file's columns with this list. Its size also fixes the width of a line: ten texts
// plus the tag, so 11 fields.
const std::vector<std::string> LANGUAGES = {"es", "en", "fr", "pt", "it", "de", "ca", "hu", "ru", "nl"};

// A file that cannot be opened gives an empty string, not an error. Binary mode leaves carriage
// returns in the text.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Empty fields are kept and the last field is pushed after the loop, so n separators give n + 1
// fields: "a\t\tb" gives "a", "" and "b". A row that ends in a tab with no text after it keeps its
// 11 fields and is reported as blank, not as malformed.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else if (c != '\r') {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

bool blank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// Only lines of the right width enter rows, so each vector there has ten entries and can be
// indexed by language.
struct Table {
    std::vector<std::string> header;
    std::map<std::string, std::vector<std::string>> rows;  // tag -> the ten texts
    std::vector<std::string> malformed;
};

Table loadTable() {
    Table t;
    std::istringstream in(readAll(fs::path(TRIVIA_SOURCE_DIR) / "resources" / "string.txt"));
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (first) {
            t.header = split(line, '\t');
            first = false;
            continue;
        }
        if (line.empty()) continue;
        auto fields = split(line, '\t');
        if (fields.size() != LANGUAGES.size() + 1) {
            t.malformed.push_back(line.substr(0, 60));
            continue;
        }
        // A tag that occurs twice keeps the texts of its last line.
        t.rows[fields[0]] = std::vector<std::string>(fields.begin() + 1, fields.end());
    }
    return t;
}

// Every literal tag handed to the translation table in the game's sources.
std::map<std::string, std::string> tagsUsedInSources() {
    // Each pattern has the tag as its only capture group, which the loop below reads as group 1. A
    // tag passed in a variable is not found.
    static const std::regex direct[] = {
        std::regex(R"re(getText(?:Up)?\(\s*"([^"]+)"\s*\))re"),
        std::regex(R"re(setTagName\(\s*"([^"]+)"\s*\))re"),
        std::regex(R"re(tagName\s*=\s*"([^"]+)")re"),
        std::regex(R"re(localized\([^;]*?,\s*"([^"]+)")re"),
        std::regex(R"re(Overlay::text\(\s*"([^"]+)")re"),
        std::regex(R"re(readTraduccion\(\s*"([^"]+)"\s*\))re"),
    };
    // A list takes two steps, because a repeated group would keep just its last match: tagsName =
    // {"select", "level"} first yields the text between the braces, then quoted picks out select
    // and level.
    static const std::regex lists(R"re(tagsName\s*=\s*\{([^}]*)\})re");
    static const std::regex quoted(R"re("([^"]+)")re");
    std::map<std::string, std::string> tags;  // tag -> a file using it
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(TRIVIA_SOURCE_DIR) / "src")) {
        auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        // The regex iterators point into this string, so it has to be a named variable that
        // outlives them.
        std::string text = readAll(entry.path());
        std::string where = fs::relative(entry.path(), TRIVIA_SOURCE_DIR).string();
        for (const auto& re : direct)
            for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it)
                tags.emplace((*it)[1].str(), where);
        for (std::sregex_iterator it(text.begin(), text.end(), lists), end; it != end; ++it) {
            std::string inner = (*it)[1].str();
            for (std::sregex_iterator q(inner.begin(), inner.end(), quoted); q != end; ++q)
                tags.emplace((*q)[1].str(), where);
        }
    }
    return tags;
}

// Returns a set, so order and repetition do not count: "{n} of {n}" gives one entry. Names in
// brackets match in lower-case letters only, so "[Level]" is not seen as a placeholder.
std::set<std::string> placeholders(const std::string& text) {
    static const std::regex re(R"re(\[[a-z]+\]|\{[a-z]+\}|#appname)re");
    std::set<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) out.insert(it->str());
    return out;
}

}  // namespace

TEST(StringTable, HeaderNamesTheTenLanguagesSpanishFirst) {
    Table t = loadTable();
    // Ends the test on a short header, since begin() + 1 below needs at least one field.
    ASSERT_EQ(t.header.size(), LANGUAGES.size() + 1);
    EXPECT_EQ(std::vector<std::string>(t.header.begin() + 1, t.header.end()), LANGUAGES);
    // front() is evaluated only when the check fails, and then the list has an entry.
    EXPECT_TRUE(t.malformed.empty()) << "a line without exactly ten texts: " << t.malformed.front();
}

TEST(StringTable, EveryTagTheCodeUsesHasATextInEveryLanguage) {
    Table t = loadTable();
    auto used = tagsUsedInSources();
    // If the patterns stopped matching, the loop would have nothing to check and the test would
    // pass.
    ASSERT_FALSE(used.empty()) << "the scan found no look-ups at all";
    ASSERT_TRUE(used.count("compartir_punts")) << "the scan misses a known look-up";
    for (const auto& [tag, file] : used) {
        auto row = t.rows.find(tag);
        if (row == t.rows.end()) {
            ADD_FAILURE() << "\"" << tag << "\" (used in " << file << ") is not in resources/string.txt";
            continue;
        }
        for (size_t i = 0; i < LANGUAGES.size(); ++i)
            EXPECT_FALSE(blank(row->second[i])) << "\"" << tag << "\" has no " << LANGUAGES[i] << " text";
    }
}

TEST(StringTable, EveryTextIsFilledAndKeepsThePlaceholdersOfTheFirstColumn) {
    Table t = loadTable();
    // Tags the game screens look up with placeholders (the end-of-game and
    // daily-gift texts) must carry them, or the numbers never show.
    const std::map<std::string, std::set<std::string>> required = {
        {"daily_coins", {"{n}"}},
        {"compartir_punts", {"#appname"}},
        {"nivel_x_completado", {"[level]"}},
        {"nivel_x_desbloqueado", {"[level]"}},
        {"x_acierto_x_nivel", {"[aciertos]", "[level]"}},
        {"x_aciertos_x_nivel", {"[aciertos]", "[level]"}},
        {"sigues_nivel", {"[level]"}},
        {"x_acierto", {"[aciertos]"}},
        {"x_aciertos", {"[aciertos]"}},
        {"msg_publicitat", {"#appname"}},
    };
    for (const auto& [tag, needed] : required) {
        // Must end the test on a missing tag: rows[tag] would otherwise insert an empty vector,
        // which has no element 0.
        ASSERT_TRUE(t.rows.count(tag)) << tag;
        for (const auto& p : needed) EXPECT_TRUE(placeholders(t.rows[tag][0]).count(p)) << tag << " lacks " << p;
    }
    for (const auto& [tag, texts] : t.rows) {
        // The check runs one way: a placeholder that only a translation has is not reported.
        std::set<std::string> first = placeholders(texts[0]);
        for (size_t i = 0; i < LANGUAGES.size(); ++i) {
            EXPECT_FALSE(blank(texts[i])) << "\"" << tag << "\" has no " << LANGUAGES[i] << " text";
            std::set<std::string> here = placeholders(texts[i]);
            for (const auto& p : first)
                EXPECT_TRUE(here.count(p)) << "\"" << tag << "\" in " << LANGUAGES[i] << " lacks " << p;
        }
    }
}
