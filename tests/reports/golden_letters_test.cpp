// The diplomas, the invitations and the web page against their expected
// bytes. The diplomas and invitations are made from the shipped templates,
// so that the expected files are documents that compile (tex.golden_letters
// compiles them); the web page is dated by the caller, so its cases are
// checked here, where the date is given, rather than through the command.
//
// SEMINAR_WRITE_GOLDEN=1 writes what the writers give into the expected
// files instead, for a change that means to alter them; review the diff.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "files/file_read.h"
#include "reports/letters.h"
#include "reports/publish.h"
#include "support/golden_case.h"
#include "support/report_files.h"

namespace {

namespace fs = std::filesystem;

fs::path letterFixture(const std::string& folder) { return fs::path(SEMINAR_FIXTURES) / "letters" / folder; }
fs::path shippedTemplate(const std::string& name) { return fs::path(SEMINAR_FIXTURES) / ".." / ".." / "tex" / name; }

std::string written(const std::function<void(TextWriter&)>& write) {
  std::ostringstream bytes;
  TextWriter out(bytes);
  write(out);
  return bytes.str();
}

void expectGolden(const fs::path& expectedPath, const std::string& actual) {
  SCOPED_TRACE(expectedPath.string());
  if (std::getenv("SEMINAR_WRITE_GOLDEN")) {
    std::ofstream(expectedPath, std::ios::binary) << actual;
    return;
  }
  ASSERT_TRUE(fileExists(expectedPath));
  const std::string expected = readWholeFile(expectedPath);
  EXPECT_EQ(visible(actual), visible(expected));
  EXPECT_EQ(actual, expected);
}

const LetterTexts kTexts{win1250("Zimný semester 2026/27")};

// The case camp_and_ties, series 2 by points: totals 50, 40, 40, 30, 30,
// 10, so places 1., 2.–3., 2.–3., 4.–5., 4.–5., 6.; the marked solvers at
// three schools, two at one, one at a school the list does not hold, one
// without a mailing address; names and a school with TeX's special
// characters.
struct DiplomaCase {
  const char* expected;
  const char* what;
  DiplomaChoice choice;
};

const DiplomaCase kDiplomaCases[] = {
    {"diplomas_first4.tex",
     "the first 4 places: the place 4.–5. shared across the 4th gives five",
     {DiplomaChoice::Whom::FirstPlaces, 4, 0, false}},
    {"diplomas_points40_texts.tex",
     "at least 40 points, only the texts",
     {DiplomaChoice::Whom::AtLeastPoints, 10, 40, true}},
    {"diplomas_camp.tex", "the solvers marked for the camp", {DiplomaChoice::Whom::CampMarked, 10, 0, false}},
};

GoldenCaseData loadLetterCase() {
  GoldenCaseData data = loadGoldenCase(letterFixture("camp_and_ties"));
  data.settings = {2, true, false};
  for (const size_t marked : {0, 1, 2, 3, 4}) data.semester->solvers[marked].campMark = true;
  buildView(*data.semester, data.settings);
  return data;
}

TEST(GoldenLetters, DiplomasForEachChoice) {
  const GoldenCaseData data = loadLetterCase();
  const std::string diploma = readWholeFile(shippedTemplate("diplom.tex"));
  for (const DiplomaCase& c : kDiplomaCases) {
    SCOPED_TRACE(c.what);
    const ReportContext report{*data.semester, data.schools, data.settings};
    expectGolden(letterFixture("camp_and_ties") / c.expected,
                 written([&](TextWriter& out) { writeDiplomas(report, c.choice, kTexts, diploma, out); }));
  }
}

TEST(GoldenLetters, Invitations) {
  const GoldenCaseData data = loadLetterCase();
  const std::string solver = readWholeFile(shippedTemplate("pozvanka.tex"));
  const std::string school = readWholeFile(shippedTemplate("pozvanka_skola.tex"));
  const ReportContext report{*data.semester, data.schools, data.settings};
  expectGolden(letterFixture("camp_and_ties") / "invitations.tex", written([&](TextWriter& out) {
                 writeInvitations(report, kTexts, {solver, school}, out);
               }));
}

// Every report case with an expected page: the page of its view, final for
// one case and preliminary for the others.
TEST(GoldenPages, EveryCaseWithAPage) {
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(reportFixture(""))) {
    const fs::path page = entry.path() / "ranking.html";
    if (!fileExists(page)) continue;
    ++checked;
    const std::string folder = entry.path().filename().string();
    SCOPED_TRACE(folder);
    const GoldenCaseData data = loadGoldenCase(entry.path());
    const ReportContext report{*data.semester, data.schools, data.settings, data.categories};
    const ResultsPage::Kind kind = folder == "dotted_codes" ? ResultsPage::Kind::Final : ResultsPage::Kind::Preliminary;
    const ResultsPage shown{"zoln.csv", kind, {2026, 12, 16}};
    expectGolden(page, written([&](TextWriter& out) { writeHtmlRanking(report, shown, out); }));
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
