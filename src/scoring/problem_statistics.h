#pragma once
// How the problems of one series went, for the statistics window.

#include <array>
#include <cstdint>
#include <optional>

#include "records/records.h"

// One problem of one series over every solver of the semester.
struct ProblemStatistics {
  int32_t handedIn = 0;     // every cell but "-" (-1)
  int32_t solvedFully = 0;  // cells of exactly 9 points
  int64_t pointsSum = 0;    // of the cells handed in, as stored
  // How many cells hold 0, 1, ..., 9 points.
  std::array<int32_t, 10> distribution{};
  // Cells handed in with a value outside 0..9, as a file may hold them: they
  // count as handed in and with their value in the average, but in no bar of
  // the distribution, so that the bars never show points nobody was given.
  int32_t outOfRange = 0;

  // The average points of the cells handed in; nothing when none was.
  std::optional<double> average() const;
};

// Problems 1..9 of series 1..3, at index problem - 1.
std::array<ProblemStatistics, kProblems> problemStatistics(const Semester& semester, int series);
