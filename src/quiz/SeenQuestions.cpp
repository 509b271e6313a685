#include "quiz/SeenQuestions.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <map>
#include <unordered_set>
#include <vector>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "i18n/Idioma.h"
#include "quiz/DataBaseAccess.h"
#include "quiz/PKCSKeyGenerator.h"
#include "quiz/StringUtil.h"

using engine::PlayerPrefs;

namespace {

using Id = SeenQuestions::Id;
using IdSet = std::unordered_set<Id>;

constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS seen_questions ("
    " lang TEXT NOT NULL, band INTEGER NOT NULL, question INTEGER NOT NULL,"
    " PRIMARY KEY (lang, band, question)) WITHOUT ROWID";
constexpr const char* SELECT_BAND = "SELECT question FROM seen_questions WHERE lang = ?1 AND band = ?2";
constexpr const char* INSERT = "INSERT OR IGNORE INTO seen_questions (lang, band, question) VALUES (?1, ?2, ?3)";
constexpr const char* CLEAR_BAND = "DELETE FROM seen_questions WHERE lang = ?1 AND band = ?2";

void bindText(sqlite3_stmt* s, int i, const std::string& text) {
    sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// One drawable row of the installed bank, and the id of its question.
struct IndexedRow {
    int dificultat;
    int64_t key;
    Id id;
};

// The installed bank's drawable rows. Made once per bank file (the first
// time a drawn question was seen already): every question text is
// deciphered once, with the key derived once.
struct BankIndex {
    std::string path;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};
    std::vector<IndexedRow> rows;  // in order of difficulty
    // rows[first[d]] to rows[first[d + 1] - 1] are those of difficulty d (1 to 5).
    std::array<size_t, 7> first{};

    bool describes(const std::string& p, const struct stat& st) const {
        return path == p && inode == st.st_ino && size == st.st_size && modified.tv_sec == st.st_mtim.tv_sec &&
               modified.tv_nsec == st.st_mtim.tv_nsec;
    }
};

struct Memory {
    uint64_t generation = ~uint64_t(0);
    bool tableReady = false;
    // Per language, per band: the ids shown.
    std::map<std::string, std::array<std::optional<IdSet>, DataBaseAccess::BAND_COUNT>> shown;
    IdSet game;  // the questions of the game being played
    std::optional<BankIndex> bank;
    uint64_t questionsShown = 0;
};

Memory& seenMemory() {
    static Memory m;
    // The store opened anew or was read back: what is kept here may be stale.
    if (m.generation != PlayerPrefs::generation()) {
        m.generation = PlayerPrefs::generation();
        m.shown.clear();
        m.tableReady = PlayerPrefs::execute(SCHEMA);
    }
    return m;
}

IdSet& shownIn(const std::string& lang, int band) {
    Memory& m = seenMemory();
    std::optional<IdSet>& set = m.shown[lang][static_cast<size_t>(band)];
    if (!set) {
        set.emplace();
        PlayerPrefs::execute(
            SELECT_BAND,
            [&](sqlite3_stmt* s) {
                bindText(s, 1, lang);
                sqlite3_bind_int(s, 2, band);
            },
            [&](sqlite3_stmt* s) { set->insert(sqlite3_column_int64(s, 0)); });
    }
    return *set;
}

std::optional<Id> decodedId(const DesTransform& decryptor, const char* text, int size) {
    std::string stored = StringUtil::trim(std::string(text, static_cast<size_t>(size)));
    auto bytes = platform::crypto::base64Decode(stored);
    if (!bytes) return std::nullopt;
    auto plain = decryptor.TransformFinalBlock(bytes.value());
    if (!plain) return std::nullopt;
    return SeenQuestions::idOf(std::string(plain.value().begin(), plain.value().end()));
}

const BankIndex* bankIndex(sqlite3* db, const std::string& path) {
    Memory& m = seenMemory();
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return nullptr;
    if (m.bank && m.bank->describes(path, st)) return &*m.bank;
    m.bank.reset();
    sqlite3_stmt* raw = nullptr;
    // The draw's own condition on the topic: rows it never draws stay out.
    if (sqlite3_prepare_v2(db, "SELECT dificultat, id, pregunta FROM preguntes WHERE tema != ''", -1, &raw,
                           nullptr) != SQLITE_OK) {
        engine::PlatformLog::error(std::string("fresh questions off for ") + path +
                                   ": the bank has no question ids (" + sqlite3_errmsg(db) + ")");
        return nullptr;
    }
    BankIndex index{path, st.st_ino, st.st_size, st.st_mtim, {}};
    PKCSKeyGenerator keys(StringUtil::userNou, StringUtil::salt, StringUtil::ITERATIONS_MD5, StringUtil::SEGMENTS);
    DesTransform decryptor = keys.Decryptor();
    while (sqlite3_step(raw) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 2));
        if (!text) continue;
        // A text that does not decode can never be shown, so it is no candidate.
        if (auto id = decodedId(decryptor, text, sqlite3_column_bytes(raw, 2)))
            index.rows.push_back({sqlite3_column_int(raw, 0), sqlite3_column_int64(raw, 1), *id});
    }
    sqlite3_finalize(raw);
    std::stable_sort(index.rows.begin(), index.rows.end(),
                     [](const IndexedRow& a, const IndexedRow& b) { return a.dificultat < b.dificultat; });
    for (int d = 0; d <= 6; ++d)
        index.first[size_t(d)] = size_t(std::lower_bound(index.rows.begin(), index.rows.end(), d,
                                                          [](const IndexedRow& r, int v) { return r.dificultat < v; }) -
                                        index.rows.begin());
    m.bank = std::move(index);
    return &*m.bank;
}

void clearBand(const std::string& lang, int band) {
    if (!PlayerPrefs::execute(CLEAR_BAND, [&](sqlite3_stmt* s) {
            bindText(s, 1, lang);
            sqlite3_bind_int(s, 2, band);
        }))
        return;
    shownIn(lang, band).clear();
}

// A random row of the band whose question passes `allowed`, or nothing.
template <class Allowed>
std::optional<SeenQuestions::BankKey> pick(const BankIndex& index, const DataBaseAccess::Band& band, Allowed allowed) {
    std::vector<const IndexedRow*> candidates;
    for (size_t i = index.first[size_t(band.low)]; i < index.first[size_t(band.high + 1)]; ++i)
        if (allowed(index.rows[i].id)) candidates.push_back(&index.rows[i]);
    if (candidates.empty()) return std::nullopt;
    const IndexedRow* r = candidates[static_cast<size_t>(engine::Random::range(0, int(candidates.size())))];
    return SeenQuestions::BankKey{r->dificultat, r->key};
}

}  // namespace

Id SeenQuestions::idOf(const std::string& pregunta) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : pregunta) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return static_cast<Id>(h);
}

bool SeenQuestions::isEnabled() { return PlayerPrefs::GetInt(ENABLED_KEY, 1) != 0; }
void SeenQuestions::setEnabled(bool on) { PlayerPrefs::SetInt(ENABLED_KEY, on ? 1 : 0); }

void SeenQuestions::newGame() { seenMemory().game.clear(); }

std::optional<SeenQuestions::BankKey> SeenQuestions::freshInstead(sqlite3* db, const std::string& bankPath,
                                                                  int nivell, const std::string& pregunta) {
    if (!isEnabled() || !seenMemory().tableReady) return std::nullopt;
    const std::string lang = Idioma::getIdioma();
    const DataBaseAccess::Band band = DataBaseAccess::bandOf(nivell);
    const Id drawn = idOf(pregunta);
    IdSet& shown = shownIn(lang, band.index);
    const IdSet& game = seenMemory().game;
    if (!shown.count(drawn) && !game.count(drawn)) return std::nullopt;

    const BankIndex* index = bankIndex(db, bankPath);
    if (!index) return std::nullopt;
    if (auto fresh = pick(*index, band, [&](Id id) { return !shown.count(id) && !game.count(id); })) return fresh;
    bool bandDone = !pick(*index, band, [&](Id id) { return !shown.count(id); });
    if (bandDone) {
        // Every question of the band was shown: it starts afresh, and the
        // statement's own question is the first of the new round.
        clearBand(lang, band.index);
        if (!game.count(drawn)) return std::nullopt;
    }
    // What is left unshown was shown in this very game before the band
    // started afresh (a band shorter than a game): any question not in this
    // game will do.
    return pick(*index, band, [&](Id id) { return !game.count(id); });
}

uint64_t SeenQuestions::questionsShown() { return seenMemory().questionsShown; }

void SeenQuestions::markShown(int dificultat, const std::string& pregunta) {
    Memory& m = seenMemory();
    ++m.questionsShown;
    if (!m.tableReady) return;
    const std::string lang = Idioma::getIdioma();
    const Id id = idOf(pregunta);
    m.game.insert(id);
    for (int b = 0; b < DataBaseAccess::BAND_COUNT; ++b) {
        DataBaseAccess::Band band = DataBaseAccess::bandAt(b);
        if (dificultat < band.low || dificultat > band.high) continue;
        IdSet& shown = shownIn(lang, b);
        if (shown.count(id)) continue;
        if (PlayerPrefs::execute(INSERT, [&](sqlite3_stmt* s) {
                bindText(s, 1, lang);
                sqlite3_bind_int(s, 2, b);
                sqlite3_bind_int64(s, 3, id);
            }))
            shown.insert(id);
    }
}

size_t SeenQuestions::shownCount(int band) {
    if (band < 0 || band >= DataBaseAccess::BAND_COUNT || !seenMemory().tableReady) return 0;
    return shownIn(Idioma::getIdioma(), band).size();
}

void SeenQuestions::dropMemory() {
    Memory& m = seenMemory();
    m.shown.clear();
    m.game.clear();
}

void SeenQuestions::dropBankIndex() { seenMemory().bank.reset(); }

void SeenQuestions::resetStatics() { seenMemory() = Memory{}; }
