#pragma once
// Solvers who are probably one person, typed in twice, and the plan of
// merging two of them into one: each personal field taken from one side,
// the points cell by cell, and the sums computed again. Texts are
// Windows-1250 bytes.

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/records.h"

// A text as a person means it: letters folded as the search folds them
// (case and diacritics gone), blanks at either end dropped and every run of
// blanks inside made one blank. "  Ľubomír   Šťastný " and "lubomir stastny"
// are the same.
std::string foldedWords(std::string_view text);
// First name and surname as one folded text; empty when both are.
std::string foldedName(const Solver& solver);
// The birth number without its blanks and "/": "0201 01/9999" and
// "0201019999" are one. Empty when there is none.
std::string birthNumberKey(const Solver& solver);

// Why two solvers were paired; a pair may have several reasons.
enum DuplicateReason : uint8_t {
  kSameName = 1,
  kSameBirthNumber = 2,
  kSameEmail = 4,
  kSameNickname = 8,
};

// Two solvers, indexes into the semester's solvers, first < second.
struct DuplicatePair {
  int32_t first = 0;
  int32_t second = 0;
  uint8_t reasons = 0;  // DuplicateReason bits
  bool operator==(const DuplicatePair&) const = default;
};

// "rovnaké meno, rovnaký e-mail": the reasons as the dialog names them.
std::string reasonsText(uint8_t reasons);

// Every pair of solvers with the same folded name, birth number (blanks and
// "/" aside), e-mail (case aside) or folded nickname; an empty field pairs
// nobody. Sorted by first, then second. Each field is grouped once, so a
// semester of any size is read in one pass per field.
std::vector<DuplicatePair> findDuplicates(const std::vector<Solver>& solvers);

// Solvers who share one key of findDuplicates, and every reason they share
// as a whole: members are indexes in file order, at least two. Each pair of
// findDuplicates lies in one group or more, and its reasons are
// sharedReasons of its two solvers.
struct DuplicateGroup {
  std::vector<int32_t> members;
  uint8_t reasons = 0;  // DuplicateReason bits
  bool operator==(const DuplicateGroup&) const = default;
};

// The groups of equal keys, each once however many reasons make it, in the
// order of their first two members: a sort of each field's keys, so a
// semester with thousands of one name costs what any other does.
std::vector<DuplicateGroup> findDuplicateGroups(const std::vector<Solver>& solvers);

// The reasons two solvers are paired for; 0 when none.
uint8_t sharedReasons(const Solver& a, const Solver& b);

// Pairs the user said are two persons. A solver is known by its texts, so
// that the answer holds while solvers are added, deleted or merged around
// it; once either of the two is edited, the pair is judged again.
class DistinctPersons {
 public:
  void add(const Solver& a, const Solver& b);
  bool contains(const Solver& a, const Solver& b) const;
  bool empty() const { return pairs_.empty(); }

 private:
  static std::pair<std::string, std::string> key(const Solver& a, const Solver& b);
  std::set<std::pair<std::string, std::string>> pairs_;
};

// Which of the two solvers a value is taken from.
enum class MergeSide : uint8_t { First, Second };

// The personal fields a merge chooses: the ten texts in the order of
// Solver::Text, then the school and the grade.
inline constexpr size_t kMergeSchool = Solver::kTexts;
inline constexpr size_t kMergeGrade = Solver::kTexts + 1;
inline constexpr size_t kMergeFields = Solver::kTexts + 2;

struct MergePlan {
  std::array<MergeSide, kMergeFields> fields{};
  // Problems 1..9 of series 1..3: the side each cell is taken from. A
  // conflict (both handed in, with different points) has none until the
  // user chooses.
  std::array<std::array<std::optional<MergeSide>, kProblems>, kSeries> cells{};

  std::optional<MergeSide>& cell(int series, int problem) {
    return cells[static_cast<size_t>(series - 1)][static_cast<size_t>(problem - 1)];
  }
  const std::optional<MergeSide>& cell(int series, int problem) const {
    return cells[static_cast<size_t>(series - 1)][static_cast<size_t>(problem - 1)];
  }
  // Every cell has its side: the merge can be made.
  bool complete() const;
};

// Whether a field counts as empty for the default choice: a text without a
// character, the grade 0 that no dialog has set yet; a school never is.
bool mergeFieldEmpty(const Solver& solver, size_t field);
// Both solvers handed the problem in, with different points.
bool isPointsConflict(const Solver& first, const Solver& second, int series, int problem);

// The default plan: each field from the side where it is not empty, the
// first's when both are filled (or both empty); each cell from the side
// that handed the problem in ("-" gives way to a value), the first's when
// both are equal; conflicts open.
MergePlan planMerge(const Solver& first, const Solver& second);

// The solver the plan makes: the first with the chosen fields and points,
// every series' score and running total computed again with the chosen
// grade. The plan must be complete.
Solver mergedSolver(const Solver& first, const Solver& second, const MergePlan& plan);
