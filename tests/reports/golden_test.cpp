// Every report against its expected bytes. Each fixture folder holds a
// school file and a semester file in the real formats, the settings under
// which the list is shown, and one expected file per report it checks.

#include <cstdio>
#include <sstream>

#include "reports/commands.h"
#include "report_support.h"
#include "support/recording_sink.h"

namespace {

// Pairs a report command with the file it has to reproduce. A command learns its target path by
// asking the Dialogs, so a test can steer it with a queued answer, and a case folder opts into a
// report by holding a file of the expected name.
struct Report {
  const char* expected;  // file name of the expected bytes in a case folder
  void (*command)(Dialogs&);
};

const Report kReports[] = {
    {"ranking.tex", TexDisplayedRankingCommand},        {"listing.txt", TextDisplayedListingCommand},
    {"sheets.tex", TexSchoolSheetsCommand},             {"school_addresses.tex", TexSchoolAddressesCommand},
    {"solver_addresses.tex", TexSolverAddressesCommand}, {"camp.tex", CampListCommand},
};

struct GoldenCase {
  const char* folder;
  const char* what;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GoldenCase; without it a parameter would be printed as raw bytes.
void PrintTo(const GoldenCase& golden, std::ostream* out) { *out << golden.folder; }

// The folder also becomes the name of the test, so it must be unique and made of letters, digits
// and underscores.
const GoldenCase kCases[] = {
    {"empty", "a semester without solvers; two schools, one dotted"},
    {"no_schools", "an empty school database"},
    {"one_solver", "one marked solver with missing and zero points"},
    {"dotted_codes", "series 2 by points: a dotted code, a dot inside a code, an empty code, shared places, "
                     "points 10 and -5, a school index outside the school list"},
    {"tex_escapes", "names, codes, addresses and an e-mail with two '@' full of TeX's special characters"},
    {"nicknames", "by nickname, one nickname empty"},
    {"fifty", "exactly 50 rows: the second table stays empty"},
    {"fifty_one", "51 rows: the 51st alone in the second table"},
};

// Settings, one a line: "series N", "bypoints 0|1", "bynick 0|1",
// "marks i j ..." (indexes into the solvers), "generate N" (N solvers
// S01 F, S02 F, ... of school 0, grade 1, without points).
void ApplySettings(const std::string& text) {
  std::istringstream in(text);
  std::string key;
  AppState& app = App();
  // The rest of the line is parsed in a stream of its own, so a missing or malformed value cannot
  // swallow the key on the next line.
  while (in >> key) {
    std::string rest;
    std::getline(in, rest);
    std::istringstream values(rest);
    int value = 0;
    if (key == "series") {
      values >> app.CurSeries;
    } else if (key == "bypoints") {
      values >> value;
      app.ByPoints = value != 0;
    } else if (key == "bynick") {
      values >> value;
      app.ByNick = value != 0;
    } else if (key == "marks") {
      while (values >> value) app.CurSemester->Solvers.at(static_cast<size_t>(value)).CampMark = true;
    } else if (key == "generate") {
      // Appends to the solvers already loaded, so a "marks" line that means generated solvers has
      // to come after this one; an index past the end makes at() throw.
      values >> value;
      for (int k = 1; k <= value; ++k) {
        Riesitel solver = Riesitel::CreateBlank();
        char surname[16];
        std::snprintf(surname, sizeof surname, "S%02d", k);
        solver.Surname = surname;
        solver.FirstName = "F";
        solver.Grade = 1;
        app.CurSemester->Solvers.push_back(solver);
      }
    } else {
      // FAIL needs a function returning void and leaves only this one; LoadCase carries on with
      // the test already marked as failed.
      FAIL() << "unknown setting " << key;
    }
  }
}

void LoadCase(const std::string& folder) {
  ResetApp();
  const auto dir = ReportFixture(folder);
  App().Schools = LoadSchoolFile(dir / "schools.sko");
  App().CurSemester = LoadSemesterFile(dir / "semester.csv");
  // Needs the semester in place, since marks and generated solvers are written into it. The
  // redisplay has to follow, because the settings change what is listed and how.
  ApplySettings(ReadWholeFile(dir / "settings.txt"));
  App().CurSemester->Redisplay();
}

class GoldenReports : public CoreTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(GoldenReports, WriteExactlyTheExpectedBytes) {
  const GoldenCase& golden = GetParam();
  SCOPED_TRACE(golden.what);
  ScratchFolder scratch;
  int checked = 0;
  for (const Report& report : kReports) {
    const auto expectedPath = ReportFixture(golden.folder) / report.expected;
    if (!FileExists(expectedPath)) continue;
    SCOPED_TRACE(report.expected);
    ++checked;
    // Loaded anew for each report, so that nothing one command does to the shared state reaches
    // the next.
    LoadCase(golden.folder);
    FakeDialogs dialogs;
    const auto written = scratch.path() / report.expected;
    // One answer for one question: if a command asked a second time, the empty queue would answer
    // "cancel".
    dialogs.saveAnswers.push_back(written);
    report.command(dialogs);
    ASSERT_TRUE(FileExists(written));
    const std::string actual = ReadWholeFile(written);
    const std::string expected = ReadWholeFile(expectedPath);
    // The readable form comes first for the failure message; the comparison of the raw bytes below
    // is the one that decides.
    EXPECT_EQ(Visible(actual), Visible(expected));
    EXPECT_EQ(actual, expected);
  }
  // Reports without an expected file are skipped, so a misspelt file name or an empty folder would
  // otherwise pass without checking anything.
  EXPECT_GT(checked, 0) << "the case folder holds no expected report";
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenReports, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.folder); });

}  // namespace
