// The main window's event handlers.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGroupBox>
#include <QProcess>
#include <QUrl>

#include "app/letter_commands.h"
#include "app/lifecycle.h"
#include "app/menu_commands.h"
#include "records/cp1250.h"
#include "ui/key_focus.h"
#include "ui/main_window.h"
#include "ui/points_entry_dialog.h"
#include "ui/problem_points_dialog.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_text.h"
#include "ui/solver_database_dialog.h"
#include "ui/solver_list.h"
#include "ui/statistics_window.h"

void MainWindow::connectHandlers() {
  connect(seriesButtons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) run([id] { chooseSeries(id); });
  });
  connect(orderButtons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) run([id] { chooseOrder(id); });
  });
  connect(identificationButtons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) run([id] { chooseIdentification(id); });
  });
  // No problem stays chosen, so that choosing the same one again opens the
  // grid again.
  connect(problemButtons_, &QButtonGroup::idClicked, this, [this](int id) {
    run([this, id] {
      chooseProblem(id);
      problemButtons_->setExclusive(false);
      problemButtons_->button(id)->setChecked(false);
      problemButtons_->setExclusive(true);
      problemPointsDialog_->exec();
    });
  });
  connect(list_, &SolverList::pressed, this,
          [this](ListPress press) { run([this, press] { openWindow(listMouseDown(press, list_->selectedLine())); }); });
  connect(list_, &SolverList::enterPressed, this,
          [this] { run([this] { openWindow(enterInList(list_->selectedLine())); }); });
  connect(list_, &SolverList::keypadStarPressed, this, [this] { shownTexRankingAction_->trigger(); });
}

void MainWindow::openWindow(Opens opens) {
  switch (opens) {
    case Opens::PointsEntry:
      if (pointsEntryDialog_) pointsEntryDialog_->showBeside();
      break;
    case Opens::SolverDatabase:
      runModal(*solverDatabaseDialog_);
      solverDatabaseClosed();
      break;
    case Opens::Nothing: break;
  }
}

void MainWindow::runStartUp() {
  fitListToHeight();
  run([this] { ended_ = !::startUp(dialogs_); });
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
  run([this, &mayEnd] { mayEnd = mayDropChanges(dialogs_); });
  if (!mayEnd) {
    event->ignore();
    return;
  }
  delete pointsEntryDialog_;
  run(::shutDown);
  event->accept();
}

void MainWindow::newSemester() { ::newSemester(dialogs_); }
void MainWindow::openSemester() { ::openSemester(dialogs_); }

void MainWindow::saveSemester() { ::saveSemester(dialogs_); }
void MainWindow::saveSemesterAs() { ::saveSemesterAs(dialogs_); }

void MainWindow::closeSemester() { ::closeSemester(dialogs_); }

void MainWindow::quit() { close(); }

void MainWindow::openSolverDatabase() { openWindow(databaseCommand(list_->selectedLine())); }
void MainWindow::openPointsEntry() { openWindow(enterInList(list_->selectedLine())); }
void MainWindow::toggleCampMark() { ::toggleCampMarkOf(list_->selectedLine()); }
void MainWindow::addSolver() { ::addSolver(list_->selectedLine()); }
void MainWindow::deleteSolver() { ::deleteSolver(dialogs_, list_->selectedLine()); }

// One window, brought forward when it is open already.
void MainWindow::openStatistics() {
  if (!statisticsWindow_) statisticsWindow_ = new StatisticsWindow(this);
  statisticsWindow_->refresh();
  statisticsWindow_->show();
  statisticsWindow_->raise();
  giveKeys(statisticsWindow_);
}

void MainWindow::markCampByRules() { ::markCampByRules(); }
void MainWindow::unmarkAllCamp() { ::unmarkAllCamp(); }
void MainWindow::saveCampList() { ::saveCampList(dialogs_); }
void MainWindow::saveShownTexRanking() { ::saveShownTexRanking(dialogs_); }
void MainWindow::saveAllTexRankings() { ::saveAllTexRankings(); }
void MainWindow::saveSchoolSheets() { ::saveSchoolSheets(dialogs_); }
void MainWindow::saveSolverAddresses() { ::saveSolverAddresses(dialogs_); }
void MainWindow::saveSchoolAddresses() { ::saveSchoolAddresses(dialogs_); }
void MainWindow::saveShownListing() { ::saveShownListing(dialogs_); }
void MainWindow::saveShownHtmlRanking() { ::saveShownHtmlRanking(dialogs_); }
void MainWindow::saveShownCsvRanking() { ::saveShownCsvRanking(dialogs_); }

void MainWindow::saveShownPdfRanking() {
  compileAndOpen([this](const std::filesystem::path& program) { return ::saveShownPdfRanking(dialogs_, program); });
}

void MainWindow::saveDiplomas() {
  compileAndOpen([this](const std::filesystem::path& program) { return ::saveDiplomas(dialogs_, program); });
}

void MainWindow::saveInvitations() {
  compileAndOpen([this](const std::filesystem::path& program) { return ::saveInvitations(dialogs_, program); });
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
  const std::string failed = win1250("PDF je uložené v súbore '") + pathText(pdf) +
                             win1250("'. Otvoriť ho nemožno: nenašiel sa prehliadač PDF.");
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
void MainWindow::saveAllListings() { ::saveAllListings(); }
