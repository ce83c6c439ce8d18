// The school year's reports against their expected bytes: the spreadsheet
// table, the TeX table, the web page, the confirmations (from the shipped
// template) and the schools' lists. The TeX files are compiled by
// tex.golden_year, the page checked by tidy (reports.year_html_valid).
//
// SEMINAR_WRITE_GOLDEN=1 writes what the writers give into the expected
// files instead, for a change that means to alter them; review the diff.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "files/file_read.h"
#include "records/cp1250.h"
#include "reports/letters.h"
#include "reports/year_reports.h"
#include "support/builders.h"
#include "support/report_files.h"

namespace {

namespace fs = std::filesystem;

fs::path expected(const std::string& name) { return fs::path(SEMINAR_FIXTURES) / "year" / "school_year" / name; }

std::string written(const std::function<void(TextWriter&)>& write) {
  std::ostringstream bytes;
  TextWriter out(bytes);
  write(out);
  return bytes.str();
}

void expectGolden(const std::string& name, const std::string& actual) {
  SCOPED_TRACE(name);
  if (std::getenv("SEMINAR_WRITE_GOLDEN")) {
    std::ofstream(expected(name), std::ios::binary) << actual;
    return;
  }
  ASSERT_TRUE(fileExists(expected(name)));
  const std::string bytes = readWholeFile(expected(name));
  EXPECT_EQ(visible(actual), visible(bytes));
  EXPECT_EQ(actual, bytes);
}

Solver named(const std::string& first, const std::string& surname, int total, int school, int grade) {
  Solver solver = makeSolver(surname, total, school, grade);
  solver.setFirstName(win1250(first));
  return solver;
}

// Every Slovak letter, names a spreadsheet or TeX would misread, a shared
// place, a person in one part only in each part, and a dotted school.
class YearReports : public ::testing::Test {
 protected:
  void SetUp() override {
    schools = {makeSchool("GAB", "Gymnázium Ábelová"), makeSchool(".ZS", "Základná škola"),
               makeSchool("T&X", "Škola {100 % $ # _ ^ ~ \\}")};
    winter = {named("Ľudmila", "Šťastná-Ďurčová", 40, 0, 9), named("=HYPERLINK(\"x\")", "@Bad", 25, 2, 2),
              named("Ôndrej", "Äčko", 30, 1, 3), named("Zimný", "Len", 12, 0, 1)};
    summer = {named("Ľudmila", "Šťastná-Ďurčová", 20, 0, 1), named("Ŕéňa", "Úľová Ýóňová", 55, 1, 4),
              named("Ôndrej", "Äčko", 25, 1, 3), named("=HYPERLINK(\"x\")", "@Bad", 5, 2, 2)};
    ranking = rankYear(winter, summer, linkYear(winter, summer, schools, {}));
    markSuccessful(ranking, {});
  }

  YearReport report() const { return {winter, summer, schools, ranking, win1250("Školský rok 2025/26"), "2025/26"}; }

  SchoolList schools;
  std::vector<Solver> winter, summer;
  std::vector<YearEntry> ranking;
};

TEST_F(YearReports, GoldenFiles) {
  // Šťastná 60, Äčko 55, Úľová 55 (summer only), @Bad 30, Len 12: best 60,
  // the half is 30, so four are successful.
  ASSERT_EQ(ranking.size(), 5u);
  EXPECT_EQ(ranking[1].place, 2);
  EXPECT_EQ(ranking[2].lastPlace, 3);
  const YearReport year = report();
  expectGolden("ranking.csv", written([&](TextWriter& out) { writeYearCsv(year, out); }));
  expectGolden("ranking.tex", written([&](TextWriter& out) { writeYearTex(year, out); }));
  expectGolden("ranking.html", written([&](TextWriter& out) { writeYearHtml(year, out); }));
  expectGolden("school_lists.tex", written([&](TextWriter& out) { writeYearSchoolLists(year, out); }));
  const std::string shipped = readWholeFile(fs::path(SEMINAR_FIXTURES) / ".." / ".." / "tex" / "potvrdenie.tex");
  expectGolden("confirmations.tex", written([&](TextWriter& out) { writeConfirmations(year, shipped, out); }));
}

TEST_F(YearReports, TheTableGuardsNamesAndLeavesAnAbsentPartEmpty) {
  const std::string csv = written([&](TextWriter& out) { writeYearCsv(report(), out); });
  EXPECT_NE(csv.find("\r\n4;'@Bad;\"'=HYPERLINK(\"\"x\"\")\";T&X;2;25;5;30;áno\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\r\n2;Úľová Ýóňová;Ŕéňa;.ZS;4;;55;55;áno\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\r\n5;Len;Zimný;GAB;1;12;;12;\r\n"), std::string::npos) << csv;
}

TEST_F(YearReports, NobodySuccessfulGivesNoPages) {
  for (YearEntry& entry : ranking) entry.successful = false;
  const std::string tex = written([&](TextWriter& out) { writeConfirmations(report(), "\\def\\potvrdenie{}", out); });
  EXPECT_EQ(tex.find("\\potvrdenie\r\n"), std::string::npos);
}

}  // namespace
