/*
 * Checks how a semester's view is ordered, numbered and written out as list lines. Refresh fills
 * the view from the solvers, sorts it if asked, gives out the ranks and sends the lines and the
 * progress to the sink; SortView only reorders the existing view. The order of equal totals is
 * part of the contract, so a plain quicksort serves as the reference for it. Tests read the
 * settings from the shared App(), so the choice of points or nickname must be set before the call
 * that depends on it.
 */
#include <random>

#include <gtest/gtest.h>

#include "records/records.h"
#include "support/builders.h"
#include "support/recording_sink.h"

namespace {

// The quicksort exactly as users know its order of equal totals, written
// plainly: recursive, pivot at lo, strictly greater keys move left.
void ReferenceSort(std::vector<Riesitel*>& view, int lo, int hi, int series) {
  // Also ends at once for an empty view, where hi is -1.
  if (hi <= lo) return;
  const int32_t pivot = view[static_cast<size_t>(lo)]->TotalScore(series);
  // Positions lo + 1 to m hold the totals found greater than the pivot so far.
  int m = lo;
  for (int i = lo + 1; i <= hi; ++i) {
    // Equal totals must stay put here: with >= their final order would differ.
    if (view[static_cast<size_t>(i)]->TotalScore(series) > pivot) {
      ++m;
      std::swap(view[static_cast<size_t>(m)], view[static_cast<size_t>(i)]);
    }
  }
  // Puts the pivot between the two sides, and this swap is what reorders equal totals. For 5, 7,
  // 5, 7, 5 the scan gives A B D C E, and swapping A with D gives D B A C E.
  std::swap(view[static_cast<size_t>(lo)], view[static_cast<size_t>(m)]);
  // The pivot at m is left out of both halves, so each call works on a shorter range.
  ReferenceSort(view, lo, m - 1, series);
  ReferenceSort(view, m + 1, hi, series);
}

Semester WithTotals(const std::vector<int32_t>& totals) {
  Semester semester;
  for (size_t i = 0; i < totals.size(); ++i) {
    std::string name(1, static_cast<char>('A' + i % 26));
    // Past 26 solvers the index is added to keep names distinct: solver 26 is A26.
    if (i >= 26) name += std::to_string(i);
    semester.Solvers.push_back(MakeSolver(name, totals[i]));
  }
  return semester;
}

std::string Names(const std::vector<Riesitel*>& view) {
  std::string names;
  for (const Riesitel* solver : view) names += solver->Surname;
  return names;
}

std::vector<int32_t> Ranks(const Semester& semester) {
  std::vector<int32_t> ranks;
  for (const Riesitel* solver : semester.View) ranks.push_back(solver->Rank);
  return ranks;
}

}  // namespace

class ViewTest : public CoreTest {
 protected:
  void SetUp() override {
    // The schools are set after the base set-up, so nothing it does to App() can replace them.
    CoreTest::SetUp();
    App().Schools = {MakeSchool("GAB"), MakeSchool(".ZS")};
  }
};

// Equal totals share the first place of their group and the next group skips the places used up:
// 9, 9, 9, 3, 3, 1 gives 1, 1, 1, 4, 4, 6.
TEST_F(ViewTest, OrderAndSharedPlacesByPoints) {
  struct Case {
    std::vector<int32_t> totals;
    const char* order;
    std::vector<int32_t> ranks;
  };
  const Case cases[] = {
      {{5, 7, 5, 7, 5}, "DBACE", {1, 1, 3, 3, 3}},
      {{3, 9, 9, 3, 9, 1}, "EBCADF", {1, 1, 1, 4, 4, 6}},
      {{4, 4, 4, 4}, "ABCD", {1, 1, 1, 1}},
      {{1, 2, 3}, "CBA", {1, 2, 3}},
      {{8}, "A", {1}},
  };
  App().ByPoints = true;
  for (const auto& c : cases) {
    Semester semester = WithTotals(c.totals);
    semester.Refresh(1, true);
    EXPECT_EQ(Names(semester.View), c.order);
    EXPECT_EQ(Ranks(semester), c.ranks) << c.order;
  }
}

// A and C both have 5 points but do not share a place, as the numbers here just count the lines.
TEST_F(ViewTest, DatabaseOrderNumbersEveryLine) {
  Semester semester = WithTotals({5, 7, 5});
  semester.Refresh(1, false);
  EXPECT_EQ(Names(semester.View), "ABC");
  EXPECT_EQ(Ranks(semester), (std::vector<int32_t>{1, 2, 3}));
}

// Column 10 holds the series score and column 11 the running total. A wins the series 30 to 10,
// yet B comes first with 50 against 40.
TEST_F(ViewTest, TheSortKeyIsTheRunningTotalOfTheSeries) {
  Semester semester = WithTotals({0, 0});
  semester.Solvers[0].Cell(2, 10) = 30;  // best in series 2 ...
  semester.Solvers[0].Cell(2, 11) = 40;
  semester.Solvers[1].Cell(2, 10) = 10;  // ... but behind after it
  semester.Solvers[1].Cell(2, 11) = 50;
  App().ByPoints = true;
  semester.Refresh(2, true);
  EXPECT_EQ(Names(semester.View), "BA");
}

TEST_F(ViewTest, SortMatchesThePlainQuicksortOnRandomAndAdversarialInput) {
  // The fixed seed gives the same inputs on each run, so a failure can be repeated.
  std::mt19937 random(20261215);
  std::vector<std::vector<int32_t>> inputs;
  for (int round = 0; round < 300; ++round) {
    const size_t n = random() % 200;
    // At most 20 different totals among up to 199 solvers, so ties are frequent and their order is
    // really tested.
    const int32_t spread = 1 + static_cast<int32_t>(random() % 20);
    std::vector<int32_t> totals(n);
    for (auto& total : totals) total = static_cast<int32_t>(random() % static_cast<uint32_t>(spread));
    inputs.push_back(totals);
  }
  std::vector<int32_t> ascending(500), descending(500), organ(500), equal(500, 7), sawtooth(500);
  for (int i = 0; i < 500; ++i) {
    ascending[static_cast<size_t>(i)] = i;
    descending[static_cast<size_t>(i)] = 500 - i;
    organ[static_cast<size_t>(i)] = i < 250 ? i : 500 - i;
    sawtooth[static_cast<size_t>(i)] = i % 7;
  }
  // The extreme values would expose a comparison made by subtracting, which overflows.
  inputs.insert(inputs.end(), {ascending, descending, organ, equal, sawtooth, {INT32_MIN, INT32_MAX, -1, 0}});
  // Descending with one disorder at either end.
  std::vector<int32_t> almost = descending;
  almost.back() = 1000;
  inputs.push_back(almost);
  almost = descending;
  almost.front() = -1;
  inputs.push_back(almost);

  for (const auto& totals : inputs) {
    Semester semester = WithTotals(totals);
    // Both sorts must start from the same database order, so the copy is taken before SortView
    // changes the view.
    semester.Refresh(1, false);
    std::vector<Riesitel*> expected = semester.View;
    ReferenceSort(expected, 0, static_cast<int>(expected.size()) - 1, 1);
    semester.SortView(1);
    // Compares pointers, not totals, so solvers with equal totals must also match one by one.
    ASSERT_EQ(semester.View, expected) << "n = " << totals.size();
  }
}

TEST_F(ViewTest, SortingManyEqualTotalsNeedsNoDeepRecursion) {
  // With recursion this many equal totals would need a stack frame each.
  Semester semester = WithTotals(std::vector<int32_t>(200000, 3));
  semester.Refresh(3, false);
  // No total is greater than another, so sorting must leave the view as it was. ReferenceSort is
  // not used here, since it would go one call deeper for each solver.
  const std::vector<Riesitel*> before = semester.View;
  semester.SortView(3);
  EXPECT_EQ(semester.View, before);
}

TEST_F(ViewTest, RefreshWritesEveryLineAndTheProgress) {
  Semester semester = WithTotals({5, 7});
  sink.lines = {"old 0", "old 1"};
  App().ByPoints = true;
  semester.Refresh(1, true);
  ASSERT_EQ(sink.lines.size(), 2u);
  EXPECT_EQ(sink.lines[0], semester.View[0]->ListLine(1));
  EXPECT_EQ(sink.lines[0].substr(0, 7), "  1. B ");
  // Each pair is a line's index and the last index, so one line reports {0, 0} and an empty view
  // reports nothing.
  EXPECT_EQ(sink.progress, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {1, 1}}));

  Semester one = WithTotals({1});
  sink.progress.clear();
  one.Refresh(1, true);
  EXPECT_EQ(sink.progress, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}}));

  Semester empty;
  sink.progress.clear();
  sink.setLineCalls = 0;
  empty.Refresh(1, true);
  EXPECT_TRUE(empty.View.empty());
  EXPECT_EQ(sink.setLineCalls, 0);
  EXPECT_TRUE(sink.progress.empty());
}

TEST_F(ViewTest, RedisplayUsesTheCurrentChoices) {
  Semester semester = WithTotals({5, 7});
  App().CurSeries = 2;
  App().ByPoints = true;
  // In series 1 B leads by 7 to 5, so A can come first only if the current series is used.
  semester.Solvers[0].Cell(2, 11) = 9;
  semester.Redisplay();
  EXPECT_EQ(Names(semester.View), "AB");
  App().ByPoints = false;
  // Takes away the lead that put A first; with points off, the database order must hold
  // regardless.
  semester.Solvers[0].Cell(2, 11) = 0;
  semester.Redisplay();
  EXPECT_EQ(Names(semester.View), "AB");
}

TEST_F(ViewTest, ListLines) {
  Riesitel ema = Riesitel::CreateBlank();
  ema.FirstName = "Ema";
  ema.Surname = "Abel";
  ema.Grade = 1;
  ema.Rank = 1;
  ema.CampMark = true;
  const int32_t points[] = {5, 3, -1, 9, 0, 7, -1, 2, 4};
  for (int p = 1; p <= 9; ++p) ema.Cell(1, p) = points[p - 1];
  // Fills columns 10 and 11 from the points: the best five, 9 + 7 + 5 + 4 + 3, make 28.
  ema.Recalc(1);
  EXPECT_EQ(ema.ListLine(1), "  1.*Abel Ema             1      GAB  5 3 - 9 0 7 - 2 4  28  28");
  // The widths are 4 for the rank and its dot, 1 for the camp mark, 20 for the name, 2 for the
  // grade, 9 for the school, 19 for the points and 8 for the two sums, 63 in all.
  EXPECT_EQ(ema.ListLine(1).size(), 63u);

  Riesitel ivan = Riesitel::CreateBlank();
  ivan.FirstName = "Ivan";
  ivan.Surname = "Bors";
  ivan.Grade = 3;
  ivan.Rank = 1;
  ivan.SchoolIndex = 1;
  // Only the running total is set, with no Recalc, so the line shows the stored 0 and 28.
  ivan.Cell(1, 11) = 28;
  EXPECT_EQ(ivan.ListLine(1), "  1. Bors Ivan            3      .ZS  - - - - - - - - -   0  28");

  // Minimum widths only: long values push the rest of the line right.
  ivan.Surname = "Bartolomejovicsovsky";  // 20 letters + blank + Ivan = 25 characters
  ivan.Rank = 1234;
  ivan.Cell(1, 1) = 10;
  // Only -1 is shown as a dash; other negative points are printed as numbers.
  ivan.Cell(1, 2) = -5;
  App().Schools[1].Code = "ABCDEFGHIJ";
  EXPECT_EQ(ivan.ListLine(1), "1234. Bartolomejovicsovsky Ivan 3 ABCDEFGHIJ  10 -5 - - - - - - -   0  28");

  App().ByNick = true;
  // Ivan has no nickname, so the mark's blank and the 20 of the name field make 21 blanks; the
  // surname does not step in.
  EXPECT_EQ(ivan.ListLine(1).substr(0, 26), "1234." + std::string(21, ' '));

  ivan.SchoolIndex = 9;  // beyond the school list: no code
  EXPECT_EQ(ivan.ListLine(1).substr(26, 11), " 3" + std::string(9, ' '));
}
