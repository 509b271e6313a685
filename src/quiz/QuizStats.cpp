/*
 * Keeps named counts per language in a SQLite table and mirrors the whole table in memory. Reads
 * are answered from the mirror, which statsMemory fills on first use and again whenever the
 * generation of PlayerPrefs has moved on. Writes go through change, which updates the table first
 * and the mirror only after that succeeded. The recording methods turn one game event into a set
 * of such changes under the current language.
 */
#include "quiz/QuizStats.h"

#include <sqlite3.h>

#include "engine/PlayerPrefs.h"
#include "i18n/Idioma.h"

using engine::PlayerPrefs;

namespace {

// Both upserts below name (lang, name) as their conflict target, so they depend on this primary
// key.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS stats ("
    " lang TEXT NOT NULL, name TEXT NOT NULL, value INTEGER NOT NULL,"
    " PRIMARY KEY (lang, name)) WITHOUT ROWID";
// excluded.value is the value the insert offered: a stored 7 with 1 offered becomes 8, and a
// missing row starts at 1.
constexpr const char* ADD =
    "INSERT INTO stats (lang, name, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (lang, name) DO UPDATE SET value = value + excluded.value";
// Here max compares two values of one row: a best of 12 stays 12 when 9 is offered.
constexpr const char* RAISE =
    "INSERT INTO stats (lang, name, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (lang, name) DO UPDATE SET value = max(value, excluded.value)";
constexpr const char* SELECT_ALL = "SELECT lang, name, value FROM stats";

using Counts = std::map<std::string, std::map<std::string, int64_t>>;

struct Memory {
    // All ones marks counts that have not been read; dropMemory sets it again to force a new read.
    uint64_t generation = ~uint64_t(0);
    bool ready = false;
    Counts counts;
};

void bindText(sqlite3_stmt* s, int i, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so text need not outlive the call.
    sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

Memory& storedMemory() {
    static Memory m;
    return m;
}

// Compares without loading, so that asking whether the table is held does not itself read it.
const Memory* statsMemoryIfRead() {
    const Memory& m = storedMemory();
    return m.generation == PlayerPrefs::generation() ? &m : nullptr;
}

Memory& statsMemory() {
    Memory& m = storedMemory();
    if (m.generation != PlayerPrefs::generation()) {
        // Noted before the read, so a failed read is not repeated on each call. Until the
        // generation changes or the memory is dropped, ready stays false and change does nothing.
        m.generation = PlayerPrefs::generation();
        m.counts.clear();
        m.ready = PlayerPrefs::execute(SCHEMA) &&
                  PlayerPrefs::execute(SELECT_ALL, {}, [&](sqlite3_stmt* s) {
                      auto text = [s](int col) {
                          const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
                          // The byte count is asked for after the text, so it is the length of
                          // that UTF-8 form; a null column becomes an empty string.
                          return p ? std::string(p, size_t(sqlite3_column_bytes(s, col))) : std::string();
                      };
                      m.counts[text(0)][text(1)] = sqlite3_column_int64(s, 2);
                  });
    }
    return m;
}

// Adds to a count (or raises it to `value` with `sql` = RAISE); memory
// follows only what SQLite took.
void change(const char* sql, const std::string& lang, const std::string& name, int64_t value) {
    Memory& m = statsMemory();
    if (!m.ready) return;
    bool ok = PlayerPrefs::execute(sql, [&](sqlite3_stmt* s) {
        bindText(s, 1, lang);
        bindText(s, 2, name);
        sqlite3_bind_int64(s, 3, value);
    });
    // A refused write may have made the store read itself back: memory is
    // then read again on the next call.
    if (!ok) return;
    // A new name starts at 0 here, which matches the inserted row: 0 + value when adding, and
    // max(0, value) for the positive runs that are raised.
    int64_t& count = m.counts[lang][name];
    // This compares pointers, not text, so callers must pass the ADD constant itself.
    count = sql == ADD ? count + value : std::max(count, value);
}

}  // namespace

std::string QuizStats::gamesKey(int mode) { return "games_" + std::to_string(mode); }
std::string QuizStats::answeredKey(int d) { return d == 0 ? "answered" : "answered_d" + std::to_string(d); }
std::string QuizStats::rightKey(int d) { return d == 0 ? "right" : "right_d" + std::to_string(d); }
std::string QuizStats::answeredTopicKey(const std::string& tema) { return "answered_t_" + tema; }
std::string QuizStats::rightTopicKey(const std::string& tema) { return "right_t_" + tema; }
std::string QuizStats::jokerKey(Joker joker) { return joker == Joker::FiftyFifty ? "jokers_5050" : "jokers_new"; }

void QuizStats::recordAnswer(const Answer& a) {
    const std::string lang = Idioma::getIdioma();
    // Every count of the answer, or none: one transaction (nested in the
    // caller's when there is one).
    PlayerPrefs::Batch together;
    change(ADD, lang, answeredKey(0), 1);
    // Key 0 is the total already counted above, so a difficulty of 0 must stay out or the answer
    // would count twice. A right answer of difficulty 3 adds to answered, answered_d3, right and
    // right_d3.
    if (a.dificultat >= 1 && a.dificultat <= 5) change(ADD, lang, answeredKey(a.dificultat), 1);
    if (!a.tema.empty()) change(ADD, lang, answeredTopicKey(a.tema), 1);
    if (a.right) {
        change(ADD, lang, rightKey(0), 1);
        if (a.dificultat >= 1 && a.dificultat <= 5) change(ADD, lang, rightKey(a.dificultat), 1);
        if (!a.tema.empty()) change(ADD, lang, rightTopicKey(a.tema), 1);
    }
    if (a.gameEnds) change(ADD, lang, gamesKey(a.mode), 1);
    if (a.mode == 1 && a.run > 0) change(RAISE, lang, BEST_RUN, a.run);
}

void QuizStats::recordJoker(Joker joker) { change(ADD, Idioma::getIdioma(), jokerKey(joker), 1); }

int64_t QuizStats::get(const std::string& name, const std::string& lang) {
    const Counts& counts = statsMemory().counts;
    // Looked up with find, as indexing would add an empty entry for each unknown language asked
    // about.
    auto l = counts.find(lang.empty() ? Idioma::getIdioma() : lang);
    if (l == counts.end()) return 0;
    auto n = l->second.find(name);
    return n == l->second.end() ? 0 : n->second;
}

std::vector<std::string> QuizStats::languages() {
    std::vector<std::string> out;
    for (const auto& [lang, counts] : statsMemory().counts)
        if (!counts.empty()) out.push_back(lang);
    return out;
}

// Only the marker changes here; the next call to statsMemory finds the mismatch, clears the counts
// and reads the table again.
void QuizStats::dropMemory() { statsMemory().generation = ~uint64_t(0); }

void QuizStats::resetStatics() { statsMemory() = Memory{}; }

bool QuizStats::isRead() { return statsMemoryIfRead() != nullptr; }
