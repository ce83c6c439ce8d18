/*
 * Moves a solver's data into a dialog entry and back, and steps an index through a list of
 * solvers. EntryOf and WriteBack translate the school and the grade with the same pairs of
 * helpers, and the schools come from the shared App() state. WriteBack changes the given solver in
 * place.
 */
#include "app/solver_edit.h"

#include <algorithm>

#include "records/cp1250.h"
#include "state/state.h"

namespace {

constexpr int32_t kGradeItems = 5;
// Grade 9 stands first among the items; its item number 0 is no grade.
constexpr int32_t kFirstItemGrade = 9;

}  // namespace

int32_t GradeItemOf(int32_t grade) {
  if (grade == kFirstItemGrade) return 0;
  if (grade < 0) return -1;
  // Grades above 4 other than 9 share the last item: 6 becomes min(6, 4) = 4.
  return std::min(grade, kGradeItems - 1);
}

int32_t GradeOfItem(int32_t item) { return item == 0 ? kFirstItemGrade : item; }

std::string SchoolLabelOf(int32_t schoolIndex) {
  const Skola* school = SchoolAt(schoolIndex);
  return school ? school->LongLabel() : std::string();
}

int32_t SchoolIndexOf(const std::string& label, int32_t current) {
  const auto& schools = App().Schools;
  // Runs to the end without a break, so the last of several equal labels wins.
  for (size_t i = 0; i < schools.size(); ++i)
    if (schools[i].LongLabel() == label) current = static_cast<int32_t>(i);
  return current;
}

SolverEntry EntryOf(const Riesitel& solver) {
  SolverEntry entry;
  for (size_t i = 0; i < kSolverTextFields.size(); ++i) entry.texts[i] = solver.*kSolverTextFields[i];
  entry.school = SchoolLabelOf(solver.SchoolIndex);
  entry.gradeItem = GradeItemOf(solver.Grade);
  return entry;
}

void WriteBack(Riesitel& solver, const SolverEntry& entry) {
  solver.FirstName = entry.texts[0];
  solver.Surname = entry.texts[1];
  solver.SchoolIndex = SchoolIndexOf(entry.school, solver.SchoolIndex);
  solver.Grade = GradeOfItem(entry.gradeItem);
  // Starts at 2 because texts 0 and 1 were stored by name above; the first two of
  // kSolverTextFields must therefore stay first name and surname.
  for (size_t i = 2; i < kSolverTextFields.size(); ++i) solver.*kSolverTextFields[i] = entry.texts[i];
}

int32_t BrowseStart(int32_t dialogIndex, int32_t count) {
  if (count <= 0) return -1;
  return std::clamp(dialogIndex, 0, count - 1);
}

int32_t BrowseBack(int32_t index, int32_t count) {
  if (count <= 0) return -1;
  return index <= 0 || index > count ? count - 1 : index - 1;
}

int32_t BrowseOn(int32_t index, int32_t count) {
  if (count <= 0) return -1;
  return index < 0 || index >= count - 1 ? 0 : index + 1;
}

bool FieldTakes(char32_t ch) { return ch != U';' && ch >= 0x20 && UnicodeToCp1250(ch).has_value(); }
