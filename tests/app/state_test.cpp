/*
 * Checks the application's start values and the path from its display calls to whatever display is
 * bound, here a recording sink that keeps panels, lines and progress. Panel and list calls are
 * compared with what the sink received, and redisplay is checked for both the order it gives the
 * semester's view and the lines it sends. Choices such as series and byPoints are read from the
 * shared state at each redisplay, so tests set them just before the call.
 */
#include "app/state.h"

#include <gtest/gtest.h>

#include "support/builders.h"
#include "support/recording_sink.h"

class StateTest : public CoreTest {};

namespace {

// Solvers are named A, B, C and so on by position, so a view's order can be read as a short
// string.
Semester WithTotals(const std::vector<int32_t>& totals) {
  Semester semester;
  for (size_t i = 0; i < totals.size(); ++i)
    semester.solvers.push_back(makeSolver(std::string(1, static_cast<char>('A' + i)), totals[i]));
  return semester;
}

std::string Names(const std::vector<Solver*>& view) {
  std::string names;
  for (const Solver* solver : view) names += solver->surname();
  return names;
}

}  // namespace

TEST_F(StateTest, StartUpValues) {
  const AppState& app = appState();
  EXPECT_EQ(app.semester, nullptr);
  EXPECT_TRUE(app.schools.empty());
  EXPECT_EQ(app.series, 1);
  EXPECT_FALSE(app.byPoints);
  EXPECT_FALSE(app.byNickname);
  EXPECT_EQ(app.problem, 0);
  EXPECT_EQ(app.dialogIndex, 0);
  EXPECT_EQ(app.fileName, std::filesystem::path("data") / "zoln.csv");
}

TEST_F(StateTest, PanelTexts) {
  const StatusPanels& info = appState().panels;
  info.showSolvers(41);
  info.showSchools(7);
  info.showCamp(23);
  info.showSemester(win1250("data/jeseň.csv"));
  EXPECT_EQ(sink.panels,
            (std::vector<std::string>{"Riešitelia: 41", "Školy: 7", "Sústredenie: 23", "Semester: data/jeseň.csv"}));
  // Clearing resets the solver, camp and semester panels but leaves the schools count at 7.
  info.clearAll();
  EXPECT_EQ(sink.panels, (std::vector<std::string>{"Riešitelia: 0", "Školy: 7", "Sústredenie: 0", "Semester: "}));
  info.showProgress(0, 0);
  EXPECT_EQ(sink.progress.back(), std::make_pair(0, 0));
}

TEST_F(StateTest, ListOperationsReachTheBoundDisplay) {
  setLine(0, "a");
  setLine(1, "b");
  // Setting an existing line replaces it, which is why "a" is gone from the result.
  setLine(0, "c");
  addLine("d");
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"c", "b", "d"}));
  deleteLine(1);
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"c", "d"}));
  clearLines();
  EXPECT_TRUE(sink.lines.empty());
  enableSemesterControls();
  EXPECT_EQ(sink.enabled, 1);
  disableSemesterControls();
  EXPECT_EQ(sink.enabled, 0);
}

// One character over the limit is cut, exactly the limit passes whole, and even 50 million
// characters reach the display as no more than the limit.
TEST_F(StateTest, TheListShowsALongLineCut) {
  const std::string longLine(kListLineLimit + 1, 'a');
  setLine(0, longLine);
  addLine(longLine.substr(0, kListLineLimit));
  addLine(std::string(50'000'000, 'b'));
  ASSERT_EQ(sink.lines.size(), 3u);
  EXPECT_EQ(sink.lines[0], longLine.substr(0, kListLineLimit));
  EXPECT_EQ(sink.lines[1], longLine.substr(0, kListLineLimit));
  EXPECT_EQ(sink.lines[2], std::string(kListLineLimit, 'b'));
}

TEST_F(StateTest, WithNoDisplayBoundNothingIsShown) {
  // With nullptr bound, calls are dropped without failing, and the panel keeps its bare caption.
  bindDisplay(nullptr);
  appState().panels.showSolvers(3);
  setLine(0, "x");
  EXPECT_TRUE(sink.lines.empty());
  EXPECT_EQ(sink.panels[0], "Riešitelia:");
}

TEST_F(StateTest, RedisplayWritesEveryLineAndTheProgress) {
  Semester semester = WithTotals({5, 7});
  sink.lines = {"old 0", "old 1"};
  appState().byPoints = true;
  redisplay(semester);
  ASSERT_EQ(sink.lines.size(), 2u);
  EXPECT_EQ(sink.lines[0], listLineOf(*semester.view[0]));
  EXPECT_EQ(sink.lines[0].substr(0, 7), "  1. B ");
  // Progress pairs a line's index with the last index, not the count: two solvers end at 1 of 1,
  // and one solver gives 0 of 0.
  EXPECT_EQ(sink.progress, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {1, 1}}));

  Semester one = WithTotals({1});
  sink.progress.clear();
  redisplay(one);
  EXPECT_EQ(sink.progress, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}}));

  Semester empty;
  sink.progress.clear();
  sink.setLineCalls = 0;
  // An empty semester must send neither lines nor progress, as it has no last index.
  redisplay(empty);
  EXPECT_TRUE(empty.view.empty());
  EXPECT_EQ(sink.setLineCalls, 0);
  EXPECT_TRUE(sink.progress.empty());
}

TEST_F(StateTest, RedisplayUsesTheCurrentChoices) {
  Semester semester = WithTotals({5, 7});
  appState().series = 2;
  appState().byPoints = true;
  // This 9 in series 2 puts A first, although B was built with the larger total.
  semester.solvers[0].cell(2, 11) = 9;
  redisplay(semester);
  EXPECT_EQ(Names(semester.view), "AB");
  appState().byPoints = false;
  // Taking the 9 away ensures that A's lead now comes from the order by name.
  semester.solvers[0].cell(2, 11) = 0;
  redisplay(semester);
  EXPECT_EQ(Names(semester.view), "AB");
}
