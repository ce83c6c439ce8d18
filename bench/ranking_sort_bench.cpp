// Speed of the ranking order on the inputs that made the list's quicksort
// quadratic, next to inputs it always handled well. The list's own sort is
// measured on the same keys at a size where it still finishes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "records/records.h"
#include "scoring/ranking_sort.h"
#include "scoring/ranking_view.h"

namespace {

enum class KeyPattern { RandomWithTies, AllEqual, RankedPlusTenAppended, AscendingDistinct, RankedWithTenCorrected };

// Totals as a semester's ranking has them: 0 to 300, many ties.
std::vector<int32_t> MakeKeys(KeyPattern pattern, size_t n) {
  std::mt19937 rng(4242);
  auto total = [&rng] { return static_cast<int32_t>(rng() % 301); };
  std::vector<int32_t> keys(n);
  for (auto& key : keys) key = total();
  auto ranked = [&keys] { std::sort(keys.begin(), keys.end(), std::greater<>()); };
  switch (pattern) {
    case KeyPattern::RandomWithTies: break;
    case KeyPattern::AllEqual: std::fill(keys.begin(), keys.end(), 0); break;
    case KeyPattern::RankedPlusTenAppended:
      ranked();
      std::generate(keys.end() - 10, keys.end(), total);
      break;
    case KeyPattern::AscendingDistinct:
      for (size_t i = 0; i < n; ++i) keys[i] = static_cast<int32_t>(i);
      break;
    case KeyPattern::RankedWithTenCorrected:
      ranked();
      for (int i = 0; i < 10; ++i) keys[rng() % n] += static_cast<int32_t>(rng() % 41) - 20;
      break;
  }
  return keys;
}

void BM_RankingOrder(benchmark::State& state, KeyPattern pattern) {
  const std::vector<int32_t> keys = MakeKeys(pattern, static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    std::vector<uint32_t> order = rankingOrder(keys);
    benchmark::DoNotOptimize(order.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Semester::sortView on solvers holding the same keys as totals after
// series 3; each round sorts the view in database order again.
void BM_ListSortView(benchmark::State& state, KeyPattern pattern) {
  const std::vector<int32_t> keys = MakeKeys(pattern, static_cast<size_t>(state.range(0)));
  Semester semester;
  semester.solvers.reserve(keys.size());
  for (int32_t key : keys) {
    Solver solver = Solver::blank();
    solver.cell(3, 11) = key;
    semester.solvers.push_back(std::move(solver));
  }
  std::vector<Solver*> databaseOrder;
  for (auto& solver : semester.solvers) databaseOrder.push_back(&solver);
  for (auto _ : state) {
    state.PauseTiming();
    semester.view = databaseOrder;
    state.ResumeTiming();
    sortView(semester.view, 3);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Both sorts on every pattern: the new one at 10,000 and 100,000 keys, the
// list's own at 10,000 only, since it takes minutes at 100,000 on some.
const bool kRegistered = [] {
  const std::pair<const char*, KeyPattern> patterns[] = {
      {"random_with_ties", KeyPattern::RandomWithTies},
      {"all_equal", KeyPattern::AllEqual},
      {"ranked_plus_10_appended", KeyPattern::RankedPlusTenAppended},
      {"ascending_distinct", KeyPattern::AscendingDistinct},
      {"ranked_with_10_corrected", KeyPattern::RankedWithTenCorrected},
  };
  for (const auto& [name, pattern] : patterns) {
    benchmark::RegisterBenchmark((std::string("BM_RankingOrder/") + name).c_str(), BM_RankingOrder, pattern)
        ->Arg(10000)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_ListSortView/") + name).c_str(), BM_ListSortView, pattern)
        ->Arg(10000)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
