/*
 * Converts a stored solver into the entry a dialog edits and back, and steps an index through a
 * list of solvers. entryOf replaces the school index by a label and the grade by an item number;
 * writeBack undoes both with the matching helpers and hands the session one edit holding the data
 * before and after. The functions keep no state of their own, so callers pass in the schools,
 * semester or session.
 */
#include "app/solver_database.h"

#include <algorithm>

#include "app/edits.h"
#include "app/session.h"
#include "records/cp1250.h"
#include "scoring/duplicates.h"

namespace {

// The last item, 4, also takes the higher grades other than 9: gradeItemOf(7) is min(7, 4) = 4.
constexpr int32_t kGradeItems = 5;
// Grade 9 stands first among the items, as item 0; -1 is no item.
constexpr int32_t kFirstItemGrade = 9;

}  // namespace

int32_t gradeItemOf(int32_t grade) {
  // Tested before the min below, which would otherwise turn grade 9 into item 4.
  if (grade == kFirstItemGrade) return 0;
  if (grade < 0) return -1;
  return std::min(grade, kGradeItems - 1);
}

int32_t gradeOfItem(int32_t item) { return item == 0 ? kFirstItemGrade : item; }

std::string schoolLabelOf(const SchoolList& schools, int32_t schoolIndex) {
  const School* school = schoolAt(schools, schoolIndex);
  return school ? school->longLabel() : std::string();
}

int32_t schoolIndexOf(const SchoolList& schools, const std::string& label, int32_t current) {
  for (size_t i = 0; i < schools.size(); ++i)
    if (schools[i].longLabel() == label) current = static_cast<int32_t>(i);
  return current;
}

SolverEntry entryOf(const SchoolList& schools, const Solver& solver) {
  SolverEntry entry;
  for (size_t i = 0; i < kSolverTextFields.size(); ++i) entry.texts[i] = solver.text(kSolverTextFields[i]);
  entry.school = schoolLabelOf(schools, solver.schoolIndex);
  entry.gradeItem = gradeItemOf(solver.grade);
  return entry;
}

void writeBack(Session& session, int32_t solver, const SolverEntry& entry) {
  const Solver* stored = session.solverAt(solver);
  if (!stored) return;
  const SolverData before = SolverData::of(*stored);
  // Starts as a copy, so whatever the entry does not carry compares equal below.
  SolverData after = before;
  for (size_t i = 0; i < kSolverTextFields.size(); ++i) after.texts[kSolverTextFields[i]] = entry.texts[i];
  // A label that matches no school keeps the stored index.
  after.schoolIndex = schoolIndexOf(session.schools, entry.school, stored->schoolIndex);
  after.grade = gradeOfItem(entry.gradeItem);
  if (after != before) session.perform(std::make_unique<SolverDataEdit>(session, solver, before, after));
}

std::string similarSolverNote(const Semester& semester, int32_t self, std::string_view firstName,
                              std::string_view surname) {
  Solver typed;
  // Goes through a temporary Solver so that typed and stored names are folded by the same
  // function.
  typed.setTexts({firstName, surname});
  const std::string name = foldedName(typed);
  if (name.empty()) return {};
  for (size_t i = 0; i < semester.solvers.size(); ++i) {
    const Solver& other = semester.solvers[i];
    // Without the test for self, a solver's own stored name would be reported as similar.
    if (static_cast<int32_t>(i) == self || foldedName(other) != name) continue;
    const std::string shown = other.displayName(false);
    const size_t start = shown.find_first_not_of(' ');
    const size_t end = shown.find_last_not_of(' ');
    // A name of blanks alone has no start, and substr from npos would throw. For " Abc " start is
    // 1 and end 3, so three characters are shown.
    return win1250("Podobný riešiteľ: ") +
           (start == std::string::npos ? std::string() : shown.substr(start, end - start + 1));
  }
  return {};
}

int32_t browseStart(int32_t dialogIndex, int32_t count) {
  if (count <= 0) return -1;
  return std::clamp(dialogIndex, 0, count - 1);
}

int32_t browseBack(int32_t index, int32_t count) {
  if (count <= 0) return -1;
  // With count 5, index 3 gives 2, while 0, 5 and 6 give 4.
  return index <= 0 || index > count ? count - 1 : index - 1;
}

int32_t browseOn(int32_t index, int32_t count) {
  if (count <= 0) return -1;
  return index < 0 || index >= count - 1 ? 0 : index + 1;
}

bool fieldTakes(char32_t ch) { return ch != U';' && ch >= 0x20 && unicodeToCp1250(ch).has_value(); }
