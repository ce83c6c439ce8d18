#pragma once
// Small builders for test records.

#include <initializer_list>
#include <string>

#include "records/cp1250.h"
#include "records/records.h"

inline Skola MakeSchool(const std::string& code, const std::string& name = "Gymnázium") {
  Skola school;
  school.Code = Win1250(code);
  school.Dotted = !school.Code.empty() && school.Code.front() == '.';
  school.Name = Win1250(name);
  school.Street = "Hlavna 1";
  school.Town = "Mesto";
  return school;
}

// A solver with the given running total after each of the three series.
inline Riesitel MakeSolver(const std::string& surname, int total, int school = 0, int grade = 1) {
  Riesitel solver = Riesitel::CreateBlank();
  solver.Surname = Win1250(surname);
  solver.FirstName = "X";
  solver.SchoolIndex = school;
  solver.Grade = grade;
  for (int series = 1; series <= 3; ++series) solver.Cell(series, 11) = total;
  return solver;
}
