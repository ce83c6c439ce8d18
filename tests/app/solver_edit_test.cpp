/*
 * Exercises the rules for editing one solver when the schools and the open semester live in the
 * global App() state. The label and school lookups take no list of schools, so the fixture must
 * fill App().Schools before a test calls them. EntryOf turns a solver into form values and
 * WriteBack puts such values into the solver it is handed, so no semester is needed for that.
 * Browsing is plain arithmetic on an index and a count, and only SolverAt looks into the semester.
 */
#include "app/solver_edit.h"

#include <gtest/gtest.h>

#include "records/cp1250.h"
#include "state/state.h"
#include "support/builders.h"
#include "support/recording_sink.h"

class SolverEditTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // Schools 1 and 3 share one long label.
    App().Schools = {MakeSchool("GAB", "Gymnázium"), MakeSchool("ZSK", "Základná škola"), MakeSchool("SPS", "Stredná"),
                     MakeSchool("ZS2", "Základná škola")};
  }
  // The label is read from the global list at the time of the call, so it is valid only after
  // SetUp, for positions 0 to 3.
  static std::string Label(size_t school) { return App().Schools[school].LongLabel(); }
};

// Grade 9 heads the list as item 0. Anything above 4 except 9 is held at 4, and negative grades
// share item -1, so -7 comes back as -1.
TEST_F(SolverEditTest, GradeItemsPutNineFirstAndClampTheRest) {
  struct Case {
    int32_t grade, item, writtenBack;
  };
  for (const Case& c : {Case{9, 0, 9}, {1, 1, 1}, {4, 4, 4}, {0, 0, 9}, {5, 4, 4}, {8, 4, 4}, {-1, -1, -1},
                        {-7, -1, -1}}) {
    EXPECT_EQ(GradeItemOf(c.grade), c.item) << c.grade;
    EXPECT_EQ(GradeOfItem(GradeItemOf(c.grade)), c.writtenBack) << c.grade;
  }
}

// Of equal labels the last wins, even over a fallback that names an equal one: Label(3) with
// fallback 1 still gives 3.
TEST_F(SolverEditTest, TheSchoolIsFoundByItsExactLabelTheLastEqualOneWinning) {
  EXPECT_EQ(SchoolIndexOf(Label(2), 0), 2);
  EXPECT_EQ(SchoolIndexOf(Label(1), 0), 3);
  EXPECT_EQ(SchoolIndexOf(Label(3), 1), 3);
  // Not equal: another case, a missing blank, nothing at all.
  std::string lower = Label(2);
  lower[0] = 's';
  for (const std::string& text : {lower, Label(2) + " ", std::string()}) EXPECT_EQ(SchoolIndexOf(text, 7), 7) << text;
}

TEST_F(SolverEditTest, AnIndexNamingNoSchoolShowsAnEmptyLabelAndIsKept) {
  for (int32_t index : {-1, 4, 1000}) {
    EXPECT_EQ(SchoolLabelOf(index), "") << index;
    Riesitel solver = MakeSolver("Abel", 0, index, 2);
    // The empty label finds no school, so the solver's own index has to survive, even 1000.
    WriteBack(solver, EntryOf(solver));
    EXPECT_EQ(solver.SchoolIndex, index);
  }
}

TEST_F(SolverEditTest, AnEntryShowsEveryFieldAndWritesItBack) {
  Riesitel solver = MakeSolver("Šťastný", 17, 2, 3);
  solver.FirstName = Win1250("Ján");
  solver.Nickname = "jano";
  solver.Address = Win1250("Dlhá 5");
  solver.MailAddress = "P.O. Box 1";
  solver.Email = "jan@example.sk";
  solver.Web = "jan.sk";
  solver.BirthNumber = "010203/1234";
  solver.IdCard = "EA123";
  solver.Phone = "0900 111 222";
  const SolverEntry shown = EntryOf(solver);
  EXPECT_EQ(shown.texts, (std::array<std::string, 10>{Win1250("Ján"), Win1250("Šťastný"), "jano", Win1250("Dlhá 5"),
                                                     "P.O. Box 1", "jan@example.sk", "jan.sk", "010203/1234", "EA123",
                                                     "0900 111 222"}));
  EXPECT_EQ(shown.school, Label(2));
  EXPECT_EQ(shown.gradeItem, 3);

  SolverEntry typed = shown;
  for (std::string& text : typed.texts) text += "x";
  typed.school = Label(0);
  typed.gradeItem = 0;
  // WriteBack changes its argument in place; working on a copy keeps solver as the reference for
  // the scores.
  Riesitel written = solver;
  WriteBack(written, typed);
  // The table holds pointers to members, so its order decides which text belongs to which field.
  for (size_t i = 0; i < kSolverTextFields.size(); ++i) EXPECT_EQ(written.*kSolverTextFields[i], typed.texts[i]);
  EXPECT_EQ(written.SchoolIndex, 0);
  EXPECT_EQ(written.Grade, 9);
  EXPECT_EQ(written.Scores, solver.Scores);  // points are not edited here
}

// The label can't tell school 1 from 3, nor item 0 grade 0 from 9, so both values move although
// nothing was typed.
TEST_F(SolverEditTest, WritingBackUntouchedFieldsStillNormalisesSchoolAndGrade) {
  Riesitel solver = MakeSolver("Abel", 0, 1, 0);
  WriteBack(solver, EntryOf(solver));
  EXPECT_EQ(solver.SchoolIndex, 3);
  EXPECT_EQ(solver.Grade, 9);
}

// Arguments are the index and the number of solvers. From 2 of 3 the next is 0, and from 0 the
// previous is 2; a lone solver leads to itself.
TEST_F(SolverEditTest, BrowsingWrapsAtBothEndsAndNeverLeavesTheSolvers) {
  EXPECT_EQ(BrowseOn(2, 3), 0);
  EXPECT_EQ(BrowseOn(0, 3), 1);
  EXPECT_EQ(BrowseBack(0, 3), 2);
  EXPECT_EQ(BrowseBack(2, 3), 1);
  EXPECT_EQ(BrowseOn(0, 1), 0);
  EXPECT_EQ(BrowseBack(0, 1), 0);
  // The start: DialogIndex, or the nearest solver when it names none.
  EXPECT_EQ(BrowseStart(1, 3), 1);
  EXPECT_EQ(BrowseStart(3, 3), 2);
  EXPECT_EQ(BrowseStart(-1, 3), 0);
  // A count of zero must give -1 even for index 0, since there is no solver to stand on.
  for (int32_t index : {-1, 0, 5}) {
    EXPECT_EQ(BrowseStart(index, 0), -1);
    EXPECT_EQ(BrowseOn(index, 0), -1);
    EXPECT_EQ(BrowseBack(index, 0), -1);
  }
}

// Three stages are told apart: no semester, a semester without solvers, and one solver, where 1 is
// already past the end.
TEST_F(SolverEditTest, OnlyAnOpenSemesterSolverIsBrowsed) {
  EXPECT_EQ(SolverAt(0), nullptr);
  App().CurSemester = std::make_unique<Semester>();
  EXPECT_EQ(SolverAt(0), nullptr);
  App().CurSemester->Solvers.push_back(MakeSolver("Abel", 0));
  EXPECT_EQ(SolverAt(0), &App().CurSemester->Solvers[0]);
  EXPECT_EQ(SolverAt(1), nullptr);
  EXPECT_EQ(SolverAt(-1), nullptr);
}

TEST_F(SolverEditTest, FieldsTakeWhatOneLineOfTheSemesterFileCanHold) {
  // The code is printed as a number, which keeps control characters readable in a failure message.
  for (char32_t ch : {U'a', U' ', U'-', U'@', U'ľ', U'Ž', U'€', U'„', U'\u0081'}) EXPECT_TRUE(FieldTakes(ch)) << int(ch);
  for (char32_t ch : {U';', U'\r', U'\n', U'\t', U'\0', U'\x1a', U'ñ', U'ж', U'\u2028', U'😀'})
    EXPECT_FALSE(FieldTakes(ch)) << int(ch);
}
