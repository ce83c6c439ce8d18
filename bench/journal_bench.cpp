// The cost a confirmed change adds before its dialog may close: its line
// written to the journal and synced to the disk; and one undo and one redo
// of such a change in a large semester, each recalculated, shown and
// journaled as the window does it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/edits.h"
#include "app/session.h"
#include "files/datafiles.h"
#include "files/journal.h"
#include "keeping_sink.h"
#include "semester_data.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own beside the other temporary files, removed afterwards.
class BenchFolder {
 public:
  BenchFolder() {
    std::random_device random;
    path_ = fs::temp_directory_path() / ("seminar-journal-bench-" + std::to_string(random()));
    fs::create_directories(path_);
  }
  ~BenchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Points of one solver in one series, as the points entry confirms them,
// appended to a journal that grows as an hour of typing makes it grow.
void BM_JournaledEdit(benchmark::State& state) {
  BenchFolder folder;
  const fs::path journal = journalPathOf(folder.path() / "zoln.csv");
  appendToJournal(journal, journalHeader(FileStamp{true, 21400000, {}, 0x0123456789ABCDEFull}));
  const JournalRecord record{
      JournalKind::Edit, JournalClock::now(), {"body", "48213", "2", "-;-;-;-;-;-;-;-;-", "5;3;-;0;9;1;-;-;2"}};
  for (auto _ : state) appendToJournal(journal, journalLine(record));
}
BENCHMARK(BM_JournaledEdit)->Unit(benchmark::kMillisecond)->UseRealTime();

// A semester of `solvers` saved in its folder and open as start-up leaves
// it, the list in database order or ranked by points in series 3, and
// points of one solver in the middle of the file confirmed: nine points
// in series 3, which lift the solver in the ranking.
struct EditedSemester {
  BenchFolder folder;
  bench_data::KeepingSink sink;
  Session session{sink};

  EditedSemester(size_t solvers, bool byPoints) {
    session.schools = bench_data::MakeSchools();
    session.file.name = folder.path() / "zoln.csv";
    auto semester = std::make_unique<Semester>(bench_data::MakeSemester(solvers, bench_data::Totals::Mixed));
    session.file.stamp = saveSemesterFile(*semester, session.file.name);
    session.semester = std::move(semester);
    session.view = {kSeries, byPoints, false};
    session.redisplay();
    const auto solver = static_cast<int32_t>(solvers / 2);
    const auto& view = session.semester->view;
    session.currentIndex = solver;
    session.currentLine = static_cast<int32_t>(
        std::find(view.begin(), view.end(), &session.semester->solvers[static_cast<size_t>(solver)]) - view.begin());
    PointsEdit::Points nines;
    nines.fill(9);
    session.perform(std::make_unique<PointsEdit>(
        session, solver, kSeries, PointsEdit::pointsOf(session.semester->solvers[static_cast<size_t>(solver)], kSeries),
        nines));
  }
};

// Ctrl+Z after the points (`undo`), or Ctrl+Y after their undo: reverted
// or applied again, the series and running totals recalculated, the line
// (database order) or the ranking (by points) shown again, and the step
// journaled and synced. The step back is not timed. Range: solvers, by
// points.
void StepHistory(benchmark::State& state, bool undo) {
  EditedSemester edited(static_cast<size_t>(state.range(0)), state.range(1) != 0);
  Session& session = edited.session;
  for (auto _ : state) {
    if (!undo) {
      state.PauseTiming();
      session.undo();
      state.ResumeTiming();
    }
    undo ? session.undo() : session.redo();
    if (undo) {
      state.PauseTiming();
      session.redo();
      state.ResumeTiming();
    }
  }
  if (!session.history.canUndo() || edited.sink.lines.size() != session.semester->solvers.size())
    state.SkipWithError("the step did not come back");
}

void BM_UndoPoints(benchmark::State& state) { StepHistory(state, true); }
void BM_RedoPoints(benchmark::State& state) { StepHistory(state, false); }

void AtScale(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"solvers", "by_points"})->Args({100000, 0})->Args({100000, 1});
  bench->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_UndoPoints)->Apply(AtScale);
BENCHMARK(BM_RedoPoints)->Apply(AtScale);

}  // namespace
