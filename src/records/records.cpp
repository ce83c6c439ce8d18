/*
 * Builds blank solvers, the labels shown for solvers and schools, and the changes to a semester's
 * list. The labels are put together as new Windows-1250 strings, with literals outside ASCII
 * converted first. A new solver passes through the same insertion as a ready one, so both share
 * its index check, and each change of the list empties the view.
 */
#include "records/records.h"

#include "records/cp1250.h"
#include "records/error.h"

Solver Solver::blank() {
  Solver solver;
  // The problems stay at -1, which pointsText shows as "-", while the series score and running
  // total go back to 0. The constants count columns from 1, hence the - 1.
  for (auto& series : solver.scores) {
    series.fill(-1);
    series[kSeriesScoreColumn - 1] = 0;
    series[kRunningTotalColumn - 1] = 0;
  }
  return solver;
}

std::string Solver::pointsText(int series, int column) const {
  const int32_t value = cell(series, column);
  return value == -1 ? std::string("-") : std::to_string(value);
}

std::string Solver::displayName(bool byNickname) const {
  if (byNickname) return std::string(nickname());
  std::string name;
  name.reserve(surname().size() + 1 + firstName().size());
  name += surname();
  name += ' ';
  name += firstName();
  return name;
}

std::string Solver::addressLine() const {
  std::string line(firstName());
  line += ' ';
  line += surname();
  line += ", ";
  line += mailAddress();
  return line;
}

std::string School::longLabel() const {
  std::string label(name());
  if (!name2().empty()) {
    label += ' ';
    label += name2();
  }
  label += ", ";
  label += street();
  label += ", ";
  label += town();
  return label;
}

const School* schoolAt(const SchoolList& schools, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= schools.size()) return nullptr;
  return &schools[static_cast<size_t>(index)];
}

std::string dialogTitle(const Solver& solver, const SchoolList& schools) {
  static const std::string kGrade = win1250(". ročník, ");
  // May be null, and the title then ends after the grade.
  const School* school = schoolAt(schools, solver.schoolIndex);
  std::string title(solver.firstName());
  title += ' ';
  title += solver.surname();
  title += ", ";
  title += std::to_string(solver.grade);
  title += kGrade;
  if (school) title += school->longLabel();
  return title;
}

// Both container operations leave the view empty rather than dangling: it
// is rebuilt by the redisplay that every caller runs next.
void Semester::insertNew(int32_t at) {
  static const std::string kNewName = win1250("_nový_");
  Solver solver = Solver::blank();
  solver.setFirstName(kNewName);
  insertSolver(at, std::move(solver));
}

void Semester::insertSolver(int32_t at, Solver solver) {
  // An index equal to the size is allowed and appends; others out of range are ignored without a
  // message.
  if (at < 0 || static_cast<size_t>(at) > solvers.size()) return;
  solvers.insert(solvers.begin() + at, std::move(solver));
  view.clear();
}

void Semester::deleteSolver(int32_t at) {
  // Unlike insertion, an index equal to the size names no solver and is refused.
  if (at < 0 || static_cast<size_t>(at) >= solvers.size()) return;
  solvers.erase(solvers.begin() + at);
  view.clear();
}

void Semester::clear() {
  solvers.clear();
  view.clear();
}

std::string quoteForMessage(std::string_view text) {
  static const std::string kEllipsis = win1250("…");
  std::string quoted = "'";
  // The limit counts bytes, which in Windows-1250 are whole characters, so the cut splits none. A
  // text of 60 stays whole; one of 61 loses its last byte and gains the ellipsis.
  quoted += text.substr(0, kQuotedTextLimit);
  if (text.size() > kQuotedTextLimit) quoted += kEllipsis;
  quoted += '\'';
  return quoted;
}
