#pragma once
// What the problem points grid shows and stores, free of any widget: one
// row per solver in database order, with the points of problem problem
// in series series. A value is stored as it is typed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Session;

struct GridRow {
  std::string name;    // displayName
  std::string school;  // the school's code, dotted mark included; empty when the index names no school
  std::string points;  // pointsText of problem problem
};

// "Body za 3. úlohu 2. série: ".
std::string gridCaption(const Session& session);

// The rows of the open semester; none without a semester or solvers.
std::vector<GridRow> gridRows(const Session& session);

// The points text of row `row` as stored; empty when the row names no
// solver.
std::string gridPointsText(const Session& session, int32_t row);

// The text of a cell of the points column as it is being typed: "-" or a
// single digit is stored into the solver of that row, one GridCellEdit
// through Session::perform, and its series is recomputed at once; any other
// text, or a row that names no solver, stores nothing. True when a value was
// stored.
bool setGridPoints(Session& session, int32_t row, std::string_view text);

// The grid has closed: the main list follows the new points.
void gridClosed(Session& session);
