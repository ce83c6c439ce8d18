/*
 * Exercises the in-memory records: the points and texts of a solver, the labels built from solvers
 * and schools, and the list operations of a semester. A semester owns its solvers in a vector and
 * keeps a view of pointers into it, so insertNew, deleteSolver and clear are checked for both the
 * resulting order and an emptied view. Schools are checked for independent copies and for clearing
 * text by text.
 */
#include "records/records.h"

#include <utility>

#include <gtest/gtest.h>

#include "support/builders.h"

class RecordsTest : public ::testing::Test {
 protected:
  const SchoolList schools{makeSchool("GAB", "Gymnázium"), makeSchool(".ZS", "Základná škola")};
};

TEST_F(RecordsTest, BlankSolverHasNoPointsAndZeroSums) {
  const Solver solver = Solver::blank();
  for (int series = 1; series <= 3; ++series) {
    for (int problem = 1; problem <= 9; ++problem) EXPECT_EQ(solver.cell(series, problem), -1);
    // Cells 10 and 11 start at 0 although the nine before them hold -1; a plain sum would have
    // given -9.
    EXPECT_EQ(solver.cell(series, 10), 0);
    EXPECT_EQ(solver.cell(series, 11), 0);
  }
  EXPECT_TRUE(solver.firstName().empty());
  EXPECT_FALSE(solver.campMark);
  EXPECT_EQ(solver.grade, 0);
  EXPECT_EQ(solver.schoolIndex, 0);
}

TEST_F(RecordsTest, PointsText) {
  Solver solver = Solver::blank();
  // Just -1 is shown as a dash; another negative such as -5 is printed as a number.
  const std::pair<int32_t, const char*> cases[] = {{-1, "-"}, {0, "0"}, {12, "12"}, {-5, "-5"}, {7, "7"}};
  for (const auto& [value, text] : cases) {
    solver.cell(2, 4) = value;
    EXPECT_EQ(solver.pointsText(2, 4), text);
  }
}

TEST_F(RecordsTest, NamesOfANewSolver) {
  Semester semester;
  semester.insertNew(0);
  const Solver& solver = semester.solvers.at(0);
  // The surname comes first here and is empty, which leaves the space in front. dialogTitle puts
  // the first name first, so there the same space stands before the comma.
  EXPECT_EQ(solver.displayName(false), win1250(" _nový_"));
  EXPECT_EQ(dialogTitle(solver, schools), win1250("_nový_ , 0. ročník, Gymnázium, Hlavna 1, Mesto"));
  EXPECT_EQ(solver.displayName(true), "");
}

TEST_F(RecordsTest, AddressLineAndLongLabel) {
  Solver solver;
  solver.setFirstName("Ema");
  solver.setSurname("Abel");
  solver.setMailAddress(win1250("Dlhá 5, Nitra"));
  EXPECT_EQ(solver.addressLine(), win1250("Ema Abel, Dlhá 5, Nitra"));

  School school = makeSchool("GAB", "Gymnázium");
  EXPECT_EQ(school.longLabel(), win1250("Gymnázium, Hlavna 1, Mesto"));
  school.setName2("Jura Hronca");
  // The second name is joined with a space when it is set; the label above shows that an empty one
  // adds none.
  EXPECT_EQ(school.longLabel(), win1250("Gymnázium Jura Hronca, Hlavna 1, Mesto"));
}

TEST_F(RecordsTest, DialogTitleWithSchoolOutsideTheListShowsNoSchool) {
  // School index 7 and later -1 lie outside the two-school list, whose valid indexes are 0 and 1.
  // The title then ends after its last separator instead of reading past the list.
  Solver solver = makeSolver("Abel", 0, 7, 2);
  solver.setFirstName("Ema");
  EXPECT_EQ(dialogTitle(solver, schools), win1250("Ema Abel, 2. ročník, "));
  solver.schoolIndex = -1;
  EXPECT_EQ(dialogTitle(solver, schools), win1250("Ema Abel, 2. ročník, "));
}

Semester ThreeSolvers() {
  Semester semester;
  for (const char* name : {"A", "B", "C"}) semester.solvers.push_back(makeSolver(name, 0));
  return semester;
}

// Writes the order as one string, with "+" for a solver without a surname, which is how an
// inserted one shows up among A, B and C.
std::string Order(const Semester& semester) {
  std::string order;
  for (const auto& solver : semester.solvers) order += solver.surname().empty() ? "+" : solver.surname();
  return order;
}

TEST_F(RecordsTest, InsertNewPutsTheBlankSolverAtTheIndex) {
  // Index 3 equals the number of solvers and is still valid: it appends.
  const std::pair<int32_t, const char*> cases[] = {{0, "+ABC"}, {1, "A+BC"}, {3, "ABC+"}};
  for (const auto& [index, expected] : cases) {
    Semester semester = ThreeSolvers();
    semester.insertNew(index);
    EXPECT_EQ(Order(semester), expected);
    EXPECT_EQ(semester.solvers[static_cast<size_t>(index)].firstName(), win1250("_nový_"));
  }
}

TEST_F(RecordsTest, DeleteSolverRemovesTheSolverAtTheIndex) {
  const std::pair<int32_t, const char*> cases[] = {{0, "BC"}, {1, "AC"}, {2, "AB"}};
  for (const auto& [index, expected] : cases) {
    Semester semester = ThreeSolvers();
    semester.deleteSolver(index);
    EXPECT_EQ(Order(semester), expected);
  }
  Semester one;
  one.solvers.push_back(makeSolver("A", 0));
  one.deleteSolver(0);
  EXPECT_TRUE(one.solvers.empty());
}

TEST_F(RecordsTest, ContainerOperationsIgnoreAnIndexThatNamesNoSolver) {
  Semester semester = ThreeSolvers();
  // For deleting, 3 is already one past the last solver. Inserting accepts 3, so the loop below
  // starts its upper bound at 4.
  for (int32_t index : {-1, 3, 100}) {
    semester.deleteSolver(index);
    EXPECT_EQ(Order(semester), "ABC");
  }
  for (int32_t index : {-1, 4}) {
    semester.insertNew(index);
    EXPECT_EQ(Order(semester), "ABC");
  }
}

TEST_F(RecordsTest, ContainerOperationsLeaveNoDanglingView) {
  Semester semester = ThreeSolvers();
  // The view points into the vector, whose elements shift or move on an insert or delete. Both
  // operations must therefore empty it, and it is filled again below before the insert is tried.
  for (auto& solver : semester.solvers) semester.view.push_back(&solver);
  semester.deleteSolver(1);
  EXPECT_TRUE(semester.view.empty());
  for (auto& solver : semester.solvers) semester.view.push_back(&solver);
  semester.insertNew(1);
  EXPECT_TRUE(semester.view.empty());
  semester.clear();
  EXPECT_TRUE(semester.solvers.empty());
  EXPECT_TRUE(semester.view.empty());
}

TEST_F(RecordsTest, SchoolTextsSetCopiedAndEmpty) {
  // A school database of millions of blank lines must stay small: an empty
  // school holds no block.
  static_assert(sizeof(School) == sizeof(void*));
  School school("GAB", "Gymnázium", "", "Dlhá 1", "Nitra", "94901");
  school.setName2("Jura Hronca");
  school.setCode(".GAB");
  const School copy = school;
  // Changing the original after the copy shows that they share no text: the copy must still say
  // Nitra.
  school.setTown("");
  // as_const gives both pointers the type const School*, without which the braced list would have
  // no single element type.
  for (const School* s : {&std::as_const(school), &copy}) {
    EXPECT_EQ(s->code(), ".GAB");
    EXPECT_EQ(s->name(), "Gymnázium");
    EXPECT_EQ(s->name2(), "Jura Hronca");
    EXPECT_EQ(s->street(), "Dlhá 1");
    EXPECT_EQ(s->postCode(), "94901");
    EXPECT_TRUE(s->dotted());
  }
  EXPECT_EQ(copy.town(), "Nitra");
  EXPECT_EQ(school.town(), "");
  School empty;
  EXPECT_EQ(empty.longLabel(), ", , ");
  // Assigning over an empty school must bring the texts along; the setters then clear them one by
  // one, and the label has to equal that of a school never filled.
  empty = copy;
  EXPECT_EQ(empty.town(), "Nitra");
  for (auto set : {&School::setCode, &School::setName, &School::setName2, &School::setStreet, &School::setTown,
                   &School::setPostCode})
    (empty.*set)("");
  EXPECT_EQ(empty.longLabel(), ", , ");
  // The dotted mark follows the dot at the front of the code, so it goes when the code is cleared.
  EXPECT_FALSE(empty.dotted());
}
