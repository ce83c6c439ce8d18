#pragma once
// What the points entry dialog shows and stores, free of any widget: the
// nine points of one solver in the current series, and "ok", which stores
// them, recomputes the series and brings the main list up to date.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "records/records.h"

class Session;

using PointsTexts = std::array<std::string, kProblems>;

// The points a typed text stands for: "-" is -1 (no points), a single
// digit is that digit; any other text stands for nothing.
std::optional<int32_t> typedPoints(std::string_view text);

// What the dialog shows for solver `index` in the series the list shows. Without a
// solver the caption and the boxes are empty and nothing can be stored.
struct PointsEntryContents {
  bool hasSolver = false;
  std::string caption;      // dialogTitle
  std::string seriesLabel;  // "2. séria:"
  PointsTexts points;       // pointsText of problems 1..9
};
PointsEntryContents pointsEntryContents(const Session& session, int32_t index);

// The points one box's text stores: -1 for "-" and for anything that is
// not a single digit.
int32_t storedPoints(std::string_view text);

// "ok" for solver `solver` in `series` (the one the dialog showed): one PointsEdit
// through Session::perform. A box whose text is still what the dialog
// showed keeps its stored value, so that points the file holds beyond one
// digit are not lost by confirming other boxes. Then the series is
// recomputed and the list follows: rebuilt when it is ordered by points and
// the solver's total changed, otherwise the solver's own line is rewritten.
void confirmPoints(Session& session, int32_t solver, int32_t series, const PointsTexts& typed,
                   const PointsTexts& shown);
