#pragma once
// Finding solvers by what a person types: each word of the search is a part
// of the solver's first name, surname, nickname or school code, whatever
// the case and the diacritics ("stast jur" finds Šťastný Juraj). Texts are
// Windows-1250 bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/records.h"

class SolverQuery {
 public:
  // Words are separated by blanks; a search of blanks alone has none.
  explicit SolverQuery(std::string_view text);

  bool empty() const { return words_.empty(); }
  // Every word is a part of one of the four texts; a word never spans two
  // of them. A query without words matches nobody.
  bool matches(const Solver& solver, const SchoolList& schools) const;

 private:
  std::vector<std::string> words_;  // folded
};

// The places of the solvers that match, in the order given: the lines of
// a view, or the rows of database order.
//
// A search runs at every keystroke over up to a hundred thousand solvers.
// In a ranking's order they lie scattered over memory, so the solvers are
// visited in the order they lie in solvers, and only then are the matches
// put in the view's order.
std::vector<int32_t> matchingPlaces(const std::vector<Solver*>& view, const std::vector<Solver>& solvers,
                                    const SchoolList& schools, const SolverQuery& query);
std::vector<int32_t> matchingPlaces(const std::vector<Solver>& solvers, const SchoolList& schools,
                                    const SolverQuery& query);

// The next match after `from` (forward) or the one before it, wrapping
// around at either end; from -1 gives the first or the last. -1 when there
// are no matches.
int32_t stepMatch(const std::vector<int32_t>& matches, int32_t from, bool forward);
// The place's number among the matches, from 1; 0 when it is none.
int32_t matchNumber(const std::vector<int32_t>& matches, int32_t place);
