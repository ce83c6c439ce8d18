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

// The widths of the list's columns, shared by its lines and its header.
// Widths are minimums: a longer value pushes the rest of its line right.
struct ListColumns {
  static constexpr size_t kPlace = 3;        // then "." and the camp mark
  static constexpr size_t kName = 20;        // left aligned
  static constexpr size_t kSchool = 8;       // right aligned
  static constexpr size_t kSeriesScore = 2;  // after two spaces
  static constexpr size_t kTotal = 3;
};

// "%3d.%s%-20s %d %8s " and the nine points, then "  %2d %3d": place, camp
// mark, name, grade, school code, points, series score, running total. A
// control byte of the name or the code shows as its placeholder
// (controlPlaceholder, "^^0a"), counted in the widths as it is shown: the
// list and the text listings show a line as one line, and a listing sent to
// a terminal carries no command.
std::string listLine(const Solver& solver, const ViewSettings& settings, const SchoolList& schools);
// The same into line, replacing what it held: a redisplay reuses one string
// for every line rather than making and freeing one for each.
void writeListLine(std::string& line, const Solver& solver, const ViewSettings& settings, const SchoolList& schools);

// The captions of listLine's columns, each over its column: "p.", "meno"
// or "prezývka", "r.", "škola", the problems 1 to 9, the series score and
// the running total. Windows-1250.
std::string listHeader(const ViewSettings& settings);
