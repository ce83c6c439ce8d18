// The published ranking's parts and changes of place.

#include <gtest/gtest.h>

#include "records/cp1250.h"
#include "scoring/result_parts.h"
#include "support/builders.h"

namespace {

// One solver of a case: the totals after series 1 and 2, whether anything
// was handed in in each, and the change expected in series 2.
struct Row {
  int before;
  int now;
  // Kept apart from the totals because a total of 0 does not tell whether anything was handed in:
  // {0, 0, true, false} held a place after series 1, while {0, 4, false, true} is new.
  bool handedBefore;
  bool handedNow;
  PlaceChange expected;
};

// Solvers are added in the order of the rows, so a row's index is also its solver's index.
struct ChangeCase {
  const char* what;
  std::vector<Row> rows;
};

// The number of places is positive in both directions; only the kind tells up from down.
constexpr PlaceChange up(int by) { return {PlaceChange::Kind::Up, by}; }
constexpr PlaceChange down(int by) { return {PlaceChange::Kind::Down, by}; }
constexpr PlaceChange kSame{PlaceChange::Kind::Same, 0};
constexpr PlaceChange kNew{PlaceChange::Kind::New, 0};
constexpr PlaceChange kNone{};

// Writes the running totals straight into their column without recalculating, so they need not
// agree with the points. The row's expected change is not used here.
Solver solverOf(const Row& row, int grade = 1) {
  Solver solver = makeSolver("S", 0, 0, grade);
  // A zero marks the problem as handed in without adding points.
  if (row.handedBefore) solver.cell(1, 4) = 0;
  if (row.handedNow) solver.cell(2, 4) = 0;
  solver.cell(1, kRunningTotalColumn) = row.before;
  solver.cell(2, kRunningTotalColumn) = row.now;
  solver.cell(3, kRunningTotalColumn) = row.now;
  return solver;
}

// A place is one more than the number of greater totals. In "shared before, apart now" the totals
// 10, 10, 20 give places 2, 2, 1 and then 30, 20, 25 give 1, 3, 2: up 1, down 1, down 1.
const ChangeCase kChangeCases[] = {
    {"one overtakes another", {{10, 11, true, true, down(1)}, {5, 20, true, true, up(1)}}},
    {"nothing moves", {{10, 20, true, true, kSame}, {5, 6, true, true, kSame}}},
    {"shared before, apart now",
     {{10, 30, true, true, up(1)}, {10, 20, true, true, down(1)}, {20, 25, true, true, down(1)}}},
    {"apart before, shared now: both take the first place of the tie",
     {{30, 30, true, false, kSame}, {20, 30, true, true, up(1)}, {10, 30, true, true, up(2)}}},
    {"new in series 2, and nothing handed in at all",
     {{0, 5, false, true, kNew}, {0, 0, false, false, kNone}, {3, 3, true, false, down(1)}}},
    {"only zero points before counts as having taken part", {{0, 0, true, false, down(1)}, {0, 4, false, true, kNew}}},
};

TEST(PlaceChanges, AgainstTheRankingAfterTheSeriesBefore) {
  for (const ChangeCase& c : kChangeCases) {
    SCOPED_TRACE(c.what);
    Semester semester;
    for (const Row& row : c.rows) semester.solvers.push_back(solverOf(row));
    buildView(semester, {2, true, false});
    // With no categories all the solvers fall into one part.
    const auto parts = rankedParts(semester.view, {2, true, false}, {});
    ASSERT_EQ(parts.size(), 1u);
    for (const RankedRow& ranked : parts[0].rows) {
      // Rows come in ranking order, so the solver's offset in the vector leads back to its case
      // row. This holds only while the vector does not grow after the view is built.
      const auto i = static_cast<size_t>(ranked.solver - semester.solvers.data());
      EXPECT_EQ(ranked.change, c.rows[i].expected) << "row " << i;
    }
  }
}

TEST(PlaceChanges, NoneInSeriesOne) {
  Semester semester;
  semester.solvers.push_back(solverOf({10, 10, true, true, kNone}));
  buildView(semester, {1, true, false});
  // Even a solver with points and work handed in gets no change, as no ranking precedes series 1.
  EXPECT_EQ(rankedParts(semester.view, {1, true, false}, {})[0].rows[0].change, kNone);
}

// Grades 9 and 1 apart from 2 and 3; grade 4 in no category goes to the
// part after them, and an empty category stays as a part.
TEST(RankedParts, PlacesAndChangesCountWithinTheirCategory) {
  // Among grades 9 and 1 the totals go from 10 and 15 to 25 and 20, so the two swap places 1 and
  // 2. Over the whole view they would now stand second and third, behind the 30 of grade 2.
  Semester semester;
  semester.solvers.push_back(solverOf({20, 30, true, true, kNone}, 2));
  semester.solvers.push_back(solverOf({10, 25, true, true, kNone}, 9));
  semester.solvers.push_back(solverOf({15, 20, true, true, kNone}, 1));
  semester.solvers.push_back(solverOf({5, 20, true, true, kNone}, 4));
  const ViewSettings settings{2, true, false};
  buildView(semester, settings);
  // The parts keep this order, whatever the totals; nobody here is in grade 7, so the third part
  // is empty.
  const Categories categories{{win1250("Mladší"), {9, 1}}, {win1250("Starší"), {2, 3}}, {"Nikto", {7}}};
  const auto parts = rankedParts(semester.view, settings, categories);
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts[0].name, win1250("Mladší"));
  ASSERT_EQ(parts[0].rows.size(), 2u);
  EXPECT_EQ(parts[0].rows[0].solver->grade, 9);
  EXPECT_EQ(parts[0].rows[0].place, 1);
  EXPECT_EQ(parts[0].rows[0].change, up(1));
  EXPECT_EQ(parts[0].rows[1].place, 2);
  EXPECT_EQ(parts[0].rows[1].change, down(1));
  ASSERT_EQ(parts[1].rows.size(), 1u);
  EXPECT_EQ(parts[1].rows[0].place, 1);
  EXPECT_EQ(parts[1].rows[0].change, kSame);
  EXPECT_TRUE(parts[2].rows.empty());
  EXPECT_EQ(parts[3].name, uncategorisedName());
  ASSERT_EQ(parts[3].rows.size(), 1u);
  EXPECT_EQ(parts[3].rows[0].solver->grade, 4);
}

}  // namespace
