#include "records/records.h"

#include <gtest/gtest.h>

#include "support/builders.h"
#include "support/recording_sink.h"

class RecordsTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    App().Schools = {MakeSchool("GAB", "Gymnázium"), MakeSchool(".ZS", "Základná škola")};
  }
};

TEST_F(RecordsTest, BlankSolverHasNoPointsAndZeroSums) {
  const Riesitel solver = Riesitel::CreateBlank();
  for (int series = 1; series <= 3; ++series) {
    for (int problem = 1; problem <= 9; ++problem) EXPECT_EQ(solver.Cell(series, problem), -1);
    EXPECT_EQ(solver.Cell(series, 10), 0);
    EXPECT_EQ(solver.Cell(series, 11), 0);
  }
  EXPECT_TRUE(solver.FirstName.empty());
  EXPECT_FALSE(solver.CampMark);
  EXPECT_EQ(solver.Grade, 0);
  EXPECT_EQ(solver.SchoolIndex, 0);
}

TEST_F(RecordsTest, PointsText) {
  Riesitel solver = Riesitel::CreateBlank();
  const std::pair<int32_t, const char*> cases[] = {{-1, "-"}, {0, "0"}, {12, "12"}, {-5, "-5"}, {7, "7"}};
  for (const auto& [value, text] : cases) {
    solver.Cell(2, 4) = value;
    EXPECT_EQ(solver.PointsText(2, 4), text);
  }
}

TEST_F(RecordsTest, NamesOfANewSolver) {
  Semester semester;
  semester.InsertNew();
  const Riesitel& solver = semester.Solvers.at(0);
  EXPECT_EQ(solver.DisplayName(), Win1250(" _nový_"));
  EXPECT_EQ(solver.DialogTitle(), Win1250("_nový_ , 0. ročník, Gymnázium, Hlavna 1, Mesto"));
  App().ByNick = true;
  EXPECT_EQ(solver.DisplayName(), "");
}

TEST_F(RecordsTest, AddressLineAndLongLabel) {
  Riesitel solver;
  solver.FirstName = "Ema";
  solver.Surname = "Abel";
  solver.MailAddress = Win1250("Dlhá 5, Nitra");
  EXPECT_EQ(solver.AddressLine(), Win1250("Ema Abel, Dlhá 5, Nitra"));

  Skola school = MakeSchool("GAB", "Gymnázium");
  EXPECT_EQ(school.LongLabel(), Win1250("Gymnázium, Hlavna 1, Mesto"));
  school.Name2 = "Jura Hronca";
  EXPECT_EQ(school.LongLabel(), Win1250("Gymnázium Jura Hronca, Hlavna 1, Mesto"));
}

TEST_F(RecordsTest, DialogTitleWithSchoolOutsideTheListShowsNoSchool) {
  Riesitel solver = MakeSolver("Abel", 0, 7, 2);
  solver.FirstName = "Ema";
  EXPECT_EQ(solver.DialogTitle(), Win1250("Ema Abel, 2. ročník, "));
  solver.SchoolIndex = -1;
  EXPECT_EQ(solver.DialogTitle(), Win1250("Ema Abel, 2. ročník, "));
}

Semester ThreeSolvers() {
  Semester semester;
  for (const char* name : {"A", "B", "C"}) semester.Solvers.push_back(MakeSolver(name, 0));
  return semester;
}

std::string Order(const Semester& semester) {
  std::string order;
  for (const auto& solver : semester.Solvers) order += solver.Surname.empty() ? "+" : solver.Surname;
  return order;
}

TEST_F(RecordsTest, InsertNewPutsTheBlankSolverAtTheCurrentIndex) {
  const std::pair<int32_t, const char*> cases[] = {{0, "+ABC"}, {1, "A+BC"}, {3, "ABC+"}};
  for (const auto& [index, expected] : cases) {
    Semester semester = ThreeSolvers();
    semester.CurIndex = index;
    semester.InsertNew();
    EXPECT_EQ(Order(semester), expected);
    EXPECT_EQ(semester.CurIndex, index);
    EXPECT_EQ(semester.Solvers[static_cast<size_t>(index)].FirstName, Win1250("_nový_"));
  }
}

TEST_F(RecordsTest, DeleteCurrentRemovesTheSolverAtTheCurrentIndex) {
  const std::pair<int32_t, const char*> cases[] = {{0, "BC"}, {1, "AC"}, {2, "AB"}};
  for (const auto& [index, expected] : cases) {
    Semester semester = ThreeSolvers();
    semester.CurIndex = index;
    semester.DeleteCurrent();
    EXPECT_EQ(Order(semester), expected);
    EXPECT_EQ(semester.CurIndex, index);
  }
  Semester one;
  one.Solvers.push_back(MakeSolver("A", 0));
  one.DeleteCurrent();
  EXPECT_TRUE(one.Solvers.empty());
  EXPECT_EQ(one.CurIndex, 0);
}

TEST_F(RecordsTest, ContainerOperationsIgnoreAnIndexThatNamesNoSolver) {
  Semester semester = ThreeSolvers();
  for (int32_t index : {-1, 3, 100}) {
    semester.CurIndex = index;
    semester.DeleteCurrent();
    EXPECT_EQ(Order(semester), "ABC");
  }
  for (int32_t index : {-1, 4}) {
    semester.CurIndex = index;
    semester.InsertNew();
    EXPECT_EQ(Order(semester), "ABC");
  }
}

TEST_F(RecordsTest, ContainerOperationsLeaveNoDanglingView) {
  Semester semester = ThreeSolvers();
  semester.Refresh(1, false);
  semester.CurIndex = 1;
  semester.DeleteCurrent();
  EXPECT_TRUE(semester.View.empty());
  semester.Refresh(1, false);
  semester.InsertNew();
  EXPECT_TRUE(semester.View.empty());
  semester.Clear();
  EXPECT_TRUE(semester.Solvers.empty());
  EXPECT_TRUE(semester.View.empty());
}
