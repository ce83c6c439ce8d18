/*
 * Checks the state of a session and what it sends to its display, which a recording sink stands in
 * for. Panel texts and single list lines reach the sink at once, while the ranking gets there
 * through redisplay(), which builds the semester's view from the current choices, writes its lines
 * and reports progress. The tests therefore change solvers or choices first, call redisplay() and
 * then compare the view with the sink. The highlight and the current line are positions in that
 * view, so they have to be found again when its order changes.
 */
#include "app/session.h"

#include <gtest/gtest.h>

#include "support/builders.h"
#include "support/recording_sink.h"

class SessionTest : public CoreTest {};

namespace {

// Names the solvers A, B, C in the order of the totals, so their order by name is their order in
// solvers. The view is left for redisplay() to fill.
std::unique_ptr<Semester> WithTotals(const std::vector<int32_t>& totals) {
  auto semester = std::make_unique<Semester>();
  for (size_t i = 0; i < totals.size(); ++i)
    semester->solvers.push_back(makeSolver(std::string(1, static_cast<char>('A' + i)), totals[i]));
  return semester;
}

std::string Names(const std::vector<Solver*>& view) {
  std::string names;
  for (const Solver* solver : view) names += solver->surname();
  return names;
}

}  // namespace

TEST_F(SessionTest, StartUpValues) {
  EXPECT_EQ(session.semester, nullptr);
  EXPECT_TRUE(session.schools.empty());
  EXPECT_EQ(session.view.series, 1);
  EXPECT_FALSE(session.view.byPoints);
  EXPECT_FALSE(session.view.byNickname);
  EXPECT_EQ(session.problem, 0);
  EXPECT_EQ(session.dialogIndex, 0);
  EXPECT_EQ(session.file.name, std::filesystem::path("data") / "zoln.csv");
  EXPECT_FALSE(session.file.changed);
}

TEST_F(SessionTest, PanelTexts) {
  const StatusPanels& info = session.panels;
  info.showSolvers(41);
  info.showSchools(7);
  info.showCamp(23);
  info.showSemester(win1250("data/jeseň.csv"));
  EXPECT_EQ(sink.panels,
            (std::vector<std::string>{"Riešitelia: 41", "Školy: 7", "Sústredenie: 23", "Semester: data/jeseň.csv"}));
  // The solvers, camp and semester panels are reset, but the schools keep their 7.
  info.clearAll();
  EXPECT_EQ(sink.panels, (std::vector<std::string>{"Riešitelia: 0", "Školy: 7", "Sústredenie: 0", "Semester: "}));
  info.showProgress(0, 0);
  EXPECT_EQ(sink.progress.back(), std::make_pair(0, 0));
}

TEST_F(SessionTest, ListOperationsReachTheDisplay) {
  session.setLine(0, "a");
  // An index equal to the number of lines appends a line; a smaller one replaces the line there.
  session.setLine(1, "b");
  session.setLine(0, "c");
  session.addLine("d");
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"c", "b", "d"}));
  session.deleteLine(1);
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"c", "d"}));
  session.clearLines();
  EXPECT_TRUE(sink.lines.empty());
}

TEST_F(SessionTest, TheListShowsALongLineCut) {
  const std::string longLine(kListLineLimit + 1, 'a');
  session.setLine(0, longLine);
  // Exactly at the limit, so this one must come through whole.
  session.addLine(longLine.substr(0, kListLineLimit));
  session.addLine(std::string(50'000'000, 'b'));
  ASSERT_EQ(sink.lines.size(), 3u);
  EXPECT_EQ(sink.lines[0], longLine.substr(0, kListLineLimit));
  EXPECT_EQ(sink.lines[1], longLine.substr(0, kListLineLimit));
  EXPECT_EQ(sink.lines[2], std::string(kListLineLimit, 'b'));
}

// Two sessions do not share anything: what one shows never reaches the
// other's display.
TEST_F(SessionTest, EachSessionShowsOnItsOwnDisplay) {
  RecordingSink other;
  Session second(other);
  second.panels.showSolvers(3);
  second.setLine(0, "x");
  EXPECT_TRUE(sink.lines.empty());
  // No number follows the colon: the panel still has its first text, which a count of 0 would have
  // changed.
  EXPECT_EQ(sink.panel(StatusPanel::Solvers), "Riešitelia:");
  EXPECT_EQ(other.lines, std::vector<std::string>{"x"});
}

TEST_F(SessionTest, RedisplayWritesEveryLineAndTheProgress) {
  session.semester = WithTotals({5, 7});
  const Semester& semester = *session.semester;
  // Two old lines for two solvers: they have to be overwritten, not added to.
  sink.lines = {"old 0", "old 1"};
  session.view.byPoints = true;
  session.redisplay();
  ASSERT_EQ(sink.lines.size(), 2u);
  EXPECT_EQ(sink.lines[0], session.listLineOf(*semester.view[0]));
  EXPECT_EQ(sink.lines[0].substr(0, 7), "  1. B ");
  // Pairs of line index and last index, so two solvers give 0 of 1 and 1 of 1, and a single one
  // gives 0 of 0.
  EXPECT_EQ(sink.progress, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {1, 1}}));

  session.semester = WithTotals({1});
  sink.progress.clear();
  session.redisplay();
  EXPECT_EQ(sink.progress, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}}));

  session.semester = std::make_unique<Semester>();
  sink.progress.clear();
  sink.setLineCalls = 0;
  session.redisplay();
  EXPECT_TRUE(session.semester->view.empty());
  EXPECT_EQ(sink.setLineCalls, 0);
  EXPECT_TRUE(sink.progress.empty());
}

TEST_F(SessionTest, RedisplayUsesTheCurrentChoices) {
  session.semester = WithTotals({5, 7});
  Semester& semester = *session.semester;
  session.view.series = 2;
  session.view.byPoints = true;
  // The 9 in this cell puts A first, although A has the lower total of the two.
  semester.solvers[0].cell(2, 11) = 9;
  session.redisplay();
  EXPECT_EQ(Names(semester.view), "AB");
  session.view.byPoints = false;
  semester.solvers[0].cell(2, 11) = 0;
  session.redisplay();
  EXPECT_EQ(Names(semester.view), "AB");
}

// The highlight and the current solver's line go with their solvers to
// their new lines; a view older than the solvers (one was added) keeps the
// highlight where it is.
TEST_F(SessionTest, RedisplayKeepsTheHighlightedAndTheCurrentSolver) {
  session.semester = WithTotals({5, 9, 7});  // by name A B C; by points B C A
  Semester& semester = *session.semester;
  session.redisplay();
  struct Step {
    bool byPoints;
    int32_t highlighted;  // before the redisplay
    const char* expected;
  };
  const Step steps[] = {{true, 0, "A"}, {false, 2, "A"}, {true, 1, "B"}, {true, 2, "A"}, {false, 1, "C"}};
  for (const Step& step : steps) {
    sink.highlighted = step.highlighted;
    session.currentIndex = 1;  // B
    session.view.byPoints = step.byPoints;
    session.redisplay();
    // A highlight of -1, cast to size_t, would index far outside the view.
    ASSERT_GE(sink.highlighted, 0);
    EXPECT_EQ(std::string(semester.view[static_cast<size_t>(sink.highlighted)]->surname()), step.expected);
    EXPECT_EQ(semester.view[static_cast<size_t>(session.currentLine)], &semester.solvers[1]);
  }
  sink.highlighted = 1;
  semester.solvers.push_back(makeSolver("D", 1));
  session.redisplay();
  EXPECT_EQ(sink.highlighted, 1);
  // -1 is no highlight, and a redisplay must not create one.
  sink.highlighted = -1;
  session.redisplay();
  EXPECT_EQ(sink.highlighted, -1);
}
