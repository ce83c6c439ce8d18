/*
 * Checks the logic between a stored solver and its edit form: mapping grades to list items,
 * finding a school by its label, copying fields out and back, stepping through solvers, filtering
 * typed characters and noting a similar name. Each test starts from a session holding four
 * schools. writeBack is given a session and an index instead of a solver, so tests that write
 * first place their solver in a fresh semester as number 0. Texts are held in Windows-1250, hence
 * the conversions around accented literals.
 */
#include "app/solver_database.h"

#include <gtest/gtest.h>

#include "app/session.h"
#include "records/cp1250.h"
#include "support/builders.h"
#include "support/recording_sink.h"

class SolverEditTest : public CoreTest {
 protected:
  // The tests rely on these positions: 0 to 3 name a school, and 4 is the first index that names
  // none.
  void SetUp() override {
    CoreTest::SetUp();
    // Schools 1 and 3 share one long label.
    session.schools = {makeSchool("GAB", "Gymnázium"), makeSchool("ZSK", "Základná škola"),
                       makeSchool("SPS", "Stredná"), makeSchool("ZS2", "Základná škola")};
  }
  std::string Label(size_t school) const { return session.schools[school].longLabel(); }
  // The solver as the only one of an open semester, where writeBack finds it
  // as solver 0.
  Solver& Open(const Solver& solver) {
    // This replaces the whole semester, so a reference from an earlier call dangles. The solver is
    // stored as a copy, and the caller's own object stays as it was.
    session.semester = std::make_unique<Semester>();
    session.semester->solvers.push_back(solver);
    return session.semester->solvers[0];
  }
};

// Item 0 stands for grade 9 and items 1 to 4 for themselves. Larger grades fall to item 4 and
// negative ones to -1, so the round trip can lose the grade: 8 gives item 4 and comes back as 4,
// while 0 gives item 0 and comes back as 9.
TEST_F(SolverEditTest, GradeItemsPutNineFirstAndClampTheRest) {
  struct Case {
    int32_t grade, item, writtenBack;
  };
  // The first element has to name Case, because the list's type is deduced from it and bare braces
  // supply none.
  for (const Case& c :
       {Case{9, 0, 9}, {1, 1, 1}, {4, 4, 4}, {0, 0, 9}, {5, 4, 4}, {8, 4, 4}, {-1, -1, -1}, {-7, -1, -1}}) {
    EXPECT_EQ(gradeItemOf(c.grade), c.item) << c.grade;
    EXPECT_EQ(gradeOfItem(gradeItemOf(c.grade)), c.writtenBack) << c.grade;
  }
}

// The last argument is the index returned when no label is equal. Label(1) gives 3, not 1, because
// school 3 has the same label and comes later.
TEST_F(SolverEditTest, TheSchoolIsFoundByItsExactLabelTheLastEqualOneWinning) {
  EXPECT_EQ(schoolIndexOf(session.schools, Label(2), 0), 2);
  EXPECT_EQ(schoolIndexOf(session.schools, Label(1), 0), 3);
  EXPECT_EQ(schoolIndexOf(session.schools, Label(3), 1), 3);
  // Not equal: another case, a missing blank, nothing at all.
  std::string lower = Label(2);
  lower[0] = 's';
  // 7 names no school here, so it can only come from the fallback argument.
  for (const std::string& text : {lower, Label(2) + " ", std::string()})
    EXPECT_EQ(schoolIndexOf(session.schools, text, 7), 7) << text;
}

// The empty label equals no school's, so writing it back must leave the index alone: 4, one past
// the last school, stays 4.
TEST_F(SolverEditTest, AnIndexNamingNoSchoolShowsAnEmptyLabelAndIsKept) {
  for (int32_t index : {-1, 4, 1000}) {
    EXPECT_EQ(schoolLabelOf(session.schools, index), "") << index;
    Solver& solver = Open(makeSolver("Abel", 0, index, 2));
    writeBack(session, 0, entryOf(session.schools, solver));
    EXPECT_EQ(solver.schoolIndex, index);
  }
}

TEST_F(SolverEditTest, AnEntryShowsEveryFieldAndWritesItBack) {
  Solver solver = makeSolver("Šťastný", 17, 2, 3);
  solver.setFirstName(win1250("Ján"));
  solver.setNickname("jano");
  solver.setAddress(win1250("Dlhá 5"));
  solver.setMailAddress("P.O. Box 1");
  solver.setEmail("jan@example.sk");
  solver.setWeb("jan.sk");
  solver.setBirthNumber("010203/1234");
  solver.setIdCard("EA123");
  solver.setPhone("0900 111 222");
  const SolverEntry shown = entryOf(session.schools, solver);
  // The first name comes before the surname. This order must agree with kSolverTextFields, by
  // which the loop below pairs texts and fields.
  EXPECT_EQ(shown.texts,
            (std::array<std::string, 10>{win1250("Ján"), win1250("Šťastný"), "jano", win1250("Dlhá 5"), "P.O. Box 1",
                                         "jan@example.sk", "jan.sk", "010203/1234", "EA123", "0900 111 222"}));
  EXPECT_EQ(shown.school, Label(2));
  EXPECT_EQ(shown.gradeItem, 3);

  SolverEntry typed = shown;
  // Changing every text makes a field that was skipped or swapped on the way back show up.
  for (std::string& text : typed.texts) text += "x";
  typed.school = Label(0);
  typed.gradeItem = 0;
  // The semester gets a copy, so solver keeps the old points for the last comparison.
  Solver& written = Open(solver);
  writeBack(session, 0, typed);
  for (size_t i = 0; i < kSolverTextFields.size(); ++i) EXPECT_EQ(written.text(kSolverTextFields[i]), typed.texts[i]);
  EXPECT_EQ(written.schoolIndex, 0);
  EXPECT_EQ(written.grade, 9);
  EXPECT_EQ(written.scores, solver.scores);  // points are not edited here
}

// School 1 shares its label with school 3 and becomes 3; grade 0 shows as item 0 and becomes 9. An
// entry nobody typed in can therefore still change the record.
TEST_F(SolverEditTest, WritingBackUntouchedFieldsStillNormalisesSchoolAndGrade) {
  Solver& solver = Open(makeSolver("Abel", 0, 1, 0));
  writeBack(session, 0, entryOf(session.schools, solver));
  EXPECT_EQ(solver.schoolIndex, 3);
  EXPECT_EQ(solver.grade, 9);
}

TEST_F(SolverEditTest, BrowsingWrapsAtBothEndsAndNeverLeavesTheSolvers) {
  EXPECT_EQ(browseOn(2, 3), 0);
  EXPECT_EQ(browseOn(0, 3), 1);
  EXPECT_EQ(browseBack(0, 3), 2);
  EXPECT_EQ(browseBack(2, 3), 1);
  EXPECT_EQ(browseOn(0, 1), 0);
  EXPECT_EQ(browseBack(0, 1), 0);
  // The start: dialogIndex, or the nearest solver when it names none.
  EXPECT_EQ(browseStart(1, 3), 1);
  EXPECT_EQ(browseStart(3, 3), 2);
  EXPECT_EQ(browseStart(-1, 3), 0);
  // With no solvers the answer is -1 whatever the index, a value solverAt answers with nullptr.
  for (int32_t index : {-1, 0, 5}) {
    EXPECT_EQ(browseStart(index, 0), -1);
    EXPECT_EQ(browseOn(index, 0), -1);
    EXPECT_EQ(browseBack(index, 0), -1);
  }
}

TEST_F(SolverEditTest, OnlyAnOpenSemesterSolverIsBrowsed) {
  EXPECT_EQ(session.solverAt(0), nullptr);
  session.semester = std::make_unique<Semester>();
  EXPECT_EQ(session.solverAt(0), nullptr);
  session.semester->solvers.push_back(makeSolver("Abel", 0));
  // Comparing addresses proves that the stored solver itself is returned, so edits through the
  // pointer reach the semester.
  EXPECT_EQ(session.solverAt(0), &session.semester->solvers[0]);
  EXPECT_EQ(session.solverAt(1), nullptr);
  EXPECT_EQ(session.solverAt(-1), nullptr);
}

// Accepted characters have a place in Windows-1250, with U+0081 let through as well. Refused are
// the semicolon, control characters and whatever the code page lacks, such as ñ.
TEST_F(SolverEditTest, FieldsTakeWhatOneLineOfTheSemesterFileCanHold) {
  for (char32_t ch : {U'a', U' ', U'-', U'@', U'ľ', U'Ž', U'€', U'„', U'\u0081'})
    EXPECT_TRUE(fieldTakes(ch)) << int(ch);
  for (char32_t ch : {U';', U'\r', U'\n', U'\t', U'\0', U'\x1a', U'ñ', U'ж', U'\u2028', U'😀'})
    EXPECT_FALSE(fieldTakes(ch)) << int(ch);
}

// Case, accents and outer blanks don't count, so " jan" with "STASTNY " matches Šťastný Ján. Both
// names must agree: Malá shares the first name Ján, yet case two yields no note. The solver at
// index self is passed over, and -1 passes over nobody.
TEST_F(SolverEditTest, ANameTypedLikeAnotherSolversIsNoted) {
  Semester semester;
  for (const char* surname : {"Šťastný", "Malá"}) {
    Solver solver = makeSolver(surname, 0);
    solver.setFirstName(win1250("Ján"));
    semester.solvers.push_back(solver);
  }
  const struct {
    int32_t self;
    const char* firstName;
    const char* surname;
    const char* note;
  } cases[] = {
      {1, " jan", "STASTNY ", "Podobný riešiteľ: Šťastný Ján"},
      {0, "Ján", "Šťastný", ""},  // the solver's own name
      {1, "Jána", "Šťastný", ""},
      {0, "", "", ""},
      {-1, "ján", "malá", "Podobný riešiteľ: Malá Ján"},  // a solver not yet stored
  };
  for (const auto& c : cases)
    EXPECT_EQ(cp1250ToUtf8(similarSolverNote(semester, c.self, win1250(c.firstName), win1250(c.surname))), c.note)
        << c.firstName << " " << c.surname;
}
