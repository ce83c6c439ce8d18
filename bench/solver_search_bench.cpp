// Speed of the search that runs at every keystroke in the search box: every
// solver of a list ordered by points, whose solvers lie scattered over
// memory, tested against what has been typed so far.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "records/cp1250.h"
#include "scoring/ranking_view.h"
#include "scoring/solver_search.h"
#include "semester_data.h"

namespace {

// What a person types, letter by letter, looking for one solver: the first
// letter matches nearly everyone, the whole surname a twelfth, the second
// word fewer still; the last one matches nobody.
const char* const kTyped[] = {"s", "stast", "stast pet", "xq"};

void BM_FindSolver(benchmark::State& state) {
  Semester semester = bench_data::MakeSemester(static_cast<size_t>(state.range(1)), bench_data::Totals::Mixed);
  const SchoolList schools = bench_data::MakeSchools();
  buildView(semester, ViewSettings{3, true, false});
  const std::string typed = win1250(kTyped[state.range(0)]);
  size_t found = 0;
  for (auto _ : state) {
    const SolverQuery query(typed);
    const std::vector<int32_t> lines = matchingPlaces(semester.view, semester.solvers, schools, query);
    benchmark::DoNotOptimize(stepMatch(lines, -1, true));
    found = lines.size();
  }
  state.SetLabel(kTyped[state.range(0)]);
  state.counters["matches"] = static_cast<double>(found);
  state.SetItemsProcessed(state.iterations() * state.range(1));
}

}  // namespace

BENCHMARK(BM_FindSolver)
    ->ArgsProduct({{0, 1, 2, 3}, {1000, 100000}})
    ->ArgNames({"typed", "solvers"})
    ->Unit(benchmark::kMillisecond);
