#include "records/records.h"

#include "records/cp1250.h"
#include "state/state.h"

Riesitel Riesitel::CreateBlank() {
  Riesitel solver;
  for (int series = 1; series <= 3; ++series) {
    solver.Scores[series - 1].fill(-1);
    solver.Recalc(series);
  }
  return solver;
}

std::string Riesitel::PointsText(int series, int column) const {
  const int32_t value = Cell(series, column);
  return value == -1 ? std::string("-") : std::to_string(value);
}

std::string Riesitel::DisplayName() const {
  if (App().ByNick) return Nickname;
  std::string name;
  name.reserve(Surname.size() + 1 + FirstName.size());
  name += Surname;
  name += ' ';
  name += FirstName;
  return name;
}

std::string Riesitel::DialogTitle() const {
  static const std::string grade = Win1250(". ročník, ");
  const Skola* school = SchoolAt(SchoolIndex);
  return FirstName + " " + Surname + ", " + std::to_string(Grade) + grade +
         (school ? school->LongLabel() : std::string());
}

std::string Riesitel::AddressLine() const { return FirstName + " " + Surname + ", " + MailAddress; }

std::string Skola::LongLabel() const {
  std::string label = Name;
  if (!Name2.empty()) label += " " + Name2;
  return label + ", " + Street + ", " + Town;
}

const Skola* SchoolAt(int32_t index) {
  const auto& schools = App().Schools;
  if (index < 0 || static_cast<size_t>(index) >= schools.size()) return nullptr;
  return &schools[static_cast<size_t>(index)];
}

// Both container operations leave View empty rather than dangling: it is
// rebuilt by the Redisplay that every caller runs next.
void Semester::InsertNew() {
  static const std::string newName = Win1250("_nový_");
  if (CurIndex < 0 || static_cast<size_t>(CurIndex) > Solvers.size()) return;
  Riesitel solver = Riesitel::CreateBlank();
  solver.FirstName = newName;
  Solvers.insert(Solvers.begin() + CurIndex, std::move(solver));
  View.clear();
}

void Semester::DeleteCurrent() {
  if (CurIndex < 0 || static_cast<size_t>(CurIndex) >= Solvers.size()) return;
  Solvers.erase(Solvers.begin() + CurIndex);
  View.clear();
}

void Semester::Clear() {
  Solvers.clear();
  View.clear();
}
