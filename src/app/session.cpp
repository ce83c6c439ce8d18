#include "app/session.h"

#include <algorithm>
#include <array>
#include <functional>

#include "records/cp1250.h"
#include "records/error.h"
#include "scoring/camp.h"
#include "scoring/series_score.h"
#include "scoring/view_texts.h"

// The labels are converted once: progress and counts are shown often.
void StatusPanels::show(StatusPanel panel, const std::string& value) const {
  static const std::array<std::string, kStatusPanelCount> kLabels = {win1250("Riešitelia: "), win1250("Školy: "),
                                                                     win1250("Sústredenie: "), win1250("Semester: ")};
  display_.setPanel(panel, kLabels[panelIndex(panel)] + value);
}

void StatusPanels::showSolvers(int32_t count) const { show(StatusPanel::Solvers, std::to_string(count)); }
void StatusPanels::showSchools(int32_t count) const { show(StatusPanel::Schools, std::to_string(count)); }
void StatusPanels::showCamp(int32_t count) const { show(StatusPanel::Camp, std::to_string(count)); }
void StatusPanels::showSemester(const std::string& text) const { show(StatusPanel::Semester, text); }

void StatusPanels::clearAll() const {
  showSolvers(0);
  showSemester(std::string());
  showCamp(0);
}

void StatusPanels::showProgress(int32_t position, int32_t maximum) const { display_.setProgress(position, maximum); }

Solver* Session::solverAt(int32_t index) const {
  if (!semester || index < 0 || static_cast<size_t>(index) >= semester->solvers.size()) return nullptr;
  return &semester->solvers[static_cast<size_t>(index)];
}

std::string Session::listLineOf(const Solver& solver) const { return listLine(solver, view, schools); }

ReportContext Session::reportContext() const { return {*semester, schools, view, results().categories}; }

void Session::setChanged(bool changed) {
  file.changed = changed;
  display_.showChanged(changed);
}

// The highlight stays on its solver: after a new order or series the
// solver's new line is highlighted, not whoever has its old line now, so
// that Enter opens the points of the solver the user chose. The current
// solver's line follows the same way.
void Session::redisplay() {
  if (!semester) return;
  const Solver* highlighted = solverShownOn(display_.highlightedLine());
  display_.showViewSettings(view);
  buildView(*semester, view);
  const auto lineOf = [this](const Solver* solver) {
    const auto& shown = semester->view;
    return static_cast<int32_t>(std::find(shown.begin(), shown.end(), solver) - shown.begin());
  };
  if (const Solver* current = solverAt(currentIndex)) currentLine = lineOf(current);
  if (highlighted) display_.highlightLine(lineOf(highlighted));
  const ViewSettings settings = view;
  const auto n = static_cast<int32_t>(semester->view.size());
  forEachViewText(
      semester->view, semester->solvers,
      [&](const Solver& solver, std::string& line) { writeListLine(line, solver, settings, schools); },
      [&](size_t at, std::string_view line) {
        const auto i = static_cast<int32_t>(at);
        setLine(i, line);
        panels.showProgress(i, n - 1);
      });
}

// The view is the last redisplay's. After solvers were added or deleted it
// holds addresses of solvers that have moved, and names nobody.
const Solver* Session::solverShownOn(int32_t line) const {
  const auto& shown = semester->view;
  const auto& solvers = semester->solvers;
  if (line < 0 || static_cast<size_t>(line) >= shown.size() || shown.size() != solvers.size()) return nullptr;
  const Solver* solver = shown[static_cast<size_t>(line)];
  const std::less<const Solver*> before;
  const bool held =
      !solvers.empty() && !before(solver, solvers.data()) && before(solver, solvers.data() + solvers.size());
  return held ? solver : nullptr;
}

void Session::setLine(int32_t i, std::string_view text) {
  display_.setLine(i, text.substr(0, kListLineLimit));
  shownLines_ = std::max(shownLines_, i + 1);
}

void Session::addLine(std::string_view text) {
  display_.addLine(text.substr(0, kListLineLimit));
  ++shownLines_;
}

void Session::deleteLine(int32_t i) {
  display_.deleteLine(i);
  --shownLines_;
}

void Session::clearLines() {
  display_.clearLines();
  shownLines_ = 0;
}

std::vector<Session::Watched> Session::watchClosed(const std::vector<const Edit*>& edits) const {
  std::vector<Watched> watched;
  if (!semester) return watched;
  for (const SeriesClosing& closing : results().closed) {
    bool certain = false, compare = false;
    for (const Edit* edit : edits) {
      const EditScope scope = edit->scope();
      const bool points = scope.kind == EditScope::Kind::Points || scope.kind == EditScope::Kind::ManyPoints;
      certain = certain || (points && scope.series == closing.series && edit->changesStoredData());
      compare = compare || scope.kind == EditScope::Kind::SolverCount;
    }
    if (certain || compare)
      watched.push_back({closing.series, certain, compare ? seriesFingerprint(*semester, closing.series) : 0});
  }
  return watched;
}

bool Session::mayKeep(const std::vector<Watched>& watched) {
  std::vector<int32_t> touched;
  for (const Watched& w : watched)
    if (w.certain || seriesFingerprint(*semester, w.series) != w.before) touched.push_back(w.series);
  if (touched.empty()) return true;
  if (askReopen) return askReopen(touched);
  PublishedResults reopened = results();
  for (const int32_t series : touched) reopened.reopen(series);
  setPublishedResults(properties, reopened);
  return true;
}

void Session::perform(std::unique_ptr<Edit> edit, Show show) {
  const std::vector<Watched> watched = watchClosed({edit.get()});
  edit->apply();
  bool keep = false;
  try {
    keep = mayKeep(watched);
  } catch (...) {
    edit->revert();
    throw;
  }
  if (!keep) {
    edit->revert();
    return;
  }
  const EditScope scope = edit->scope();
  history.push(std::move(edit));
  settle(scope, show);
  setChanged(history.changedSinceSave());
  // Last: should the disk fail, the change is made and shown, and the error
  // names the journal.
  journal.recordEdit(*this);
}

void Session::undo() {
  if (history.canUndo()) goTo(history.position() - 1);
}

void Session::redo() {
  if (history.canRedo()) goTo(history.position() + 1);
}

void Session::goTo(size_t position) {
  if (!semester) return;
  const size_t from = history.position();
  std::vector<const Edit*> steps;
  for (size_t i = std::min(from, position); i < std::max(from, position) && i < history.size(); ++i)
    steps.push_back(history.entries()[i].edit.get());
  const std::vector<Watched> watched = watchClosed(steps);
  try {
    if (!watched.empty()) {
      // Tried unseen first: the steps are made and taken back before the
      // question's answer lets them be made and shown for good.
      history.goTo(position);
      bool keep = false;
      try {
        keep = mayKeep(watched);
      } catch (...) {
        history.goTo(from);
        throw;
      }
      history.goTo(from);
      if (!keep) return;
    }
    history.goTo(position, [this](const Edit& edit, bool undone) { settleStep(edit, undone); });
  } catch (...) {
    setChanged(history.changedSinceSave());
    throw;
  }
  setChanged(history.changedSinceSave());
}

void Session::settleStep(const Edit& edit, bool undone) {
  settle(edit.scope());
  if (undone)
    journal.recordUndo(*this);
  else
    journal.recordRedo(*this);
}

void Session::forgetHistory() {
  history.clear();
  journal.startAt(0);
}

void Session::markSaved() {
  history.markSaved();
  setChanged(false);
  try {
    journal.remove(*this);
  } catch (const SeminarError&) {
    // The file is saved; a journal left behind no longer matches it and is
    // kept aside, not replayed, when the semester is opened again.
  }
}

// The solver's line is where the last redisplay put it. That is currentLine
// as long as the order has not changed since the solver was chosen; after a
// new order the line at currentLine shows somebody else, whom it must not
// overwrite.
void Session::rewriteLineOf(const Solver& solver) {
  const auto& shown = semester->view;
  const auto line = static_cast<size_t>(currentLine);
  if (currentLine >= 0 && line < shown.size() && shown[line] == &solver) {
    setLine(currentLine, listLineOf(solver));
    return;
  }
  const auto found = std::find(shown.begin(), shown.end(), &solver);
  if (found == shown.end()) {
    redisplay();
    return;
  }
  setLine(static_cast<int32_t>(found - shown.begin()), listLineOf(solver));
}

void Session::settle(const EditScope& scope, Show show) {
  if (!semester) return;
  Solver* solver = solverAt(scope.solver);
  switch (scope.kind) {
    case EditScope::Kind::Points: {
      if (!solver) return;
      // A list by points is ranked again only when the solver's place may
      // have moved; otherwise its own line is enough.
      const auto rankedBy = [&] {
        return std::pair(solver->seriesScore(scope.series), solver->runningTotal(view.series));
      };
      const auto before = rankedBy();
      recalculateSeries(*solver, scope.series);
      if (show == Show::Later) return;
      if (view.byPoints && rankedBy() != before)
        redisplay();
      else
        rewriteLineOf(*solver);
      return;
    }
    case EditScope::Kind::SolverData:
      if (solver) rewriteLineOf(*solver);
      return;
    case EditScope::Kind::SolverCount: {
      const auto count = static_cast<int32_t>(semester->solvers.size());
      panels.showSolvers(count);
      // The view is stale after a change of the solvers; the lines are
      // written again by the redisplay, only their number follows here.
      while (shownLines_ < count) addLine(std::string_view());
      while (shownLines_ > count) deleteLine(shownLines_ - 1);
      redisplay();
      return;
    }
    case EditScope::Kind::ManyPoints:
      for (const int32_t index : scope.solvers)
        if (Solver* changed = solverAt(index)) recalculateSeries(*changed, scope.series);
      // Lines all over the list, and in a list by points their order.
      if (show == Show::Now) redisplay();
      return;
    case EditScope::Kind::CampMarks:
      panels.showCamp(campCount(*semester));
      if (scope.solver < 0)
        redisplay();
      else if (solver)
        rewriteLineOf(*solver);
      return;
  }
}
