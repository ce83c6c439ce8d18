/*
 * Makes a new Semester out of the open one, which stays unchanged, and supplies the dialog's list
 * and the proposed file name. graduateList names solvers by their index, the dialog's choice hands
 * such indexes back, and nextSemester skips them while copying. The open semester's solvers must
 * therefore keep their order between the two calls.
 */
#include "app/next_semester.h"

#include <algorithm>

#include "records/cp1250.h"

namespace fs = std::filesystem;

int32_t nextSchoolYearGrade(int32_t grade) {
  if (grade == 9) return 1;
  if (grade >= 1 && grade < kFinalGrade) return grade + 1;
  return grade;
}

namespace {

bool isSchoolGrade(int32_t grade) { return grade == 9 || (grade >= 1 && grade <= kFinalGrade); }

// "Surname FirstName, CODE: 4. ročník"; the code only when the school
// has one.
std::string entryText(const Solver& solver, const SchoolList& schools) {
  std::string text = solver.displayName(false);
  if (const School* school = schoolAt(schools, solver.schoolIndex); school && !school->code().empty()) {
    text += ", ";
    text += school->code();
  }
  // Any grade but the final one gets the text asking for a look, so callers pass only solvers that
  // graduateList lets through: grade 0 reads "ročník 0 ostáva, skontrolujte ho".
  if (solver.grade == kFinalGrade)
    text += win1250(": 4. ročník");
  else
    text += win1250(": ročník ") + std::to_string(solver.grade) + win1250(" ostáva, skontrolujte ho");
  return text;
}

// The decimal number written by `digits` plus one, as many digits at least.
std::u8string incremented(std::u8string digits) {
  // Works on the text, so leading zeros stay and long numbers cannot overflow: 09 gives 10, and
  // 199 turns both nines to 0 and gives 200.
  for (auto i = digits.size(); i-- > 0;) {
    if (digits[i] != u8'9') {
      ++digits[i];
      return digits;
    }
    digits[i] = u8'0';
  }
  // Reached when every digit was 9: 99 has become 00 and gives 100.
  return u8'1' + digits;
}

}  // namespace

std::vector<GraduateEntry> graduateList(const Semester& semester, const SchoolList& schools) {
  std::vector<GraduateEntry> entries;
  for (size_t i = 0; i < semester.solvers.size(); ++i) {
    const Solver& solver = semester.solvers[i];
    // The final grade is itself a school grade, so it is tested separately; only grades 1 to 3 and
    // 9 are skipped.
    if (solver.grade != kFinalGrade && isSchoolGrade(solver.grade)) continue;
    entries.push_back({static_cast<int32_t>(i), solver.grade == kFinalGrade, entryText(solver, schools)});
  }
  return entries;
}

std::unique_ptr<Semester> nextSemester(const Semester& open, const NextSemesterChoice& choice) {
  std::vector<int32_t> leftOut = choice.newSchoolYear ? choice.leftOut : std::vector<int32_t>{};
  // binary_search below needs sorted indexes, and the choice promises no order.
  std::sort(leftOut.begin(), leftOut.end());
  auto next = std::make_unique<Semester>();
  // The minimum keeps the unsigned subtraction from wrapping when leftOut is longer than solvers.
  // Duplicate indexes only make the reservation smaller, not the result.
  next->solvers.reserve(open.solvers.size() - std::min(open.solvers.size(), leftOut.size()));
  for (size_t i = 0; i < open.solvers.size(); ++i) {
    if (std::binary_search(leftOut.begin(), leftOut.end(), static_cast<int32_t>(i))) continue;
    const Solver& solver = open.solvers[i];
    // Starts from a blank solver, so whatever is not copied below, such as the camp mark, does not
    // carry over.
    Solver copy = Solver::blank();
    copy.setTexts(solver.texts());
    copy.schoolIndex = solver.schoolIndex;
    copy.grade = choice.newSchoolYear ? nextSchoolYearGrade(solver.grade) : solver.grade;
    next->solvers.push_back(std::move(copy));
  }
  return next;
}

fs::path proposedNextSemesterName(const fs::path& open, const std::function<bool(const fs::path&)>& taken) {
  const std::u8string stem = open.stem().u8string();
  const std::u8string extension = open.extension().u8string();
  auto digitsFrom = stem.size();
  while (digitsFrom > 0 && stem[digitsFrom - 1] >= u8'0' && stem[digitsFrom - 1] <= u8'9') --digitsFrom;
  // For leto2024 the base is "leto" and the number "2024"; zoln has no digits at its end, so the
  // whole stem is the base.
  const std::u8string base = stem.substr(0, digitsFrom);
  // A name without a number of its own gets one after a dash.
  std::u8string number = digitsFrom < stem.size() ? stem.substr(digitsFrom) : u8"1";
  const std::u8string joint = digitsFrom < stem.size() ? u8"" : u8"-";
  fs::path candidate;
  // Bounded: past that many names in use the dialog asks before replacing.
  for (int tries = 0; tries < 1000; ++tries) {
    // Raised before the first try, so zoln starts from 1 and proposes zoln-2 first.
    number = incremented(number);
    candidate = open.parent_path() / fs::path(base + joint + number + extension);
    if (candidate != open && !taken(candidate)) break;
  }
  return candidate;
}
