#pragma once
// Series score: the best five of the nine problems after the school-year
// rules; running total: series score plus the previous running total.

#include <cstdint>

#include "records/records.h"

// The points a problem counts for: nothing handed in counts 0, and so do
// problems 1-3 from the third grade on and problem 1 in the second.
int32_t countedPoints(const Solver& solver, int series, int problem);

// Stores the series score and running total of one series, and the running
// totals of the series after it (their series scores stay).
void recalculateSeries(Solver& solver, int series);
