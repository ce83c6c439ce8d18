// Series score: the best five of the nine problems after the school-year
// rules; running total: series score plus the previous running total.

#include <array>

#include "records/records.h"

int32_t Riesitel::SeriesScore(int series) const { return series < 1 ? 0 : Cell(series, 10); }

int32_t Riesitel::TotalScore(int series) const { return series < 1 ? 0 : Cell(series, 11); }

int32_t Riesitel::CountedPoints(int series, int problem) const {
  int32_t v = Cell(series, problem);
  if (v == -1) v = 0;
  if (Grade >= 3 && problem <= 3) v = 0;
  if (Grade == 2 && problem == 1) v = 0;
  return v;
}

void Riesitel::Recalc(int series) {
  std::array<int32_t, 9> counted;
  for (int problem = 1; problem <= 9; ++problem) counted[problem - 1] = CountedPoints(series, problem);
  // Insertion sort, descending; only the five largest matter.
  for (size_t i = 1; i < counted.size(); ++i) {
    const int32_t value = counted[i];
    size_t j = i;
    for (; j > 0 && counted[j - 1] < value; --j) counted[j] = counted[j - 1];
    counted[j] = value;
  }
  // Stored points from a file can be any 32-bit value; the sum wraps like
  // the 32-bit cells it goes into instead of overflowing.
  uint32_t sum = 0;
  for (size_t i = 0; i < 5; ++i) sum += static_cast<uint32_t>(counted[i]);
  Cell(series, 10) = static_cast<int32_t>(sum);
  Cell(series, 11) = static_cast<int32_t>(sum + static_cast<uint32_t>(TotalScore(series - 1)));
}
