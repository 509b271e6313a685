// trivia-bank: builds the packaged question archives from the plain TSV banks.
//
//   trivia-bank build --settings resources/settings.toml --output-dir build/assets content/questions/en.tsv ...
//   trivia-bank check TSV...           only the checks, and the warnings (a word that lures to a wrong answer)
//   trivia-bank report TSV...          counts per language, difficulty and topic, subjects named in 3+ questions (also: --report)
//   trivia-bank package --output build/trivia.apk build/assets/EN.zip ...
//   trivia-bank reports REPORTS.jsonl TSV...   the players' reported questions beside their rows
//
// A bank that fails a check is refused with file:line and the reason, and
// the command exits with status 1.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bank/QuestionBank.h"
#include "bank/ReportList.h"
#include "platform/ZipArchive.h"

namespace {

int usage(const char* why) {
    if (why) std::fprintf(stderr, "trivia-bank: %s\n", why);
    std::fprintf(stderr,
                 "usage:\n"
                 "  trivia-bank build --settings FILE --output-dir DIR BANK.tsv...\n"
                 "  trivia-bank check BANK.tsv...\n"
                 "  trivia-bank report BANK.tsv...     (or: trivia-bank --report BANK.tsv...)\n"
                 "  trivia-bank package --output PACKAGE.zip ARCHIVE.zip...\n"
                 "  trivia-bank reports REPORTS.jsonl BANK.tsv...\n");
    return 2;
}

enum class Warnings { Show, Hide };

// The build keeps its log to what stops it; check and report show the doubts too.
bool printProblems(const bank::Bank& b, Warnings warnings = Warnings::Hide) {
    if (warnings == Warnings::Show)
        for (const auto& w : b.warnings)
            std::fprintf(stderr, "%s:%d: warning: %s\n", w.file.c_str(), w.line, w.reason.c_str());
    for (const auto& p : b.problems) std::fprintf(stderr, "%s\n", p.text().c_str());
    if (!b.ok())
        std::fprintf(stderr, "trivia-bank: %s refused (%zu problem%s)\n", b.source.c_str(), b.problems.size(),
                     b.problems.size() == 1 ? "" : "s");
    return b.ok();
}

// The reports file first, then the question sources to find them in.
int listReports(const std::vector<std::string>& files) {
    std::ifstream in(files[0], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "trivia-bank: %s cannot be read\n", files[0].c_str());
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<bank::Problem> problems;
    std::vector<bank::Report> reports = bank::parseReports(text.str(), files[0], problems);
    std::vector<bank::Bank> banks;
    for (size_t i = 1; i < files.size(); ++i) {
        banks.push_back(bank::readFile(files[i]));
        for (const auto& p : banks.back().problems) problems.push_back(p);
    }
    std::fputs(bank::listReports(reports, banks).c_str(), stdout);
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.text().c_str());
    return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage(nullptr);
    std::string command = args[0];
    if (command == "--report") command = "report";
    if (command == "--help" || command == "-h") return usage(nullptr), 0;

    std::string settingsPath, outputDir, output;
    std::vector<std::string> files;
    for (size_t i = 1; i < args.size(); ++i) {
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        if (args[i] == "--settings") {
            if (!value(settingsPath)) return usage("--settings needs a file");
        } else if (args[i] == "--output-dir") {
            if (!value(outputDir)) return usage("--output-dir needs a folder");
        } else if (args[i] == "--output") {
            if (!value(output)) return usage("--output needs a file");
        } else if (args[i].rfind("--", 0) == 0) {
            return usage(("unknown option " + args[i]).c_str());
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.empty()) return usage("no input files");

    if (command == "report") {
        std::vector<bank::Bank> banks;
        for (const auto& f : files) banks.push_back(bank::readFile(f));
        std::fputs(bank::report(banks).c_str(), stdout);
        bool ok = true;
        for (const auto& b : banks) ok = printProblems(b, Warnings::Show) && ok;
        return ok ? 0 : 1;
    }
    if (command == "reports") return listReports(files);
    if (command == "check") {
        bool ok = true;
        for (const auto& f : files) ok = printProblems(bank::readFile(f), Warnings::Show) && ok;
        return ok ? 0 : 1;
    }
    if (command == "build") {
        if (settingsPath.empty() || outputDir.empty()) return usage("build needs --settings and --output-dir");
        std::string error;
        auto settings = platform::Settings::fromFile(settingsPath, &error);
        if (!settings) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        bool ok = true;
        for (const auto& f : files) {
            bank::Bank b = bank::readFile(f);
            if (!printProblems(b)) {
                ok = false;
                continue;
            }
            platform::ZipResult written = bank::writeArchive(b, settings->cipher, outputDir);
            if (!written) {
                std::fprintf(stderr, "trivia-bank: %s\n", written.error.c_str());
                ok = false;
                continue;
            }
            std::printf("trivia-bank: %s -> %s (%zu questions)\n", f.c_str(), written.written.front().c_str(),
                        b.questions.size());
        }
        return ok ? 0 : 1;
    }
    if (command == "package") {
        if (output.empty()) return usage("package needs --output");
        // The Android app package: a zip holding assets/, read through jar:file://.
        platform::ZipWriter zip(output);
        for (const auto& f : files) zip.addFile("assets/" + std::filesystem::path(f).filename().string(), f);
        platform::ZipResult written = zip.commit();
        if (!written) {
            std::fprintf(stderr, "trivia-bank: %s\n", written.error.c_str());
            return 1;
        }
        return 0;
    }
    return usage(("unknown command " + command).c_str());
}
