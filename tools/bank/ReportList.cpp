/*
 * Turns JSON-lines report text into Report records, then prints each one against the bank row
 * whose question text it matches. parseReports hands each non-blank line to a fresh Reader, which
 * fills one Report in a single left-to-right pass; a line that fails becomes a Problem and the
 * rest are still read. listReports works on the result and needs banks already loaded, since it
 * takes file and line from them. It only reads its inputs and returns the listing as text.
 */
#include "bank/ReportList.h"

#include <cstdint>
#include <map>
#include <sstream>

#include "quiz/StringUtil.h"

namespace bank {

namespace {

// A small reader for the flat objects the game writes: string, number, null
// and one array of strings. Anything else is refused, not guessed at.
class Reader {
public:
    // Keeps a reference, not a copy, so the string must outlive the Reader.
    explicit Reader(const std::string& s) : s_(s) {}

    // Fills r as it goes, so after false it may be half filled and the caller must drop it.
    // Unknown keys with a string value are read and ignored. An empty object passes here, but
    // parseReports turns it down for its empty question.
    bool object(Report& r) {
        if (!take('{')) return false;
        if (take('}')) return true;
        do {
            std::string key;
            if (!string(key) || !take(':')) return false;
            if (key == "answers") {
                if (!array(r.answers)) return false;
                // In a do-while, continue jumps to the take(',') test, so the next pair still
                // needs its comma.
                continue;
            }
            // peek has already skipped blanks, so pos_ sits on the value itself. A null leaves the
            // field at its default, which is how a null "given" keeps hasGiven false.
            if (peek() == 'n') {
                if (s_.compare(pos_, 4, "null") != 0) return false;
                pos_ += 4;
                continue;
            }
            if (peek() == '-' || (peek() >= '0' && peek() <= '9')) {
                while (pos_ < s_.size() && (s_[pos_] == '-' || (s_[pos_] >= '0' && s_[pos_] <= '9'))) ++pos_;
                // The number is stepped over, not stored. With 1.5 the scan stops at the point,
                // where neither comma nor brace matches, so the line is refused.
                continue;
            }
            std::string value;
            if (!string(value)) return false;
            if (key == "lang") r.lang = value;
            else if (key == "bank") r.bankRelease = value;
            else if (key == "topic") r.topic = value;
            else if (key == "question") r.question = value;
            else if (key == "correct") r.correct = value;
            else if (key == "date") r.date = value;
            else if (key == "given") r.given = value, r.hasGiven = true;
        } while (take(','));
        if (!take('}')) return false;
        skip();
        // Anything but blanks after the closing brace refuses the line, such as a second object.
        return pos_ == s_.size();
    }

private:
    void skip() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\r')) ++pos_;
    }
    char peek() {
        skip();
        // The '\0' at the end matches no expected character, so take fails there without reading
        // past the text.
        return pos_ < s_.size() ? s_[pos_] : '\0';
    }
    bool take(char c) {
        if (peek() != c) return false;
        ++pos_;
        return true;
    }
    bool array(std::vector<std::string>& out) {
        if (!take('[')) return false;
        if (take(']')) return true;
        do {
            std::string v;
            if (!string(v)) return false;
            out.push_back(v);
        } while (take(','));
        return take(']');
    }
    bool string(std::string& out) {
        if (!take('"')) return false;
        // Reads s_ directly instead of through peek, which would drop blanks inside the string.
        while (pos_ < s_.size()) {
            char c = s_[pos_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= s_.size()) return false;
            char e = s_[pos_++];
            switch (e) {
                case '"': case '\\': case '/': out += e; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    if (pos_ + 4 > s_.size()) return false;
                    unsigned cp = 0;
                    for (int i = 0; i < 4; ++i) {
                        char h = s_[pos_++];
                        // Each digit shifts the earlier ones up four bits: 001f gives 0, 0, 1,
                        // then 16 + 15 = 31.
                        cp <<= 4;
                        if (h >= '0' && h <= '9') cp |= unsigned(h - '0');
                        else if (h >= 'a' && h <= 'f') cp |= unsigned(h - 'a' + 10);
                        else if (h >= 'A' && h <= 'F') cp |= unsigned(h - 'A' + 10);
                        else return false;
                    }
                    // The game escapes control characters only; others pass as UTF-8.
                    if (cp >= 0x80) return false;
                    out += char(cp);
                    break;
                }
                default: return false;
            }
        }
        return false;
    }

    const std::string& s_;
    size_t pos_ = 0;
};

// Folds ASCII letters only; bytes of multi-byte UTF-8 characters stay as they are.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

}  // namespace

std::vector<Report> parseReports(const std::string& text, const std::string& source, std::vector<Problem>& problems) {
    std::vector<Report> out;
    std::istringstream in(text);
    std::string line;
    // n also advances on blank and refused lines, so it stays the line number in the file.
    for (int n = 1; std::getline(in, line); ++n) {
        if (StringUtil::trim(line).empty()) continue;
        Report r;
        r.line = n;
        if (!Reader(line).object(r) || r.question.empty() || r.lang.empty()) {
            problems.push_back({source, n, "not a question report (a JSON object with lang and question)"});
            continue;
        }
        out.push_back(std::move(r));
    }
    return out;
}

std::string listReports(const std::vector<Report>& reports, const std::vector<Bank>& banks) {
    std::ostringstream out;
    for (const Report& r : reports) {
        // Both pointers point into banks, which stays unchanged while they are used.
        const Question* row = nullptr;
        const Bank* from = nullptr;
        for (const Bank& b : banks) {
            if (lower(b.language) != lower(r.lang)) continue;
            for (const Question& q : b.questions)
                if (q.pregunta == r.question) {
                    row = &q;
                    from = &b;
                    break;
                }
            // The inner break leaves only the question loop; this one stops at the first match
            // across banks.
            if (row) break;
        }
        if (row)
            out << from->source << ":" << row->line << ": ";
        else
            out << "(" << r.lang << ": no row holds this question now): ";
        out << r.question << "\n";
        out << "    right: " << r.correct << "    given: " << (r.hasGiven ? r.given : "(none)");
        if (row && row->solucio != r.correct) out << "    the source's answer is now: " << row->solucio;
        out << "\n    reported " << r.date << " (bank " << r.bankRelease << ", report line " << r.line << ")\n";
    }
    return out.str();
}

}  // namespace bank
