#pragma once
// The ranking as the results are published: one part for the whole view,
// or one part per category of grades with places counted within it, and
// each solver's change of place against the ranking after the series
// before the shown one.

#include <cstdint>
#include <string>
#include <vector>

#include "records/records.h"
#include "scoring/ranking_view.h"

// A category of the published results: a name (Windows-1250) and the
// grades of its solvers, "Mladší" for 9 and 1.
struct Category {
  std::string name;
  std::vector<int32_t> grades;
  bool holds(int32_t grade) const;
  bool operator==(const Category&) const = default;
};
using Categories = std::vector<Category>;

// The part that takes the solvers whose grade no category names, so that
// nobody drops out of published results (Windows-1250).
std::string uncategorisedName();

// How a solver's place moved against the ranking after the series before.
struct PlaceChange {
  enum class Kind {
    None,  // series 1, or nothing handed in at all: no change to show
    Up,    // by places higher now
    Down,  // by places lower now
    Same,
    New,  // the first problem handed in is in the shown series
  };
  Kind kind = Kind::None;
  int32_t by = 0;
  bool operator==(const PlaceChange&) const = default;
};

struct RankedRow {
  const Solver* solver = nullptr;
  int32_t place = 0;  // within its part; equal places are shared
  PlaceChange change;
};

struct RankedPart {
  std::string name;  // the category's; empty for the whole view
  std::vector<RankedRow> rows;
};

// The view's solvers in its order, as one unnamed part without categories;
// with categories, one part for each in its order, then the uncategorised
// part when some solver's grade is in none. Places are the view's without
// categories and counted within the part with them (by points, equal totals
// share the place of the first of them; in database order 1..n). A change
// compares the competition ranks within the same part after the shown
// series and after the one before, whatever order the view is in.
std::vector<RankedPart> rankedParts(const std::vector<Solver*>& view, const ViewSettings& settings,
                                    const Categories& categories);
