#pragma once
// "Nový z aktuálneho...": the next semester made from the open one. Every
// solver stays, in the same order, with the personal data, school, grade and
// nickname, and starts with nothing handed in; a new school year raises the
// grades and may leave out those who finished school. The dialog's list and
// the semester it leads to are made here, free of any widget.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/records.h"

// The last grade of secondary school: its solvers finish school with the
// school year.
inline constexpr int32_t kFinalGrade = 4;

// The grade a solver has in the next school year: 9 (the last year of the
// primary school) becomes 1, 1 to 3 go up by one; 4 stays (its solvers
// finish school and are offered to be left out) and so does any other
// grade, which the dialog names for a look.
int32_t nextSchoolYearGrade(int32_t grade);

// One line of the dialog's list for a new school year.
struct GraduateEntry {
  int32_t solver = -1;  // its index in the semester's solvers
  // In the final grade: shown with a check, ticked to be left out. Else
  // its grade is none of 9 and 1 to 4: kept as it is, and named so that
  // someone looks at it.
  bool finishing = false;
  std::string text;  // Windows-1250
  bool operator==(const GraduateEntry&) const = default;
};

// The solvers in the final grade and those whose grade is none of 9 and 1
// to 4, in the semester's order; the text names the solver, the school's
// code and the grade.
std::vector<GraduateEntry> graduateList(const Semester& semester, const SchoolList& schools);

// What the dialog gives back on "OK".
struct NextSemesterChoice {
  bool newSchoolYear = false;
  // Indices of the finishing solvers ticked to be left out; they are left
  // out only with a new school year.
  std::vector<int32_t> leftOut;
  bool operator==(const NextSemesterChoice&) const = default;
};

// The next semester: each solver of `open` that is not left out, in the
// same order, with every text, the school and the grade (raised with a new
// school year) and the scores of a new solver.
std::unique_ptr<Semester> nextSemester(const Semester& open, const NextSemesterChoice& choice);

// The name the save dialog proposes for the next semester: in the open
// semester's folder, with the number at the end of its name one higher
// ("leto2024.csv" → "leto2025.csv"), or "-2" added to a name that ends
// without one ("zoln.csv" → "zoln-2.csv", then "-3" and on), never the open
// file and never a name that `taken` says is in use.
std::filesystem::path proposedNextSemesterName(const std::filesystem::path& open,
                                               const std::function<bool(const std::filesystem::path&)>& taken);
