// Speed of the operations that scale with the number of solvers: reading
// and writing a semester file, rebuilding the ranked list, and the list
// lines themselves.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/session.h"
#include "files/datafiles.h"
#include "files/textfile.h"
#include "keeping_sink.h"
#include "records/cp1250.h"
#include "reports/reports.h"
#include "scoring/duplicates.h"
#include "semester_data.h"

namespace {

using bench_data::KeepingSink;

// A session as start-up leaves it, on a display that keeps the lines.
struct Scene {
  KeepingSink sink;
  Session session{sink};
  Scene() { session.schools = bench_data::MakeSchools(); }
};

std::string FileBytes(const Semester& semester) {
  std::ostringstream bytes;
  TextWriter out(bytes);
  writeSemester(semester, out);
  return std::move(bytes).str();
}

void BM_ReadSemester(benchmark::State& state) {
  Scene scene;
  const std::string bytes =
      FileBytes(bench_data::MakeSemester(static_cast<size_t>(state.range(0)), bench_data::Totals::Mixed));
  // The program moves the bytes it read from the disk into the reader; the
  // copy each round needs, and freeing the semester, are left out.
  for (auto _ : state) {
    state.PauseTiming();
    TextReader in(bytes);
    std::unique_ptr<Semester> semester;
    state.ResumeTiming();
    semester = readSemester(in);
    benchmark::DoNotOptimize(semester.get());
    state.PauseTiming();
    semester.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

// A stream that only counts what is written: the semester's bytes are
// made as a save makes them, without the disk.
class CountingBuffer final : public std::streambuf {
 public:
  size_t count = 0;

 protected:
  int_type overflow(int_type c) override {
    ++count;
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char*, std::streamsize n) override {
    count += static_cast<size_t>(n);
    return n;
  }
};

void BM_WriteSemester(benchmark::State& state) {
  Scene scene;
  const Semester semester = bench_data::MakeSemester(static_cast<size_t>(state.range(0)), bench_data::Totals::Mixed);
  size_t written = 0;
  for (auto _ : state) {
    CountingBuffer counted;
    std::ostream bytes(&counted);
    TextWriter out(bytes);
    writeSemester(semester, out);
    written = counted.count;
    benchmark::DoNotOptimize(written);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(written));
}

// A report as the menu writes it, to a file in the temporary folder through
// the safe replace (flushed to the disk): 0 the text listing, 1 the TeX
// ranking, of series 3 by points.
void BM_WriteReportFile(benchmark::State& state) {
  Scene scene;
  Semester semester = bench_data::MakeSemester(static_cast<size_t>(state.range(1)), bench_data::Totals::Mixed);
  scene.session.view = {kSeries, true, false};
  buildView(semester, scene.session.view);
  const ReportContext context{semester, scene.session.schools, scene.session.view};
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("seminar_bench_report_" + std::to_string(state.range(0)) + ".txt");
  for (auto _ : state) {
    writeReportFile(path, [&](TextWriter& out) {
      if (state.range(0) == 0)
        writeListing(context, out);
      else
        writeTexRanking(context, out);
    });
  }
  std::error_code ignored;
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path, ignored)));
  std::filesystem::remove(path, ignored);
}

// redisplay ordered by points: view, sort, places, every line and the
// progress bar. After the first call the list holds n lines, which every
// later call replaces, as in the running program.
void RefreshByPoints(benchmark::State& state, bench_data::Totals totals) {
  Scene scene;
  scene.session.semester =
      std::make_unique<Semester>(bench_data::MakeSemester(static_cast<size_t>(state.range(0)), totals));
  const Semester& semester = *scene.session.semester;
  scene.session.view = {kSeries, true, false};
  for (auto _ : state) {
    scene.session.redisplay();
    benchmark::ClobberMemory();
  }
  if (scene.sink.lines.size() != semester.solvers.size()) state.SkipWithError("list does not hold every solver");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RefreshByPointsMixed(benchmark::State& state) { RefreshByPoints(state, bench_data::Totals::Mixed); }
void BM_RefreshByPointsAllEqual(benchmark::State& state) { RefreshByPoints(state, bench_data::Totals::AllEqual); }

void BM_ListLines(benchmark::State& state) {
  Scene scene;
  Semester semester = bench_data::MakeSemester(static_cast<size_t>(state.range(0)), bench_data::Totals::Mixed);
  const ViewSettings settings{3, false, false};
  buildView(semester, settings);
  for (auto _ : state) {
    for (const auto& solver : semester.solvers) {
      std::string line = listLine(solver, settings, scene.session.schools);
      benchmark::DoNotOptimize(line.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A semester of n solvers of whom `same` share one name, as a file typed in
// twice over years may hold.
Semester WithOneName(size_t count, size_t same) {
  Semester semester = bench_data::MakeSemester(count, bench_data::Totals::Mixed);
  for (size_t i = 0; i < same && i < count; ++i) {
    semester.solvers[i * (count / std::max<size_t>(same, 1))].setFirstName(win1250("Ján"));
    semester.solvers[i * (count / std::max<size_t>(same, 1))].setSurname(win1250("Kováč"));
  }
  return semester;
}

// The groups "Možné duplikáty..." lists: every field's keys sorted.
void BM_DuplicateGroups(benchmark::State& state) {
  const Semester semester = WithOneName(static_cast<size_t>(state.range(0)), static_cast<size_t>(state.range(1)));
  size_t groups = 0;
  for (auto _ : state) {
    groups = findDuplicateGroups(semester.solvers).size();
    benchmark::DoNotOptimize(groups);
  }
  state.counters["groups"] = static_cast<double>(groups);
}

// Every pair, as the dialog once listed them: quadratic in a group.
void BM_DuplicatePairs(benchmark::State& state) {
  const Semester semester = WithOneName(static_cast<size_t>(state.range(0)), static_cast<size_t>(state.range(1)));
  size_t pairs = 0;
  for (auto _ : state) {
    pairs = findDuplicates(semester.solvers).size();
    benchmark::DoNotOptimize(pairs);
  }
  state.counters["pairs"] = static_cast<double>(pairs);
}

}  // namespace

BENCHMARK(BM_DuplicateGroups)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Args({10000, 1000})
    ->Args({10000, 5000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DuplicatePairs)->Args({10000, 0})->Args({10000, 1000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSemester)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSemester)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshByPointsMixed)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshByPointsAllEqual)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteReportFile)->Args({0, 100000})->Args({1, 100000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListLines)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
