/*
 * Keeps the program's one state object and passes on to the bound display whatever the logic wants
 * shown. Info's methods and the line and control functions go through BoundDisplay(), which is a
 * sink that shows nothing until BindDisplay() gives another. The sink is held as a bare pointer
 * and not owned, so it must live as long as it is bound.
 */
#include "state/state.h"

#include "records/cp1250.h"

namespace {

class NullSink final : public DisplaySink {
 public:
  void SetPanel(int, const std::string&) override {}
  void SetProgress(int32_t, int32_t) override {}
  void SetLine(int32_t, const std::string&) override {}
  void AddLine(const std::string&) override {}
  void DeleteLine(int32_t) override {}
  void ClearLines() override {}
  void EnableSemesterControls() override {}
  void DisableSemesterControls() override {}
};

NullSink nullSink;
DisplaySink* boundSink = &nullSink;

// The labels are converted once: reading a semester shows the count after
// every solver.
void Panel(int panel, const std::string& value) {
  // The panel number is the index, so the order here must match the numbers Info passes:
  // ShowSchools(12) sends "Školy: 12" to panel 1.
  static const std::string labels[] = {Win1250("Riešitelia: "), Win1250("Školy: "), Win1250("Sústredenie: "),
                                       Win1250("Semester: ")};
  BoundDisplay().SetPanel(panel, labels[panel] + value);
}

}  // namespace

AppState& App() {
  static AppState state;
  return state;
}

// Assigning a fresh state destroys the open semester, so a pointer got from SolverAt() before is
// dead afterwards. References from App() stay good.
void ResetApp() { App() = AppState{}; }

Riesitel* SolverAt(int32_t index) {
  Semester* semester = App().CurSemester.get();
  if (!semester || index < 0 || static_cast<size_t>(index) >= semester->Solvers.size()) return nullptr;
  return &semester->Solvers[static_cast<size_t>(index)];
}

void RedisplayOpenSemester() {
  if (Semester* semester = App().CurSemester.get()) semester->Redisplay();
}

void BindDisplay(DisplaySink* sink) { boundSink = sink ? sink : &nullSink; }
DisplaySink& BoundDisplay() { return *boundSink; }

void Info::ShowSolvers(int32_t count) const { Panel(0, std::to_string(count)); }
void Info::ShowSchools(int32_t count) const { Panel(1, std::to_string(count)); }
void Info::ShowCamp(int32_t count) const { Panel(2, std::to_string(count)); }
void Info::ShowSemester(const std::string& text) const { Panel(3, text); }

// The schools panel keeps its text.
void Info::ClearAll() const {
  ShowSolvers(0);
  ShowSemester(std::string());
  ShowCamp(0);
}

void Info::ShowProgress(int32_t position, int32_t maximum) const { BoundDisplay().SetProgress(position, maximum); }

void SetLine(int32_t i, const std::string& text) { BoundDisplay().SetLine(i, text); }
void AddLine(const std::string& text) { BoundDisplay().AddLine(text); }
void DeleteLine(int32_t i) { BoundDisplay().DeleteLine(i); }
void ClearLines() { BoundDisplay().ClearLines(); }
void EnableSemesterControls() { BoundDisplay().EnableSemesterControls(); }
void DisableSemesterControls() { BoundDisplay().DisableSemesterControls(); }
