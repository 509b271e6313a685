/*
 * Checks the way of a player's report: QuestionReport::jsonLine writes it as one line,
 * bank::parseReports reads the lines back, and bank::listReports sets each one beside the bank row
 * that holds the same question. Using the game's own writer keeps the two sides in step.
 */
#include "bank/ReportList.h"

#include <gtest/gtest.h>

#include "quiz/QuestionReport.h"

namespace {

QuestionReport::Report report(const std::string& question, const std::optional<std::string>& given) {
    QuestionReport::Report r;
    r.lang = "en";
    r.bank = "DELETE_DBB_22";
    r.dificultat = 2;
    r.tema = "history";
    r.question = question;
    // A quote, a backslash, a tab and letters beyond ASCII each have to survive the writing and
    // reading of JSON; the last is the right answer.
    r.answers = {"A \"quoted\" one", "back\\slash", "tab\there", "Ünïcødé 日本"};
    r.correct = r.answers[3];
    r.given = given;
    r.date = "2026-12-24T10:00:00";
    return r;
}

TEST(ReportList, WhatTheGameKeepsReadsBackAsItWas) {
    const std::string odd = "Who said \"veni, vidi\"\\? \x01 and\nmore";
    std::string text = QuestionReport::jsonLine(report(odd, "tab\there")) + "\n" +
                       QuestionReport::jsonLine(report("Plain?", std::nullopt)) + "\n";
    std::vector<bank::Problem> problems;
    auto reports = bank::parseReports(text, "r.jsonl", problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].question, odd);
    EXPECT_EQ(reports[0].answers, report(odd, std::nullopt).answers);
    EXPECT_EQ(reports[0].correct, "Ünïcødé 日本");
    EXPECT_TRUE(reports[0].hasGiven);
    EXPECT_EQ(reports[0].given, "tab\there");
    EXPECT_EQ(reports[0].lang, "en");
    EXPECT_EQ(reports[0].bankRelease, "DELETE_DBB_22");
    EXPECT_FALSE(reports[1].hasGiven);
    EXPECT_EQ(reports[1].line, 2);
}

TEST(ReportList, LinesThatAreNotReportsAreNamedAndSkipped) {
    const std::string good = QuestionReport::jsonLine(report("Plain?", "x"));
    const std::string text = "not json\n" + good + "\n{\"lang\":\"en\"}\n\n" + good.substr(0, good.size() - 1) +
                             "\n{\"lang\":\"en\",\"question\":\"q\",\"x\":{}}\n";
    std::vector<bank::Problem> problems;
    auto reports = bank::parseReports(text, "r.jsonl", problems);
    EXPECT_EQ(reports.size(), 1u);
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0].text().rfind("r.jsonl:1: ", 0), 0u);
    EXPECT_EQ(problems[1].line, 3) << "a report needs its question";
    EXPECT_EQ(problems[2].line, 5) << "a cut line";
    EXPECT_EQ(problems[3].line, 6) << "nested objects are not the game's";
}

TEST(ReportList, EachReportBesideItsRowOrSaidToBeGone) {
    bank::Bank en = bank::parseText(
        "dificultat\ttema\tpregunta\tsolucio\tresposta1\tresposta2\tresposta3\n"
        "1\tgeography\tWhat is the capital of France?\tParis\tLyon\tMarseille\tNice\n"
        "2\thistory\tPlain?\tYes\tNo\tMaybe\tNever\n",
        "content/questions/en.tsv", "EN");
    ASSERT_TRUE(en.ok());
    std::vector<bank::Problem> problems;
    auto reports = bank::parseReports(QuestionReport::jsonLine(report("Plain?", "No")) + "\n" +
                                          QuestionReport::jsonLine(report("Gone?", std::nullopt)) + "\n",
                                      "r.jsonl", problems);
    std::string listing = bank::listReports(reports, {en});
    EXPECT_NE(listing.find("content/questions/en.tsv:3: Plain?"), std::string::npos) << listing;
    EXPECT_NE(listing.find("given: No"), std::string::npos);
    // The report's right answer is not the source's any more: said so.
    EXPECT_NE(listing.find("the source's answer is now: Yes"), std::string::npos) << listing;
    EXPECT_NE(listing.find("(en: no row holds this question now): Gone?"), std::string::npos) << listing;
    EXPECT_NE(listing.find("given: (none)"), std::string::npos);
}

}  // namespace
