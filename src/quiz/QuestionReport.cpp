/*
 * Turns the stored line of the current question into a report, appends it as JSON to a file in the
 * app's data folder and opens a mail with the same facts. send runs the steps: current splits and
 * checks the line, keep writes the file, and mailText fills the mail, which is opened even when
 * the file could not be written. The position of the answer given sits in the preferences apart
 * from the line, so the two match only if callers store it for each question.
 */
#include "quiz/QuestionReport.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "device/Util.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "i18n/Idioma.h"
#include "quiz/AppParams.h"
#include "quiz/DataBaseAccess.h"

namespace {

// Empty fields are kept, so later fields hold their index: "a;;b" gives "a", "" and "b". An empty
// line gives one empty field.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t semi; (semi = line.find(';', start)) != std::string::npos; start = semi + 1)
        out.push_back(line.substr(start, semi - start));
    out.push_back(line.substr(start));
    return out;
}

// The whole text must be the number. "3x" would leave 3 in v without an error, so the end pointer
// is checked too; "3x" and "" both give the fallback.
int parsed(const std::string& s, int fallback) {
    int v = fallback;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() ? v : fallback;
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    // Read as unsigned, so the bytes of UTF-8 letters (0x80 and up) do not fall below 0x20 and
    // pass through unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

}  // namespace

void QuestionReport::saveAnswerGiven(int position) { engine::PlayerPrefs::SetInt(ANSWER_KEY, position); }
// The default must lie outside 0 to 3, since 0 is a real answer.
int QuestionReport::getAnswerGiven() { return engine::PlayerPrefs::GetInt(ANSWER_KEY, -1); }

std::optional<QuestionReport::Report> QuestionReport::current() {
    std::vector<std::string> f = split(DataBaseAccess::getPreguntaActual());
    // Field 0 is the difficulty, 1 the question, 2 to 5 the answers and 6 the index of the right
    // one; further fields are ignored.
    if (f.size() < 7) return std::nullopt;
    // With -1 as fallback an unreadable index fails the range check below instead of pointing at
    // the first answer.
    int correct = parsed(f[6], -1);
    if (correct < 0 || correct > 3) return std::nullopt;
    Report r;
    r.lang = Idioma::getIdioma();
    r.bank = AppParams::deleteDBB;
    r.dificultat = parsed(f[0], 0);
    r.tema = DataBaseAccess::getTemaActual();
    r.question = f[1];
    r.answers.assign(f.begin() + 2, f.begin() + 6);
    r.correct = r.answers[size_t(correct)];
    int given = getAnswerGiven();
    // Any other position leaves given empty, which the mail shows as "(none)" and the JSON as
    // null.
    if (given >= 0 && given <= 3) r.given = r.answers[size_t(given)];
    r.date = engine::formatDateTime(engine::World::current().clock().localNow());
    return r;
}

std::string QuestionReport::mailText(const Report& r) {
    std::string text = "Question reported (" + r.lang + ", bank " + r.bank + ", difficulty " +
                       std::to_string(r.dificultat) + (r.tema.empty() ? "" : ", " + r.tema) + ")\r\n" + r.question +
                       "\r\n";
    const char* letters[] = {"A", "B", "C", "D"};
    // The second bound keeps i inside letters, whatever number of answers the report holds.
    for (size_t i = 0; i < r.answers.size() && i < 4; ++i) text += std::string(letters[i]) + ". " + r.answers[i] + "\r\n";
    text += "Right answer: " + r.correct + "\r\n";
    text += "Answer given: " + r.given.value_or("(none)") + "\r\n";
    text += "What is wrong:\r\n";
    return text;
}

std::string QuestionReport::jsonLine(const Report& r) {
    std::string answers;
    // A quoted answer has at least its two quotes, so the text is empty only before the first
    // answer, even if that answer is "".
    for (const std::string& a : r.answers) answers += (answers.empty() ? "" : ",") + quoted(a);
    return "{\"date\":" + quoted(r.date) + ",\"lang\":" + quoted(r.lang) + ",\"bank\":" + quoted(r.bank) +
           ",\"difficulty\":" + std::to_string(r.dificultat) + ",\"topic\":" + quoted(r.tema) +
           ",\"question\":" + quoted(r.question) + ",\"answers\":[" + answers + "],\"correct\":" + quoted(r.correct) +
           ",\"given\":" + (r.given ? quoted(*r.given) : std::string("null")) + "}";
}

bool QuestionReport::keep(const Report& r, std::string* error) {
    const std::string folder = engine::World::current().app().persistentDataPath;
    if (folder.empty()) {
        if (error) *error = "the app has no private data folder";
        return false;
    }
    const std::string path = folder + "/" + FILE_NAME;
    // Appended in one write; a link planted at the name is not followed.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) *error = path + " cannot be opened: " + std::strerror(errno);
        return false;
    }
    const std::string line = jsonLine(r) + "\n";
    ssize_t written = ::write(fd, line.data(), line.size());
    // A short write counts as failure, and success is reported only after fsync has returned.
    bool ok = written == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
    // The message is made before close, which could change errno.
    if (!ok && error) *error = path + " cannot be written: " + std::strerror(errno);
    ::close(fd);
    return ok;
}

bool QuestionReport::send(engine::Component* owner) {
    std::optional<Report> r = current();
    if (!r) return false;
    std::string why;
    // A failed write is only logged; the mail still carries the report.
    if (!keep(*r, &why)) engine::PlatformLog::error("question report not kept: " + why);
    Util::SendEmail(mailText(*r));
    Util::showToast(owner, Idioma::getText("report_thanks"), 2.0);
    return true;
}
