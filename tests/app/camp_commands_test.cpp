// Camp selection and its commands: the rule's marks, hand marks, clearing
// and the toggle.

#include <algorithm>
#include <set>
#include <vector>

#include "app/commands.h"
#include "scoring/camp.h"
#include "support/builders.h"
#include "support/recording_sink.h"

namespace {

constexpr int kPlain = 0;   // school 0 has an ordinary code
constexpr int kDotted = 1;  // school 1 is dotted

// Gives each test an empty semester and two schools, whose order in the list must match kPlain and
// kDotted.
class CampTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    session.schools = {makeSchool("GAB"), makeSchool(".ZS")};
    session.semester = std::make_unique<Semester>();
  }
  Semester& semester() { return *session.semester; }

  // n solvers whose order after series 3 is database order, place p being
  // solver p - 1; earlier series rank them the other way round, so only
  // series 3 can give this order.
  void MakeSolvers(int n, const std::set<int>& dottedPlaces = {}) {
    // Solver 0 gets 1000 in series 3 and solver 39 gets 961, while the points given to makeSolver
    // rise with i.
    for (int i = 0; i < n; ++i) {
      Solver solver = makeSolver("S" + std::to_string(i), i, dottedPlaces.count(i + 1) ? kDotted : kPlain);
      solver.cell(3, 11) = 1000 - i;
      semester().solvers.push_back(solver);
    }
  }
  // Numbers are positions in the database, counted from 1. They equal places in the ranking only
  // for solvers made by MakeSolvers.
  std::set<int> MarkedPlaces() {
    std::set<int> places;
    for (size_t i = 0; i < semester().solvers.size(); ++i)
      if (semester().solvers[i].campMark) places.insert(static_cast<int>(i) + 1);
    return places;
  }
};

// Both ends are included; a from above to gives an empty set.
std::set<int> Range(int from, int to) {
  std::set<int> places;
  for (int p = from; p <= to; ++p) places.insert(p);
  return places;
}

std::set<int> Join(std::set<int> a, const std::set<int>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

struct RuleCase {
  // Becomes the test's name, so it must be unique and hold only letters, digits and underscores.
  const char* what;
  int solvers;
  std::set<int> dottedPlaces;
  std::set<int> marked;
};

// GoogleTest finds this by argument lookup, so it must stay in RuleCase's namespace; a failure
// then shows the case's name instead of raw bytes.
void PrintTo(const RuleCase& rule, std::ostream* out) { *out << rule.what; }

class CampRules : public CampTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(CampRules, MarkTheBestThenDottedSchoolsAndShowTheCount) {
  const RuleCase& rule = GetParam();
  MakeSolvers(rule.solvers, rule.dottedPlaces);
  session.view.series = 1;              // the list's own series plays no part
  for (int run = 1; run <= 2; ++run) {  // marking twice changes nothing
    SCOPED_TRACE(run);
    commands.markCampByRules();
    EXPECT_EQ(MarkedPlaces(), rule.marked);
    EXPECT_EQ(campCount(semester()), static_cast<int32_t>(rule.marked.size()));
    EXPECT_EQ(sink.panel(StatusPanel::Camp), "Sústredenie: " + std::to_string(rule.marked.size()));
  }
}

// With five dotted, places 3 and 8 are already among the best 20, so only 25, 26 and 30 are added,
// 23 marks in all. With thirty dotted at 21 to 50, only the first 15 of them are marked, which
// ends the marks at place 35.
const RuleCase kRuleCases[] = {
    {"no_solvers", 0, {}, {}},
    {"ten_solvers", 10, {}, Range(1, 10)},
    {"forty_without_dotted", 40, {}, Range(1, 20)},
    {"forty_with_five_dotted", 40, {3, 8, 25, 26, 30}, Join(Range(1, 20), {25, 26, 30})},
    {"sixty_with_thirty_dotted", 60, Range(21, 50), Range(1, 35)},
};

INSTANTIATE_TEST_SUITE_P(Cases, CampRules, ::testing::ValuesIn(kRuleCases),
                         [](const auto& param) { return std::string(param.param.what); });

TEST_F(CampTest, EqualTotalsAtPlaces20And21MarkTheOneTheSortPutsFirst) {
  // Database order L (0), H1..H19 (100..82), X (50), Y (50). The sort's
  // partitions bring Y to place 20 ahead of X, although X comes first.
  semester().solvers.push_back(makeSolver("L", 0));
  for (int h = 1; h <= 19; ++h) semester().solvers.push_back(makeSolver("H" + std::to_string(h), 101 - h));
  semester().solvers.push_back(makeSolver("X", 50));
  semester().solvers.push_back(makeSolver("Y", 50));
  markForCamp(semester(), session.schools);
  // These are database positions: L is 1, H1..H19 are 2 to 20, X is 21 and Y is 22.
  EXPECT_EQ(MarkedPlaces(), Join(Range(2, 20), {22}));  // H1..H19 and Y
  // Marking leaves the ranking in view, where index 19 is place 20.
  EXPECT_EQ(semester().view[19]->surname(), "Y");
}

TEST_F(CampTest, HandMarksStayUntilEverybodyIsUnmarked) {
  MakeSolvers(40);
  // Index 34 is place 35, which the rules alone would not mark here, so the total of 21 proves
  // that marking by rules adds to hand marks and does not clear them.
  semester().solvers[34].campMark = true;
  commands.markCampByRules();
  EXPECT_EQ(MarkedPlaces(), Join(Range(1, 20), {35}));
  EXPECT_EQ(sink.panel(StatusPanel::Camp), "Sústredenie: 21");
  commands.unmarkAllCamp();
  EXPECT_EQ(MarkedPlaces(), std::set<int>{});
  EXPECT_EQ(sink.panel(StatusPanel::Camp), "Sústredenie: 0");
  // Index 4 of a list line holds the mark, a star or a space.
  for (const auto& line : sink.lines) EXPECT_EQ(line[4], ' ') << line;
}

TEST_F(CampTest, ASchoolIndexOutsideTheSchoolListCountsAsAnOrdinarySchool) {
  MakeSolvers(30, {25});
  // The list has two schools, so 99 is past its end. Place 25, which is dotted, is still marked,
  // while place 26 gets nothing.
  semester().solvers[25].schoolIndex = 99;  // place 26
  markForCamp(semester(), session.schools);
  EXPECT_EQ(MarkedPlaces(), Join(Range(1, 20), {25}));
}

TEST_F(CampTest, MarkingByRulesRedisplaysTheListInItsOwnOrder) {
  MakeSolvers(25);
  session.view.byPoints = false;
  commands.markCampByRules();
  // Has to be an ASSERT, since the loop below indexes 25 lines and must not run on a shorter list.
  ASSERT_EQ(sink.lines.size(), 25u);
  for (size_t i = 0; i < 25; ++i) {
    // With byPoints off, line i belongs to solver i of the database.
    EXPECT_EQ(sink.lines[i], session.listLineOf(semester().solvers[i]));
    EXPECT_EQ(sink.lines[i][4], i < 20 ? '*' : ' ');
  }
}

TEST_F(CampTest, ToggleFlipsTheCurrentSolversLineOnly) {
  MakeSolvers(3);
  session.view.byPoints = true;
  session.redisplay();
  semester().solvers[1].campMark = true;
  session.redisplay();
  // Copied after the second redisplay, so that it includes the mark; the neighbours' lines are
  // later compared with it to show that they were left alone.
  const auto before = sink.lines;
  semester().solvers[1].cell(1, 11) = 500;  // a new total must not re-rank the line
  commands.toggleCampMark(1);
  EXPECT_FALSE(semester().solvers[1].campMark);
  EXPECT_EQ(sink.panel(StatusPanel::Camp), "Sústredenie: 0");
  EXPECT_EQ(sink.lines[0], before[0]);
  EXPECT_EQ(sink.lines[2], before[2]);
  // The first five characters are the place, its dot and the mark column, so this checks both that
  // the place stayed 2 and that the star went.
  EXPECT_EQ(sink.lines[1].substr(0, 5), "  2. ");
  commands.toggleCampMark(1);
  EXPECT_TRUE(semester().solvers[1].campMark);
  EXPECT_EQ(sink.lines[1].substr(0, 5), "  2.*");
  EXPECT_EQ(sink.panel(StatusPanel::Camp), "Sústredenie: 1");
}

TEST_F(CampTest, ToggleWithoutASolverOnTheLineDoesNothing) {
  MakeSolvers(2);
  session.redisplay();
  const int calls = sink.setLineCalls;
  for (const int32_t line : {2, -1}) commands.toggleCampMark(line);
  EXPECT_EQ(campCount(semester()), 0);
  EXPECT_EQ(sink.setLineCalls, calls);
  // Without a semester there is nothing to compare: the three commands pass by returning without
  // touching the null pointer.
  session.semester.reset();
  commands.toggleCampMark(0);
  commands.markCampByRules();
  commands.unmarkAllCamp();
}

}  // namespace
