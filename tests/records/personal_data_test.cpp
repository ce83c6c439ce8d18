/*
 * Builds a semester of two solvers with personal texts, points and marks, passes it through
 * anonymizedCopy and compares the copy with the original, solver by solver.
 */
#include "records/personal_data.h"

#include <gtest/gtest.h>

#include "support/builders.h"

TEST(AnonymizedCopy, NamesByFileOrderNoPersonalTextsTheRestKept) {
  Semester semester;
  for (const char* name : {"Zeman", "Adam"}) {
    Solver solver = makeSolver(name, 17, 1, 3);
    solver.setFirstName(win1250("Ľubo"));
    solver.setNickname("zz");
    for (const Solver::Text text : kPersonalTexts) solver.setText(text, std::string(name) + "-secret");
    solver.cell(2, 4) = 7;
    solver.campMark = true;
    semester.solvers.push_back(solver);
  }
  semester.solvers[1].grade = 4;
  // The view runs against the file order, so numbering by it would swap the names. Its pointers
  // are taken after the last push_back, which could have moved the solvers.
  semester.view = {&semester.solvers[1], &semester.solvers[0]};

  const Semester copy = anonymizedCopy(semester);

  ASSERT_EQ(copy.solvers.size(), 2u);
  EXPECT_TRUE(copy.view.empty());
  for (size_t i = 0; i < 2; ++i) {
    const Solver& solver = copy.solvers[i];
    const std::string name = win1250("Riešiteľ ") + std::to_string(i + 1);
    // The trailing space is the separator before an empty first name: the numbered name stands in
    // for the surname.
    EXPECT_EQ(solver.displayName(false), name + " ");
    EXPECT_EQ(solver.nickname(), name);
    for (const Solver::Text text : kPersonalTexts) EXPECT_EQ(solver.text(text), "") << text;
    EXPECT_EQ(solver.scores, semester.solvers[i].scores);
    EXPECT_EQ(solver.grade, semester.solvers[i].grade);
    EXPECT_EQ(solver.schoolIndex, 1);
    EXPECT_FALSE(solver.campMark);
  }
  // The original keeps everything.
  EXPECT_EQ(semester.solvers[0].birthNumber(), "Zeman-secret");
}
