// The ranking as the results are published.

#include "scoring/result_parts.h"

#include <algorithm>
#include <functional>

#include "records/cp1250.h"

namespace {

// A cell of -1 means the problem was not handed in, so a stored score of 0 still counts as handed
// in. For series 1 the outer loop makes no round and the answer is false.
bool handedInBefore(const Solver& solver, int series) {
  for (int s = 1; s < series; ++s)
    for (int problem = 1; problem <= kProblems; ++problem)
      if (solver.cell(s, problem) != -1) return true;
  return false;
}

bool handedInIn(const Solver& solver, int series) {
  for (int problem = 1; problem <= kProblems; ++problem)
    if (solver.cell(series, problem) != -1) return true;
  return false;
}

// 1 + how many of the totals are higher: the place the first of equal
// totals takes.
class CompetitionRanks {
 public:
  CompetitionRanks(const std::vector<RankedRow>& rows, int series) : series_(series) {
    totals_.reserve(rows.size());
    for (const RankedRow& row : rows) totals_.push_back(row.solver->runningTotal(series));
    // Highest first and with duplicates kept, so that a position in the array is the number of
    // totals before it.
    std::sort(totals_.begin(), totals_.end(), std::greater<>());
  }
  int32_t of(const Solver& solver) const {
    // With std::greater the lower bound is the first total that is not higher than the solver's.
    // Totals 30, 25, 25, 10: 25 is found at index 1 and takes place 2 both times, 10 at index 3
    // takes place 4.
    const auto higher =
        std::lower_bound(totals_.begin(), totals_.end(), solver.runningTotal(series_), std::greater<>());
    return static_cast<int32_t>(higher - totals_.begin()) + 1;
  }

 private:
  int series_;
  std::vector<int32_t> totals_;
};

void setChanges(std::vector<RankedRow>& rows, int series) {
  if (series <= 1) return;
  const CompetitionRanks now(rows, series);
  const CompetitionRanks before(rows, series - 1);
  for (RankedRow& row : rows) {
    const Solver& solver = *row.solver;
    // A solver with nothing handed in earlier has no result to compare with, so no movement is
    // worked out: the row becomes New, or stays None when the shown series is empty too.
    if (!handedInBefore(solver, series)) {
      if (handedInIn(solver, series)) row.change.kind = PlaceChange::Kind::New;
      continue;
    }
    // A smaller number is a better place, hence before minus now: from place 5 to place 2 gives 3,
    // Up by 3; from 2 to 5 gives -3, Down by 3.
    const int32_t moved = before.of(solver) - now.of(solver);
    row.change = {moved > 0   ? PlaceChange::Kind::Up
                  : moved < 0 ? PlaceChange::Kind::Down
                              : PlaceChange::Kind::Same,
                  moved < 0 ? -moved : moved};
  }
}

// Places counted within the part, as buildView counts them in the view.
void countPlaces(std::vector<RankedRow>& rows, const ViewSettings& settings) {
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].place = static_cast<int32_t>(i) + 1;
    // Looking one row up is enough because rows keep the view's order, which must be by total
    // here. Totals 30, 25, 25, 10 give places 1, 2, 2, 4.
    if (settings.byPoints && i > 0 &&
        rows[i].solver->runningTotal(settings.series) == rows[i - 1].solver->runningTotal(settings.series))
      rows[i].place = rows[i - 1].place;
  }
}

}  // namespace

bool Category::holds(int32_t grade) const { return std::find(grades.begin(), grades.end(), grade) != grades.end(); }

std::string uncategorisedName() { return win1250("Bez kategórie"); }

std::vector<RankedPart> rankedParts(const std::vector<Solver*>& view, const ViewSettings& settings,
                                    const Categories& categories) {
  std::vector<RankedPart> parts;
  if (categories.empty()) {
    RankedPart& whole = parts.emplace_back();
    whole.rows.reserve(view.size());
    // The place is copied from the solver, so buildView must have run with the same settings
    // first.
    for (const Solver* solver : view) whole.rows.push_back({solver, solver->place, {}});
    setChanges(whole.rows, settings.series);
    return parts;
  }
  // A category that matches nobody still gives an empty part, and a grade named by two categories
  // puts its solver in both.
  for (const Category& category : categories) {
    RankedPart& part = parts.emplace_back();
    part.name = category.name;
    for (const Solver* solver : view)
      if (category.holds(solver->grade)) part.rows.push_back({solver, 0, {}});
  }
  RankedPart rest{uncategorisedName(), {}};
  for (const Solver* solver : view) {
    const bool named = std::any_of(categories.begin(), categories.end(),
                                   [&](const Category& category) { return category.holds(solver->grade); });
    if (!named) rest.rows.push_back({solver, 0, {}});
  }
  if (!rest.rows.empty()) parts.push_back(std::move(rest));
  // Runs after the uncategorised part has joined the others, so that it gets places and changes
  // too.
  for (RankedPart& part : parts) {
    countPlaces(part.rows, settings);
    setChanges(part.rows, settings.series);
  }
  return parts;
}
