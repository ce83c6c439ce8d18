#pragma once
// The ranking view: display order, shared places and the list lines.

#include <cstdint>
#include <string>
#include <vector>

#include "records/records.h"

// What decides the view and its lines: the series shown, database order or
// order by running total, names or nicknames.
struct ViewSettings {
  int32_t series = 1;
  bool byPoints = false;
  bool byNickname = false;
};

// Orders the view by running total after `series`, highest first. Equal
// totals keep the order that the partitions of a quicksort leave them in
// (see rankingOrder): users see that order in the list and in every report.
void sortView(std::vector<Solver*>& view, int series);

// Every solver in database order, without places.
void viewInDatabaseOrder(Semester& semester);

// Every solver in database order, or by running total; places 1..n, equal
// totals sharing the place of the first of them when ordered by points.
void buildView(Semester& semester, const ViewSettings& settings);

// Starts loading what a list line or a report row reads of the solver at
// position i + kRowsAhead of the view, so that it has arrived when its turn
// comes: a view visits the solvers in ranking order, scattered over memory,
// and at 100,000 solvers waiting for each one in turn was most of the time
// of a redisplay. Only a hint; nothing past the view's end.
constexpr size_t kRowsAhead = 8;
void prefetchAhead(const std::vector<Solver*>& view, size_t i, int series);

// "%3d.%s%-20s %d %8s " and the nine points, then "  %2d %3d": place, camp
// mark, name, grade, school code, points, series score, running total.
std::string listLine(const Solver& solver, const ViewSettings& settings, const SchoolList& schools);
