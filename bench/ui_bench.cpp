// The window's share of the time: a redisplay into the real main window on
// the offscreen platform, beside bare fills of a list in the same run, and
// start-up to the shown list. Prints the ratio of the redisplay to a bare
// QListWidget::addItems of the same lines at the end.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QListWidget>

#include "app/session.h"
#include "app/sheet_import.h"
#include "files/points_sheet.h"
#include "records/cp1250.h"
#include "reports/publish.h"
#include "semester_data.h"
#include "ui/duplicates_dialog.h"
#include "ui/main_window.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_text.h"
#include "ui/sheet_import_dialog.h"
#include "ui/window_display.h"
#ifndef SEMINAR_BENCH_QLISTWIDGET_LIST
#include "ui/solver_list.h"
#endif

namespace fs = std::filesystem;

namespace {

// A generated seminar folder of that many solvers, made the working
// directory, written once per size and removed at exit.
class SeminarFolders {
 public:
  ~SeminarFolders() {
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    for (const auto& [count, folder] : folders_) fs::remove_all(folder, ignored);
  }
  void enter(size_t count) {
    auto& folder = folders_[count];
    if (folder.empty()) {
      folder =
          fs::temp_directory_path() / ("seminar_ui_bench_" + std::to_string(::getpid()) + "_" + std::to_string(count));
      bench_data::WriteSeminarFolder(folder, count);
    }
    fs::current_path(folder);
  }

 private:
  std::map<size_t, fs::path> folders_;
};

SeminarFolders folders;

// The main window on a folder of n solvers, shown, ordered by points in
// series 3 (each redisplay then sorts, places and replaces every line).
struct ShownWindow {
  QtDialogs dialogs;
  WindowDisplay display;
  Session session{display};
  std::unique_ptr<MainWindow> window;
  explicit ShownWindow(size_t count) {
    folders.enter(count);
    window = std::make_unique<MainWindow>(session, dialogs, display);
    window->show();
    QApplication::processEvents();
    session.view.byPoints = true;
    session.view.series = kSeries;
    session.redisplay();
    QApplication::processEvents();
  }
};

QStringList ShownLines(const Session& session) {
  QStringList lines;
  for (const Solver* solver : session.semester->view) lines << toQt(session.listLineOf(*solver));
  return lines;
}

// redisplay with the window bound, then the event loop once: what the
// window publishes and paints.
void BM_RedisplayIntoWindow(benchmark::State& state) {
  ShownWindow shown(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    shown.session.redisplay();
    QApplication::processEvents();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same lines, already made, into a QListWidget of the list's size and
// font in a shown window, then the event loop once.
void BM_BareFillQListWidget(benchmark::State& state) {
  ShownWindow shown(static_cast<size_t>(state.range(0)));
  const QStringList lines = ShownLines(shown.session);
  auto* list = new QListWidget(shown.window.get());
  QWidget* solverList = shown.window->findChild<QWidget*>(QStringLiteral("solverList"));
  list->setParent(solverList->parentWidget());
  list->setGeometry(solverList->geometry());
  list->setFont(solverList->font());
  list->setUniformItemSizes(true);
  list->show();
  solverList->hide();
  QApplication::processEvents();
  for (auto _ : state) {
    list->clear();
    list->addItems(lines);
    QApplication::processEvents();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

#ifndef SEMINAR_BENCH_QLISTWIDGET_LIST
// The window's own list filled with the same lines at once, without the
// logic: the least a redisplay into it can cost.
void BM_BareFillSolverList(benchmark::State& state) {
  ShownWindow shown(static_cast<size_t>(state.range(0)));
  std::vector<std::string> lines;
  for (const Solver* solver : shown.session.semester->view) lines.push_back(shown.session.listLineOf(*solver));
  auto* list = shown.window->findChild<SolverList*>(QStringLiteral("solverList"));
  for (auto _ : state) {
    SolverLines& model = list->lines();
    model.clear();
    for (const std::string& line : lines) model.addLine(line);
    model.publish();
    QApplication::processEvents();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareFillSolverList)->Arg(10000)->Unit(benchmark::kMillisecond);
#endif

// From creating the window (which reads the school database and the
// semester) to the list shown and painted.
void BM_StartUpToShownList(benchmark::State& state) {
  const auto count = static_cast<size_t>(state.range(0));
  folders.enter(count);
  for (auto _ : state) {
    QtDialogs dialogs;
    WindowDisplay display;
    auto session = std::make_unique<Session>(display);
    auto window = std::make_unique<MainWindow>(*session, dialogs, display);
    window->show();
    QApplication::processEvents();
    state.PauseTiming();
    window.reset();
    session.reset();
    state.ResumeTiming();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// "Možné duplikáty..." on 10,000 solvers of whom `same` share one name:
// from making the dialog (finding the groups) to it shown and painted, and
// closed again.
void BM_DuplicatesDialogUp(benchmark::State& state) {
  ShownWindow shown(10000);
  std::vector<Solver>& solvers = shown.session.semester->solvers;
  const auto same = static_cast<size_t>(state.range(0));
  for (size_t i = 0; i < same; ++i) {
    solvers[i * 2].setFirstName(win1250("Ján"));
    solvers[i * 2].setSurname(win1250("Kováč"));
  }
  Commands commands(shown.session, shown.dialogs);
  for (auto _ : state) {
    auto dialog = std::make_unique<DuplicatesDialog>(shown.session, commands, shown.dialogs, shown.window.get());
    dialog->show();
    QApplication::processEvents();
    dialog.reset();
    QApplication::processEvents();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The preview of a correctors' sheet of series 3 handed out for every
// solver of n and taken back: from the rows matched to the dialog shown and
// painted, and closed. changed:1 has problem 1 changed on every row (n
// changes), changed:0 is the sheet as it went out (no change).
void BM_SheetPreview(benchmark::State& state) {
  const auto count = static_cast<size_t>(state.range(0));
  const SchoolList schools = bench_data::MakeSchools();
  Semester semester = bench_data::MakeSemester(count, bench_data::Totals::Mixed);
  Semester corrected = semester;
  if (state.range(1) != 0)
    for (Solver& solver : corrected.solvers) solver.cell(kSeries, 1) = solver.cell(kSeries, 1) == 7 ? 8 : 7;
  const ViewSettings settings{kSeries, false, false};
  buildView(corrected, settings);
  std::ostringstream bytes;
  TextWriter out(bytes);
  writePointsSheet({corrected, schools, settings}, out);
  std::istringstream in(bytes.str());
  const Sheet sheet = readSheet(in);
  QWidget parent;
  for (auto _ : state) {
    SheetImport import = matchSheets(semester, schools, kSeries, {{"body3.csv", sheet}});
    auto dialog = std::make_unique<SheetImportDialog>(std::move(import), semester, schools, &parent);
    dialog->show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(dialog->preview().changes.size());
    dialog.reset();
    QApplication::processEvents();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Remembers each benchmark's real time (the median when repeated) to print
// the ratios the budgets are stated in.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
        times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void printRatios() const {
    const auto redisplay = times_.find("BM_RedisplayIntoWindow");
    if (redisplay == times_.end()) return;
    for (const char* bare : {"BM_BareFillQListWidget", "BM_BareFillSolverList"}) {
      const auto fill = times_.find(bare);
      if (fill == times_.end()) continue;
      std::printf("redisplay / %s: %.2fx (budget: 1.5x and under 8 ms; redisplay %.2f ms)\n", bare + 3,
                  redisplay->second / fill->second, redisplay->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

BENCHMARK(BM_RedisplayIntoWindow)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareFillQListWidget)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToShownList)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DuplicatesDialogUp)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetPreview)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->ArgNames({"rows", "changed"})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
