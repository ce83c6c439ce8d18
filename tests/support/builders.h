#pragma once
// Small builders for test records.

#include <initializer_list>
#include <string>

#include "records/cp1250.h"
#include "records/records.h"

inline School makeSchool(const std::string& code, const std::string& name = "Gymnázium") {
  School school(win1250(code), win1250(name), "", "Hlavna 1", "Mesto", "");
  return school;
}

// A solver with the given running total after each of the three series.
inline Solver makeSolver(const std::string& surname, int total, int school = 0, int grade = 1) {
  Solver solver = Solver::blank();
  solver.setSurname(win1250(surname));
  solver.setFirstName("X");
  solver.schoolIndex = school;
  solver.grade = grade;
  for (int series = 1; series <= 3; ++series) solver.cell(series, 11) = total;
  return solver;
}

// The texts, school, grade, points and camp mark of every solver, in order.
inline std::string semesterContents(const Semester& semester) {
  std::string text;
  for (const Solver& solver : semester.solvers) {
    for (const std::string_view field : solver.texts()) text.append(field).push_back('|');
    text += std::to_string(solver.schoolIndex) + "|" + std::to_string(solver.grade) + "|";
    for (const auto& series : solver.scores)
      for (const int32_t cell : series) text += std::to_string(cell) + ",";
    text += solver.campMark ? "*\n" : "\n";
  }
  return text;
}
