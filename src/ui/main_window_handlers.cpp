// The main window's gestures, the windows it opens and its closing.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGroupBox>
#include <QMenuBar>
#include <QProcess>
#include <QUrl>

#include "app/session.h"
#include "records/cp1250.h"
#include "ui/duplicates_dialog.h"
#include "ui/key_focus.h"
#include "ui/main_window.h"
#include "ui/points_entry_dialog.h"
#include "ui/problem_points_dialog.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_text.h"
#include "ui/solver_database_dialog.h"
#include "ui/solver_list.h"
#include "ui/statistics_window.h"
#include "ui/window_placement.h"

void MainWindow::connectGestures() {
  connect(seriesButtons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) run([this, id] { commands_.chooseSeries(id); });
  });
  connect(orderButtons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) run([this, id] { commands_.chooseOrder(id); });
  });
  connect(identificationButtons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) run([this, id] { commands_.chooseIdentification(id); });
  });
  // No problem stays chosen, so that choosing the same one again opens the
  // grid again.
  connect(problemButtons_, &QButtonGroup::idClicked, this, [this](int id) {
    run([this, id] {
      commands_.chooseProblem(id);
      problemButtons_->setExclusive(false);
      problemButtons_->button(id)->setChecked(false);
      problemButtons_->setExclusive(true);
      problemPointsDialog_->exec();
    });
  });
  connect(list_, &SolverList::pressed, this, [this](ListPress press) {
    run([this, press] { openWindow(commands_.listMouseDown(press, selectedLine())); });
  });
  connect(list_, &SolverList::enterPressed, this,
          [this] { run([this] { openWindow(commands_.openPointsEntry(selectedLine())); }); });
  connect(list_, &SolverList::keypadStarPressed, this, [this] { shownTexRankingAction_->trigger(); });
}

int32_t MainWindow::selectedLine() const { return list_->selectedLine(); }

void MainWindow::openWindow(const Opening& opening) {
  switch (opening.window) {
    case Opens::PointsEntry:
      if (pointsEntryDialog_) pointsEntryDialog_->openFor(opening.solver);
      break;
    case Opens::SolverDatabase:
      solverDatabaseDialog_->startAt(opening.solver);
      runModal(*solverDatabaseDialog_);
      commands_.solverDatabaseClosed();
      break;
    case Opens::Duplicates: {
      // A merge deletes a solver the points entry dialog may show.
      if (pointsEntryDialog_) pointsEntryDialog_->hide();
      DuplicatesDialog dialog(session_, commands_, dialogs_, this);
      runModal(dialog);
      break;
    }
    case Opens::Nothing: break;
  }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  fitListToHeight();
}

// Unsaved changes are asked about first; Cancel, or a save that failed,
// keeps the window. The points entry dialog goes before the semester, so
// that it never shows a solver that has been released.
void MainWindow::closeEvent(QCloseEvent* event) {
  bool mayEnd = false;
  run([this, &mayEnd] { mayEnd = commands_.mayDropChanges(); });
  if (!mayEnd) {
    event->ignore();
    return;
  }
  delete pointsEntryDialog_;
  run([this] { commands_.shutDown(); });
  event->accept();
}

// One window, brought forward when it is open already.
void MainWindow::openStatistics() {
  if (!statisticsWindow_) {
    statisticsWindow_ = new StatisticsWindow(session_, this);
    moveBeside(*statisticsWindow_, *this, menuBar()->mapToGlobal(QPoint(0, menuBar()->height())).y());
  }
  statisticsWindow_->refresh();
  statisticsWindow_->show();
  statisticsWindow_->raise();
  giveKeys(statisticsWindow_);
}

void MainWindow::frameShown() {
  if (statisticsWindow_ && statisticsWindow_->isVisible()) statisticsWindow_->refresh();
  // Changes made in the dialogs reach the history too.
  refreshEditMenu();
}

// pdfTeX takes a moment: the pointer says so. The PDF opens in the desktop's
// viewer; a report that TeX stopped on raises its error lines instead.
void MainWindow::compileAndOpen(const std::function<std::filesystem::path(const std::filesystem::path&)>& command) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::filesystem::path pdf;
  try {
    pdf = command(pathFromQt(QCoreApplication::applicationDirPath()));
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
  if (!pdf.empty()) openPdf(pdf);
}

// Without a viewer for PDF, xdg-open tries one fallback after another and
// writes a screenful about each to the terminal, where nobody looks: its
// output is dropped and its failure, or its absence, becomes one message
// naming the PDF. It runs on after the window is gone (a viewer that
// xdg-open waits for stays open with it), so it has no parent.
void MainWindow::openPdf(const std::filesystem::path& pdf) {
  const std::string failed = win1250("PDF je uložené v súbore ") + quotedPath(pdf) +
                             win1250(". Otvoriť ho nemožno: nenašiel sa prehliadač PDF.");
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(pathToQt(pdf)))) dialogs_.showMessage(failed);
#else
  auto* opener = new QProcess;
  opener->setStandardOutputFile(QProcess::nullDevice());
  opener->setStandardErrorFile(QProcess::nullDevice());
  connect(opener, &QProcess::finished, this, [this, opener, failed](int code, QProcess::ExitStatus status) {
    opener->deleteLater();
    if (status != QProcess::NormalExit || code != 0) dialogs_.showMessage(failed);
  });
  connect(opener, &QProcess::errorOccurred, this, [this, opener, failed](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    opener->deleteLater();
    dialogs_.showMessage(failed);
  });
  opener->start(QStringLiteral("xdg-open"), {pathToQt(pdf)});
#endif
}
