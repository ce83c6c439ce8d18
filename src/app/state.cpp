/*
 * Holds the one application state and passes display calls on to whichever sink is bound. Panels,
 * lines and notes go through boundDisplay(), so the logic runs the same with a window, a fake or
 * no display. redisplay ties the two together: it builds the semester's view from the current
 * settings, then sends its lines to the sink in order.
 */
#include "app/state.h"

#include "records/cp1250.h"
#include "scoring/view_texts.h"

namespace {

// Stands in when no display is bound, so callers of boundDisplay() need no null test.
class NullSink final : public DisplaySink {
 public:
  void setPanel(int, const std::string&) override {}
  void setProgress(int32_t, int32_t) override {}
  void setLine(int32_t, std::string_view) override {}
  void addLine(std::string_view) override {}
  void deleteLine(int32_t) override {}
  void clearLines() override {}
  void enableSemesterControls() override {}
  void disableSemesterControls() override {}
  void showChanged(bool) override {}
  void showStatus(const std::string&) override {}
  void showViewSettings(const ViewSettings&) override {}
};

NullSink nullSink;
// Never null: it starts at nullSink, and bindDisplay puts nullSink in place of a null pointer.
DisplaySink* boundSink = &nullSink;

// The labels are converted once: progress and counts are shown often.
void Panel(int panel, const std::string& value) {
  // The order must follow the panel numbers 0 to 3, since the number indexes this array directly.
  static const std::string labels[] = {win1250("Riešitelia: "), win1250("Školy: "), win1250("Sústredenie: "),
                                       win1250("Semester: ")};
  boundDisplay().setPanel(panel, labels[panel] + value);
}

}  // namespace

AppState& appState() {
  static AppState state;
  return state;
}

// Assigning a fresh state destroys the open semester, so pointers obtained from solverAt must not
// be used afterwards. The display is not told.
void resetApp() { appState() = AppState{}; }

void setChanged(bool changed) {
  appState().changed = changed;
  boundDisplay().showChanged(changed);
}

Solver* solverAt(int32_t index) {
  Semester* semester = appState().semester.get();
  if (!semester || index < 0 || static_cast<size_t>(index) >= semester->solvers.size()) return nullptr;
  return &semester->solvers[static_cast<size_t>(index)];
}

std::string listLineOf(const Solver& solver) {
  const AppState& app = appState();
  return listLine(solver, app.viewSettings(), app.schools);
}

ReportContext reportContext(const Semester& semester) {
  const AppState& app = appState();
  return {semester, app.schools, app.viewSettings()};
}

void redisplay(Semester& semester) {
  const AppState& app = appState();
  boundDisplay().showViewSettings(app.viewSettings());
  // Must come before the count below, which is taken from the rebuilt view.
  buildView(semester, app.viewSettings());
  const ViewSettings settings = app.viewSettings();
  const auto n = static_cast<int32_t>(semester.view.size());
  forEachViewText(
      semester.view, semester.solvers,
      [&](const Solver& solver, std::string& line) { writeListLine(line, solver, settings, app.schools); },
      [&](size_t at, std::string_view line) {
        const auto i = static_cast<int32_t>(at);
        // Lines arrive by index, replacing old ones or growing the list. Surplus lines of a list
        // that was longer are not removed here. With three lines the progress runs 0, 1, 2 of 2.
        setLine(i, line);
        app.panels.showProgress(i, n - 1);
      });
}

void redisplayOpenSemester() {
  if (Semester* semester = appState().semester.get()) redisplay(*semester);
}

// The sink is not owned: it must outlive its binding, or nullptr must be bound before it goes.
void bindDisplay(DisplaySink* sink) { boundSink = sink ? sink : &nullSink; }
DisplaySink& boundDisplay() { return *boundSink; }

void StatusPanels::showSolvers(int32_t count) const { Panel(0, std::to_string(count)); }
void StatusPanels::showSchools(int32_t count) const { Panel(1, std::to_string(count)); }
void StatusPanels::showCamp(int32_t count) const { Panel(2, std::to_string(count)); }
void StatusPanels::showSemester(const std::string& text) const { Panel(3, text); }

// The school count stays, because the schools are held apart from the semester.
void StatusPanels::clearAll() const {
  showSolvers(0);
  showSemester(std::string());
  showCamp(0);
}

void StatusPanels::showProgress(int32_t position, int32_t maximum) const {
  boundDisplay().setProgress(position, maximum);
}

// Cuts by bytes, one per character in Windows-1250: a text of 600 shows its first 512, a shorter
// one passes whole.
void setLine(int32_t i, std::string_view text) { boundDisplay().setLine(i, text.substr(0, kListLineLimit)); }
void addLine(std::string_view text) { boundDisplay().addLine(text.substr(0, kListLineLimit)); }
void deleteLine(int32_t i) { boundDisplay().deleteLine(i); }
void clearLines() { boundDisplay().clearLines(); }
void enableSemesterControls() { boundDisplay().enableSemesterControls(); }
void disableSemesterControls() { boundDisplay().disableSemesterControls(); }
void showStatus(const std::string& text) { boundDisplay().showStatus(text); }
