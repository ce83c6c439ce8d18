#pragma once
// What the points entry dialog shows and stores, free of any widget: the
// nine points of one solver in the current series, and "ok", which stores
// them, recomputes the series and brings the main list up to date.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Riesitel;

constexpr int kProblems = 9;
using PointsTexts = std::array<std::string, kProblems>;

// The points a typed text stands for: "-" is -1 (no points), a single
// digit is that digit; any other text stands for nothing.
std::optional<int32_t> TypedPoints(std::string_view text);


// What the dialog shows for solver `index` in series CurSeries. Without a
// solver the caption and the boxes are empty and nothing can be stored.
struct PointsEntryContents {
  bool hasSolver = false;
  std::string caption;      // DialogTitle
  std::string seriesLabel;  // "2. séria:"
  PointsTexts points;       // PointsText of problems 1..9
};
PointsEntryContents ShowPos(int32_t index);

// Stores one box's text into problem `problem` of series CurSeries: -1 for
// "-" and for anything that is not a single digit.
void Okay(Riesitel& solver, int problem, std::string_view text);

// "ok" for solver `index`. A box whose text is still what the dialog showed
// keeps its stored value, so that points the file holds beyond one digit
// are not lost by confirming other boxes. Then CurSeries is recomputed and
// the list follows: rebuilt when it is ordered by points and the series
// score changed, otherwise the solver's own line is rewritten.
void ConfirmPoints(int32_t index, const PointsTexts& typed, const PointsTexts& shown);
