/*
 * Splits the typed text into folded words once, then tests each solver against those words. The
 * view search first sets a flag for every solver in storage order and afterwards reads the flags
 * in view order. Both searches return strictly ascending places, and the stepping and numbering
 * functions rely on that because they search the places by halving.
 */
#include "scoring/solver_search.h"

#include <algorithm>
#include <functional>

#include "records/cp1250.h"

namespace {

// One flag a solver, in the order of solvers.
std::vector<char> matchFlags(const std::vector<Solver>& solvers, const SchoolList& schools, const SolverQuery& query) {
  std::vector<char> flags(solvers.size(), 0);
  if (query.empty()) return flags;
  for (size_t i = 0; i < solvers.size(); ++i) flags[i] = query.matches(solvers[i], schools) ? 1 : 0;
  return flags;
}

}  // namespace

SolverQuery::SolverQuery(std::string_view text) {
  const std::string folded = foldedForSearch(text);
  size_t i = 0;
  while (i < folded.size()) {
    while (i < folded.size() && isBlank(folded[i])) ++i;
    const size_t start = i;
    while (i < folded.size() && !isBlank(folded[i])) ++i;
    // Trailing blanks end the scan with i equal to start, so no empty word is stored.
    if (i > start) words_.push_back(folded.substr(start, i - start));
  }
}

bool SolverQuery::matches(const Solver& solver, const SchoolList& schools) const {
  if (words_.empty()) return false;
  const School* school = schoolAt(schools, solver.schoolIndex);
  const std::string_view texts[] = {solver.surname(), solver.firstName(), solver.nickname(),
                                    school ? school->code() : std::string_view()};
  // Each word may be found in a different text, but one word found nowhere rejects the solver.
  return std::all_of(words_.begin(), words_.end(), [&texts](const std::string& word) {
    return std::any_of(std::begin(texts), std::end(texts),
                       [&word](std::string_view text) { return containsFolded(text, word); });
  });
}

std::vector<int32_t> matchingPlaces(const std::vector<Solver*>& view, const std::vector<Solver>& solvers,
                                    const SchoolList& schools, const SolverQuery& query) {
  std::vector<int32_t> places;
  if (query.empty()) return places;
  const std::vector<char> flags = matchFlags(solvers, schools, query);
  const Solver* first = solvers.data();
  const Solver* end = first + solvers.size();
  const std::less<> before;  // a total order, also for pointers outside solvers
  for (size_t i = 0; i < view.size(); ++i) {
    const Solver* solver = view[i];
    // When solvers is empty, first equals end, so no pointer passes and no flag is read; such
    // solvers are matched directly below.
    const bool inSolvers = !before(solver, first) && before(solver, end);
    if (inSolvers ? flags[static_cast<size_t>(solver - first)] != 0 : query.matches(*solver, schools))
      places.push_back(static_cast<int32_t>(i));
  }
  return places;
}

std::vector<int32_t> matchingPlaces(const std::vector<Solver>& solvers, const SchoolList& schools,
                                    const SolverQuery& query) {
  std::vector<int32_t> places;
  const std::vector<char> flags = matchFlags(solvers, schools, query);
  for (size_t i = 0; i < flags.size(); ++i)
    if (flags[i]) places.push_back(static_cast<int32_t>(i));
  return places;
}

int32_t stepMatch(const std::vector<int32_t>& matches, int32_t from, bool forward) {
  if (matches.empty()) return -1;
  if (forward) {
    // Strictly after from, so a current match is left behind: with matches 2, 5, 9, from 5 gives 9
    // and from 9 wraps to 2.
    const auto next = std::upper_bound(matches.begin(), matches.end(), from);
    return next == matches.end() ? matches.front() : *next;
  }
  // The entry before this one is the last below from: with 2, 5, 9, from 6 gives 5, while 2 or -1
  // wraps to 9.
  const auto atOrAfter = std::lower_bound(matches.begin(), matches.end(), from);
  return atOrAfter == matches.begin() ? matches.back() : *(atOrAfter - 1);
}

int32_t matchNumber(const std::vector<int32_t>& matches, int32_t place) {
  const auto found = std::lower_bound(matches.begin(), matches.end(), place);
  // The end check must come first, since a place beyond the last match leaves nothing to
  // dereference.
  return found != matches.end() && *found == place ? static_cast<int32_t>(found - matches.begin()) + 1 : 0;
}
