// The steps around every report: the save dialog, replacing a file, the
// settings a command leaves, and the six-file batches with their failures.

#include <algorithm>
#include <vector>

#include "app/commands.h"
#include "files/datafiles.h"
#include "files/file_errors.h"
#include "files/file_read.h"
#include "files/safe_save.h"
#include "records/error.h"
#include "reports/reports.h"
#include "support/builders.h"
#include "support/recording_sink.h"
#include "support/report_files.h"
#include "support/scratch_folder.h"
#include "support/strict_dialogs.h"

namespace fs = std::filesystem;

namespace {

// Three solvers whom each series ranks differently: series 1 A, B, C;
// series 2 B, C, A; series 3 C, A, B.
void LoadThreeSolvers(Session& session) {
  session.schools = {makeSchool("GAB")};
  session.semester = std::make_unique<Semester>();
  // A row is a solver and a column a series. Column 1 reads 3, 2, 1 and gives A, B, C; column 2
  // reads 1, 3, 2 and gives B, C, A; column 3 reads 2, 1, 3 and gives C, A, B. No column has a
  // tie, so each order is unambiguous.
  const int totals[3][3] = {{3, 1, 2}, {2, 3, 1}, {1, 2, 3}};
  const char* letters = "ABC";
  for (int s = 0; s < 3; ++s) {
    // Surnames and nicknames get different prefixes, so a report's text shows which of them it
    // printed. The total of 0 given here is replaced by the cells set below.
    Solver solver = makeSolver(std::string("Sur") + letters[s], 0);
    solver.setNickname(std::string("nick") + letters[s]);
    for (int series = 1; series <= 3; ++series) solver.cell(series, 11) = totals[s][series - 1];
    session.semester->solvers.push_back(solver);
  }
}

// The user's own choice before a command: series 2, database order, nicknames.
void ChooseSeries2ByNick(Session& session) {
  session.view.series = 2;
  session.view.byPoints = false;
  session.view.byNickname = true;
  // Setting the view's fields alone does not change the shown list; this brings it in line with
  // them before the command under test runs.
  session.redisplay();
}

// A copy of the three view choices a command may change, so that a test can compare them in one
// step.
struct Settings {
  int32_t series;
  bool byPoints;
  bool byNick;
  bool operator==(const Settings&) const = default;
};

Settings Current(const Session& session) {
  return {session.view.series, session.view.byPoints, session.view.byNickname};
}

// GoogleTest prints both sides of a failed comparison through this operator, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Settings& s) {
  return out << "series " << s.series << (s.byPoints ? ", by points" : ", by name")
             << (s.byNick ? ", nicknames" : ", names");
}

struct DialogCommand {
  const char* name;
  void (Commands::*command)();
  Settings after;  // from series 2, database order, nicknames
  // Whether the command draws the list again, which the tests see as further setLine calls.
  bool redisplays;
  SaveFor kind;  // what the save dialog is asked for
};

// SchoolSheets and CampList switch to points and names, and CampList to series 3 as well, so these
// two redraw the list. The other commands report the view as the user left it.
const DialogCommand kDialogCommands[] = {
    {"TexRanking", &Commands::saveShownTexRanking, {2, false, true}, false, SaveFor::TexRanking},
    {"TextListing", &Commands::saveShownListing, {2, false, true}, false, SaveFor::Listing},
    {"SchoolSheets", &Commands::saveSchoolSheets, {2, true, false}, true, SaveFor::SchoolSheets},
    {"SolverAddresses", &Commands::saveSolverAddresses, {2, false, true}, false, SaveFor::SolverAddresses},
    {"SchoolAddresses", &Commands::saveSchoolAddresses, {2, false, true}, false, SaveFor::SchoolAddresses},
    {"CampList", &Commands::saveCampList, {3, true, false}, true, SaveFor::CampList},
    {"HtmlRanking", &Commands::saveShownHtmlRanking, {2, false, true}, false, SaveFor::HtmlRanking},
    {"CsvRanking", &Commands::saveShownCsvRanking, {2, false, true}, false, SaveFor::CsvRanking},
    {"PointsSheet", &Commands::saveShownPointsSheet, {2, false, true}, false, SaveFor::PointsSheet},
};

// GoogleTest finds this by argument-dependent lookup and prints the command's name as the test's
// parameter.
void PrintTo(const DialogCommand& command, std::ostream* out) { *out << command.name; }

class DialogReports : public CoreTest, public ::testing::WithParamInterface<DialogCommand> {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LoadThreeSolvers(session);
    ChooseSeries2ByNick(session);
  }
  ScratchFolder scratch;
};

TEST_P(DialogReports, ACancelledDialogWritesNothingButKeepsTheSettingsItsCommandMade) {
  const auto earlier = scratch.path() / "earlier.tex";
  writeWholeFile(earlier, "kept");
  // SetUp has already drawn the list, so the count is compared with this value and not with zero.
  const int linesBefore = sink.setLineCalls;
  dialogs.saveAnswers.push_back({});  // cancelled
  (commands.*GetParam().command)();
  EXPECT_EQ(dialogs.saveAsked, 1);
  EXPECT_EQ(readWholeFile(earlier), "kept");
  // One entry means that the earlier file is still alone: the cancelled command created neither a
  // report nor a temporary file.
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 1);
  // The choices are made before the dialog is answered and stay after a cancel: for CampList
  // series 2 by nickname has become series 3 by points with names.
  EXPECT_EQ(Current(session), GetParam().after);
  EXPECT_EQ(sink.setLineCalls > linesBefore, GetParam().redisplays);
}

TEST_P(DialogReports, AChosenFileIsReplacedWithTheWholeReport) {
  // The file is filled with 5000 marker bytes first. A report written over it without cutting off
  // the old end, or appended to it, would leave some of them behind.
  const auto chosen = scratch.path() / "report.out";
  // A byte no report of these solvers holds.
  writeWholeFile(chosen, std::string(5000, '\x01'));
  dialogs.saveAnswers.push_back(chosen);
  (commands.*GetParam().command)();
  const std::string bytes = readWholeFile(chosen);
  EXPECT_EQ(bytes.find('\x01'), std::string::npos);
  // An assertion that ends the test, because size() - 2 below would wrap around for a shorter
  // file.
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      EXPECT_EQ(bytes[i - 1], '\r') << "a line ending without CR at " << i;
    }
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 1)
      << "a temporary file left";
  EXPECT_EQ(dialogs.savePurposes, std::vector<SaveFor>{GetParam().kind});
}

// A report never replaces the open semester's file, the default semester or
// the school database, by whatever name they are reached: the user hears
// why, and the file stays as it was.
TEST_P(DialogReports, TheProgramsDataFilesAreNeverReplaced) {
  WorkingFolder working;
  fs::create_directories("data");
  // Each file holds its own name, so the last loop notices both an overwritten file and one
  // replaced by another.
  for (const char* name : {"data/zoln.sko", "data/zoln.csv", "open.csv"}) writeWholeFile(name, name);
  // Where the platform has no symbolic links, that case is left out.
  std::error_code noLinks;
  fs::create_symlink("open.csv", "link.csv", noLinks);
  // The open file is known by its absolute path while the answers are relative, so comparing the
  // path texts would not recognise it. The messages still quote the path as the user gave it.
  session.file.name = working.path() / "open.csv";
  const struct {
    const char* answer;
    const char* message;
  } cases[] = {
      {"open.csv", "Výpis nemožno uložiť do súboru semestra 'open.csv'."},
      {"data/../open.csv", "Výpis nemožno uložiť do súboru semestra 'data/../open.csv'."},
      {"link.csv", "Výpis nemožno uložiť do súboru semestra 'link.csv'."},
      {"./data/zoln.csv", "Výpis nemožno uložiť do súboru semestra './data/zoln.csv'."},
      {"data/zoln.sko", "Výpis nemožno uložiť do databázy škôl 'data/zoln.sko'."},
  };
  for (const auto& c : cases) {
    if (noLinks && std::string_view(c.answer) == "link.csv") continue;
    dialogs.saveAnswers.push_back(c.answer);
    try {
      (commands.*GetParam().command)();
      ADD_FAILURE() << c.answer << ": no error";
    } catch (const SeminarError& error) {
      // The error's text is in CP1250 and the expected messages are UTF-8, so it is converted
      // before the comparison.
      EXPECT_EQ(cp1250ToUtf8(error.text()), c.message);
    }
  }
  for (const char* name : {"data/zoln.sko", "data/zoln.csv", "open.csv"}) EXPECT_EQ(readWholeFile(name), name);
}

TEST_P(DialogReports, AFolderThatDoesNotExistIsNamedAsMissing) {
  dialogs.saveAnswers.push_back(scratch.path() / "missing" / "report.out");
  try {
    (commands.*GetParam().command)();
    ADD_FAILURE() << "no error";
  } catch (const SeminarError& error) {
    // The error carries the path of the chosen file, not that of its missing folder.
    EXPECT_EQ(error.text(), FileError(FileProblem::NoFolder, scratch.path() / "missing" / "report.out").text());
  }
  EXPECT_FALSE(fs::exists(scratch.path() / "missing"));
}

// The lambda supplies the end of each test's name. GoogleTest requires these to be unique and made
// of letters, digits or underscores, which a new table row must respect.
INSTANTIATE_TEST_SUITE_P(Commands, DialogReports, ::testing::ValuesIn(kDialogCommands),
                         [](const auto& param) { return std::string(param.param.name); });

// The batches write relative to the working directory, so each test runs
// in a scratch folder of its own and goes back afterwards.
struct Batch {
  const char* name;
  void (Commands::*command)();
  const char* extension;
};

const Batch kBatches[] = {{"Tex", &Commands::saveAllTexRankings, ".tex"}, {"Text", &Commands::saveAllListings, ".txt"}};

void PrintTo(const Batch& batch, std::ostream* out) { *out << batch.name; }

class AllRankings : public CoreTest, public ::testing::WithParamInterface<Batch> {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // Remembered before the change of folder, since TearDown needs it to go back.
    home_ = fs::current_path();
    fs::current_path(scratch.path());
    LoadThreeSolvers(session);
    ChooseSeries2ByNick(session);
  }
  void TearDown() override {
    // TearDown runs before the member scratch is destroyed, also after a failed assertion, so the
    // process has left the scratch folder by then.
    fs::current_path(home_);
    CoreTest::TearDown();
  }
  fs::path Out(const std::string& stem) const { return fs::path("out") / (stem + GetParam().extension); }
  // The solvers' names or nicknames in the order they appear in a file.
  static std::string Order(const std::string& bytes, const std::string& prefix) {
    // Collects the offset of each name's first appearance and sorts by it. With B at 40, C at 90
    // and A at 120 the result is "BCA"; a name that is absent is left out, so a file with none of
    // them gives "".
    std::vector<std::pair<size_t, char>> found;
    for (char letter : {'A', 'B', 'C'})
      if (auto at = bytes.find(prefix + letter); at != std::string::npos) found.emplace_back(at, letter);
    std::sort(found.begin(), found.end());
    std::string order;
    for (auto& [at, letter] : found) order += letter;
    return order;
  }
  // The command fails with that problem of that file.
  void ExpectError(FileProblem problem, const fs::path& file) {
    try {
      (commands.*GetParam().command)();
      ADD_FAILURE() << "no error";
    } catch (const SeminarError& error) {
      EXPECT_EQ(error.text(), FileError(problem, file).text());
    }
  }

  ScratchFolder scratch;
  fs::path home_;
};

TEST_P(AllRankings, WriteSixRankingsByPointsThenRestoreTheChoices) {
  fs::create_directory("out");
  writeWholeFile(Out("name1"), "old");
  // Forgets the lines SetUp drew. One display of three solvers makes three calls, so redrawing for
  // each file as well would give 21.
  sink.setLineCalls = 0;
  (commands.*GetParam().command)();
  EXPECT_EQ(sink.setLineCalls, 3) << "the list is shown once, after the six files";
  const char* orders[] = {"ABC", "BCA", "CAB"};
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const std::string names = readWholeFile(Out("name" + std::to_string(n)));
    const std::string nicks = readWholeFile(Out("nick" + std::to_string(n)));
    EXPECT_EQ(Order(names, "Sur"), orders[n - 1]);
    EXPECT_EQ(Order(names, "nick"), "");
    EXPECT_EQ(Order(nicks, "nick"), orders[n - 1]);
    EXPECT_EQ(Order(nicks, "Sur"), "");
  }
  EXPECT_EQ(Current(session), (Settings{2, false, true}));
  ASSERT_EQ(sink.lines.size(), 3u);
  // Database order and nicknames are back in the list itself, not just in the view's fields.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(sink.lines[i], session.listLineOf(session.semester->solvers[i]));

  // Again: the same six files, replaced.
  const std::string first = readWholeFile(Out("nick3"));
  (commands.*GetParam().command)();
  // The last of the six files stands for all of them: a second run gives the same bytes, so
  // nothing from the first run leaks into it.
  EXPECT_EQ(readWholeFile(Out("nick3")), first);
}

TEST_P(AllRankings, WithoutTheOutFolderTheFirstFileFailsAndItsChoicesStay) {
  ExpectError(FileProblem::NoFolder, Out("name1"));
  EXPECT_FALSE(fs::exists("out"));
  // The choices are restored after a complete batch, not after a failure. These are the first
  // file's: series 1, by points, with names.
  EXPECT_EQ(Current(session), (Settings{1, true, false}));
  ASSERT_EQ(sink.lines.size(), 3u);
  EXPECT_NE(sink.lines[0].find("SurA"), std::string::npos) << "the list shows the failing file's view";
}

TEST_P(AllRankings, AFileThatCannotBeReplacedEndsTheBatchThere) {
  // Also creates the folder out, so the files before this one can be written. The order is name1,
  // nick1, name2, nick2, name3, nick3, which makes this the fourth.
  fs::create_directories(Out("nick2"));  // a folder in the file's place
  ExpectError(FileProblem::Folder, Out("nick2"));
  for (const char* written : {"name1", "nick1", "name2"}) EXPECT_TRUE(fileExists(Out(written))) << written;
  for (const char* skipped : {"name3", "nick3"}) EXPECT_FALSE(fs::exists(Out(skipped))) << skipped;
  // Series 2 and nicknames match the user's own choice, so it is the order by points that shows
  // nothing was restored. B leads series 2 and therefore stands on the first line.
  EXPECT_EQ(Current(session), (Settings{2, true, true}));
  EXPECT_NE(sink.lines[0].find("nickB"), std::string::npos) << "the list shows the failing file's view";
}

INSTANTIATE_TEST_SUITE_P(Batches, AllRankings, ::testing::ValuesIn(kBatches),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
