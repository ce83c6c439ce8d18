#include "app/points_entry.h"
#include "scoring/series_score.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "app/commands.h"
#include "app/session.h"
#include "records/cp1250.h"
#include "support/builders.h"
#include "support/recording_sink.h"

namespace {

// A solver of the given year with the given points in series 1 (-1 where
// nothing is given), already scored.
Solver Scored(const char* surname, int grade, std::initializer_list<std::pair<int, int32_t>> points) {
  Solver solver = makeSolver(surname, 0, 0, grade);
  for (auto [problem, value] : points) solver.cell(1, problem) = value;
  for (int series = 1; series <= 3; ++series) recalculateSeries(solver, series);
  return solver;
}

}  // namespace

// Database order A, B, C with series-1 scores 28, 9 and 12: A a year-1
// solver with the worked example's points, B a year-3 solver whose 8 on
// problem 1 does not count, C a year-1 solver with 12 points on problem 4
// as a file may hold them.
class PointsEntryTest : public CoreTest {
 protected:
  Semester* semester = nullptr;

  void SetUp() override {
    CoreTest::SetUp();
    session.schools = {makeSchool("GAB")};
    session.semester = std::make_unique<Semester>();
    semester = session.semester.get();
    semester->solvers.push_back(Scored("A", 1, {{1, 5}, {2, 3}, {4, 9}, {5, 0}, {6, 7}, {8, 2}, {9, 4}}));
    semester->solvers.push_back(Scored("B", 3, {{1, 8}, {4, 9}}));
    semester->solvers.push_back(Scored("C", 1, {{4, 12}}));
    session.redisplay();
  }

  Solver& solver(size_t i) { return semester->solvers[i]; }

  // Makes solver `index` current as if its line were chosen, and confirms
  // the dialog with the given boxes changed from what it showed.
  void Confirm(int32_t index, std::initializer_list<std::pair<int, const char*>> changes) {
    const PointsTexts shown = pointsEntryContents(session, index).points;
    PointsTexts typed = shown;
    for (auto [problem, text] : changes) typed[static_cast<size_t>(problem - 1)] = text;
    confirmPoints(session, index, session.view.series, typed, shown);
  }

  void Choose(int32_t index) {
    session.currentIndex = index;
    for (size_t line = 0; line < semester->view.size(); ++line)
      if (semester->view[line] == &solver(static_cast<size_t>(index))) session.currentLine = static_cast<int32_t>(line);
  }
};

TEST_F(PointsEntryTest, OkayStoresADigitOrADashAndEverythingElseAsNoPoints) {
  const std::pair<const char*, int32_t> cases[] = {
      {"7", 7}, {"0", 0}, {"9", 9}, {"-", -1}, {"", -1}, {"10", -1}, {" 7", -1}, {"7 ", -1}, {"a", -1}, {"--", -1},
  };
  for (auto [text, stored] : cases) {
    solver(0).cell(1, 2) = 3;
    Confirm(0, {{2, text}});
    EXPECT_EQ(solver(0).cell(1, 2), stored) << '"' << text << '"';
  }
  session.view.series = 3;
  Confirm(0, {{9, "5"}});
  EXPECT_EQ(solver(0).cell(3, 9), 5);
  EXPECT_EQ(solver(0).cell(1, 9), 4);
}

TEST_F(PointsEntryTest, ShowPosGivesTheSolversPointsOfTheCurrentSeries) {
  PointsEntryContents shown = pointsEntryContents(session, 2);
  EXPECT_TRUE(shown.hasSolver);
  EXPECT_EQ(shown.points, (PointsTexts{"-", "-", "-", "12", "-", "-", "-", "-", "-"}));
  EXPECT_EQ(cp1250ToUtf8(shown.caption), "X C, 1. ročník, Gymnázium, Hlavna 1, Mesto");
  EXPECT_EQ(cp1250ToUtf8(shown.seriesLabel), "1. séria:");

  session.view.series = 2;
  solver(0).cell(2, 3) = 6;
  shown = pointsEntryContents(session, 0);
  EXPECT_EQ(shown.points[2], "6");
  EXPECT_EQ(shown.points[0], "-");
  EXPECT_EQ(cp1250ToUtf8(shown.seriesLabel), "2. séria:");
}

TEST_F(PointsEntryTest, WithoutASolverTheDialogIsEmptyAndOkStoresNothing) {
  auto expectEmpty = [this](int32_t index, const char* what) {
    const PointsEntryContents shown = pointsEntryContents(session, index);
    EXPECT_FALSE(shown.hasSolver) << what;
    EXPECT_EQ(shown.caption, "") << what;
    EXPECT_EQ(shown.points, PointsTexts{}) << what;
    EXPECT_EQ(cp1250ToUtf8(shown.seriesLabel), "1. séria:") << what;
    PointsTexts typed;
    typed.fill("5");
    confirmPoints(session, index, session.view.series, typed, shown.points);
  };
  const int calls = sink.setLineCalls;
  expectEmpty(3, "just past the last solver");
  expectEmpty(-1, "negative");
  semester->solvers.clear();
  semester->view.clear();
  expectEmpty(0, "a semester without solvers");
  session.semester.reset();
  expectEmpty(0, "no semester");
  EXPECT_EQ(sink.setLineCalls, calls);
}

TEST_F(PointsEntryTest, InTheOrderByNameOkRewritesOnlyTheSolversLine) {
  Choose(1);
  const auto before = sink.lines;
  const int calls = sink.setLineCalls;
  Confirm(1, {{5, "9"}, {6, "x"}});
  EXPECT_EQ(solver(1).cell(1, 5), 9);
  EXPECT_EQ(solver(1).cell(1, 6), -1);
  EXPECT_EQ(solver(1).seriesScore(1), 18);
  EXPECT_EQ(solver(1).runningTotal(1), 18);
  EXPECT_EQ(sink.setLineCalls, calls + 1);
  EXPECT_EQ(sink.lines[1], session.listLineOf(solver(1)));
  EXPECT_EQ(sink.lines[0], before[0]);
  EXPECT_EQ(sink.lines[2], before[2]);
}

TEST_F(PointsEntryTest, InTheOrderByPointsAChangedScoreRebuildsTheList) {
  commands.chooseOrder(1);  // A 28, C 12, B 9
  Choose(1);
  ASSERT_EQ(session.currentLine, 2);
  Confirm(1, {{5, "9"}});  // B: 18
  EXPECT_EQ(semester->view[1], &solver(1));
  EXPECT_EQ(solver(1).place, 2);
  EXPECT_EQ(solver(2).place, 3);
  EXPECT_EQ(sink.lines[1].substr(0, 6), "  2. B");
  EXPECT_EQ(sink.lines[2].substr(0, 6), "  3. C");
}

TEST_F(PointsEntryTest, InTheOrderByPointsAnUnchangedScoreRewritesOnlyTheSolversLine) {
  commands.chooseOrder(1);
  Choose(1);
  const auto before = sink.lines;
  const int calls = sink.setLineCalls;
  Confirm(1, {{1, "2"}});  // problem 1 does not count in year 3
  EXPECT_EQ(solver(1).cell(1, 1), 2);
  EXPECT_EQ(solver(1).seriesScore(1), 9);
  EXPECT_EQ(sink.setLineCalls, calls + 1);
  EXPECT_EQ(sink.lines[2], session.listLineOf(solver(1)));
  EXPECT_NE(sink.lines[2], before[2]);
  EXPECT_EQ(sink.lines[1], before[1]);
}

// A value of the file beyond one digit stays unless its own box was
// changed; points typed follow the rule.
TEST_F(PointsEntryTest, UntouchedBoxesKeepPointsTheFileHeld) {
  Choose(2);
  Confirm(2, {{1, "3"}});
  EXPECT_EQ(solver(2).cell(1, 4), 12);
  EXPECT_EQ(solver(2).cell(1, 1), 3);
  EXPECT_EQ(solver(2).seriesScore(1), 15);
  EXPECT_EQ(sink.lines[2], session.listLineOf(solver(2)));

  Confirm(2, {{4, "13"}, {2, "12"}});
  EXPECT_EQ(solver(2).cell(1, 4), -1);
  EXPECT_EQ(solver(2).cell(1, 2), -1);
  EXPECT_EQ(solver(2).seriesScore(1), 3);
}

// After a new order currentLine shows another solver; the confirmed solver's
// own line is rewritten, not that one.
TEST_F(PointsEntryTest, OkAfterANewOrderRewritesTheLineWhereTheSolverStands) {
  Choose(2);                // in database order: line 2
  commands.chooseOrder(1);  // A, C, B: C on line 1, B on line 2
  const std::string lineOfB = sink.lines[2];
  Confirm(2, {{9, "0"}});  // counted 0 either way: the score stays 12
  EXPECT_EQ(sink.lines[1], session.listLineOf(solver(2)));
  EXPECT_EQ(sink.lines[2], lineOfB);
}

TEST_F(PointsEntryTest, OkStoresIntoTheCurrentSeriesOnly) {
  session.view.series = 2;
  Choose(0);
  Confirm(0, {{1, "6"}, {2, "5"}});
  EXPECT_EQ(solver(0).cell(2, 1), 6);
  EXPECT_EQ(solver(0).seriesScore(2), 11);
  EXPECT_EQ(solver(0).runningTotal(2), 39);
  EXPECT_EQ(solver(0).cell(1, 1), 5);
  EXPECT_EQ(solver(0).seriesScore(1), 28);
}
