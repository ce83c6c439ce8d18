// Every report against its expected bytes. Each fixture folder holds a
// school file and a semester file in the real formats, the settings under
// which the list is shown, and one expected file per report it checks.

#include <cstdlib>
#include <set>

#include "app/commands.h"
#include "app/session.h"
#include "files/datafiles.h"
#include "files/file_read.h"
#include "support/golden_case.h"
#include "support/recording_sink.h"
#include "support/report_files.h"
#include "support/scratch_folder.h"
#include "support/strict_dialogs.h"

namespace {

struct Report {
  const char* expected;  // file name of the expected bytes in a case folder
  void (Commands::*command)();
};

const Report kReports[] = {
    {"ranking.tex", &Commands::saveShownTexRanking},
    {"listing.txt", &Commands::saveShownListing},
    {"sheets.tex", &Commands::saveSchoolSheets},
    {"school_addresses.tex", &Commands::saveSchoolAddresses},
    {"solver_addresses.tex", &Commands::saveSolverAddresses},
    {"camp.tex", &Commands::saveCampList},
    {"ranking.csv", &Commands::saveShownCsvRanking},
};

struct GoldenCase {
  const char* folder;
  const char* what;
};

void PrintTo(const GoldenCase& golden, std::ostream* out) { *out << golden.folder; }

const GoldenCase kCases[] = {
    {"empty", "a semester without solvers; two schools, one dotted"},
    {"no_schools", "an empty school database"},
    {"one_solver", "one marked solver with missing and zero points"},
    {"dotted_codes",
     "series 2 by points: a dotted code, a dot inside a code, an empty code, shared places, "
     "points 10 and -5, a school index outside the school list"},
    {"tex_escapes", "names, codes, addresses and an e-mail with two '@' full of TeX's special characters"},
    {"nicknames", "by nickname, one nickname empty"},
    {"html_escapes",
     "names and codes with HTML's special characters, control bytes and a line feed (their placeholders "
     "widen the listing's name column), a name that spreadsheets would take for a formula, a school index "
     "outside the school list, a shared place"},
    {"fifty", "exactly 50 rows: the second table stays empty"},
    {"long_texts", "a surname of 300 letters and a school code of 40 without a break: the web page wraps them"},
    {"fifty_one", "51 rows: the 51st alone in the second table"},
    {"place_changes",
     "series 2 by points: places up, down and equal, shared before and after, a solver new in series 2, one "
     "who handed in nothing, one who handed in only zero points before"},
    {"categories",
     "series 2 by points in three categories, one nobody is in, and a solver whose grade is in none; "
     "places and changes counted within each"},
};

void LoadCase(Session& session, const std::string& folder) {
  const auto dir = reportFixture(folder);
  session.schools = loadSchoolFile(dir / "schools.sko");
  session.semester = loadSemesterFile(dir / "semester.csv");
  PublishedResults results;
  applyCaseSettings(readWholeFile(dir / "settings.txt"), *session.semester, session.view, &results.categories);
  setPublishedResults(session.properties, results);
  session.redisplay();
}

class GoldenReports : public CoreTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(GoldenReports, WriteExactlyTheExpectedBytes) {
  const GoldenCase& golden = GetParam();
  SCOPED_TRACE(golden.what);
  ScratchFolder scratch;
  int checked = 0;
  for (const Report& report : kReports) {
    const auto expectedPath = reportFixture(golden.folder) / report.expected;
    if (!fileExists(expectedPath)) continue;
    SCOPED_TRACE(report.expected);
    ++checked;
    // Each report is written by a session of its own, fresh from the files.
    RecordingSink shown;
    StrictDialogs answers;
    Session fresh(shown);
    Commands reports(fresh, answers);
    LoadCase(fresh, golden.folder);
    const auto written = scratch.path() / report.expected;
    answers.saveAnswers.push_back(written);
    (reports.*report.command)();
    ASSERT_TRUE(fileExists(written));
    const std::string actual = readWholeFile(written);
    // As for the pages and letters: a change that means to alter reports
    // writes their expected bytes, to be read in the diff.
    if (std::getenv("SEMINAR_WRITE_GOLDEN"))
      std::filesystem::copy_file(written, expectedPath, std::filesystem::copy_options::overwrite_existing);
    const std::string expected = readWholeFile(expectedPath);
    EXPECT_EQ(visible(actual), visible(expected));
    EXPECT_EQ(actual, expected);
  }
  EXPECT_GT(checked, 0) << "the case folder holds no expected report";
}

// The table and the folders on disk agree: a case folder that no test reads,
// or an expected file that no report writes, would pass unnoticed.
TEST(GoldenCases, EveryFolderIsInTheTableAndEveryFileIsUsed) {
  std::set<std::string> known;
  for (const GoldenCase& golden : kCases) known.insert(golden.folder);
  // The web page is dated when it is written: its cases are checked where
  // the date is given (tests/reports/golden_letters_test.cpp).
  std::set<std::string> used{"schools.sko", "semester.csv", "settings.txt", "ranking.html"};
  for (const Report& report : kReports) used.insert(report.expected);
  for (const auto& entry : std::filesystem::directory_iterator(reportFixture(""))) {
    const std::string folder = entry.path().filename().string();
    if (folder == ".gitattributes") continue;  // keeps the fixtures' bytes on checkout
    EXPECT_TRUE(entry.is_directory()) << folder;
    EXPECT_TRUE(known.count(folder)) << "case folder missing from the table: " << folder;
    if (!entry.is_directory()) continue;
    for (const auto& file : std::filesystem::directory_iterator(entry.path()))
      EXPECT_TRUE(used.count(file.path().filename().string()))
          << "no report writes " << folder << "/" << file.path().filename().string();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenReports, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.folder); });

}  // namespace
