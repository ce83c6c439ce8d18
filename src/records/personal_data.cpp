#include "records/personal_data.h"

#include <string>

#include "records/cp1250.h"

Semester anonymizedCopy(const Semester& semester) {
  Semester copy;
  copy.solvers.reserve(semester.solvers.size());
  const std::string stem = win1250("Riešiteľ ");
  int64_t number = 0;
  for (const Solver& solver : semester.solvers) {
    Solver& kept = copy.solvers.emplace_back(solver);
    for (const Solver::Text text : kPersonalTexts) kept.setText(text, {});
    // The whole name in the surname: lists show "Surname FirstName", and
    // a number alone as a first name would read as part of the surname.
    const std::string name = stem + std::to_string(++number);
    kept.setFirstName({});
    kept.setSurname(name);
    kept.setNickname(name);
    kept.place = 0;
    kept.campMark = false;
  }
  return copy;
}
