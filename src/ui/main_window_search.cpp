// The main window's search box: a solver found by typing a few letters of
// a name, Enter for the points, and back to the box for the next one.
#include <QLabel>
#include <QStatusBar>

#include "app/find_solver.h"
#include "app/session.h"
#include "ui/key_focus.h"
#include "ui/main_window.h"
#include "ui/points_entry_dialog.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_text.h"
#include "ui/search_box.h"
#include "ui/solver_list.h"

namespace {

constexpr int kSearchGap = 4;
constexpr int kSearchHeight = 21;
constexpr int kLabelGap = 6;

}  // namespace

void MainWindow::buildSearch(QWidget* client) {
  searchBox_ = new SearchBox(client);
  connect(searchBox_, &SearchBox::searched, this, [this] { run([this] { searchList(FindStep::First); }); });
  connect(searchBox_, &SearchBox::stepped, this, [this](bool forward) {
    run([this, forward] { searchList(forward ? FindStep::Next : FindStep::Previous); });
  });
  connect(searchBox_, &SearchBox::entered, this, [this] { run([this] { searchEntered(); }); });
  connect(searchBox_, &SearchBox::escaped, this, &MainWindow::searchEscaped);
  connect(searchBox_, &SearchBox::keypadStarPressed, this, [this] { shownTexRankingAction_->trigger(); });
  searchBox_->addStepKeys(this);
  connect(list_, &SolverList::letterTyped, searchBox_, &SearchBox::startWith);
  placeSearchRow();
}

// Under the list, as wide as the list.
void MainWindow::placeSearchRow() {
  QLabel* label = searchBox_->label();
  const int top = list_->geometry().bottom() + 1 + kSearchGap;
  label->setGeometry(list_->x(), top, label->sizeHint().width(), kSearchHeight);
  const int left = label->geometry().right() + 1 + kLabelGap;
  searchBox_->setGeometry(left, top, list_->geometry().right() + 1 - left, kSearchHeight);
}

void MainWindow::searchList(FindStep step) {
  const QString text = searchBox_->text();
  const Found found = findInList(session_, fromQt(text), selectedLine(), step);
  searchBox_->showMatched(found.count > 0 || text.trimmed().isEmpty());
  if (found.place >= 0) selectLine(found.place);
}

void MainWindow::selectLine(int32_t line) {
  display_.showFrame();  // the list's rows include every line the logic has set
  const QModelIndex index = list_->model()->index(line, 0);
  if (!index.isValid()) return;
  list_->setCurrentIndex(index);
  list_->scrollTo(index);
}

// A match opens its points, as Enter in the list does; once the dialog is
// closed the box takes the focus back. Nobody matching: the typed name may
// be a new solver, whose data are then entered in the database dialog.
void MainWindow::searchEntered() {
  const QString text = searchBox_->text();
  if (searchBox_->showsNoMatch()) {
    if (!commands_.addSolverNamed(fromQt(text), selectedLine())) return;
    selectLine(session_.currentLine);
    openWindow(commands_.openSolverDatabase(selectedLine()));
    searchList(FindStep::First);
    returnToSearch();
    return;
  }
  const Opening opening = commands_.openPointsEntry(selectedLine());
  if (opening.window == Opens::PointsEntry && pointsEntryDialog_) {
    pointsFromSearch_ = true;
    connect(pointsEntryDialog_, &QDialog::finished, this, &MainWindow::pointsClosed, Qt::UniqueConnection);
  }
  openWindow(opening);
}

void MainWindow::pointsClosed() {
  if (!pointsFromSearch_) return;
  pointsFromSearch_ = false;
  returnToSearch();
}

// The window a dialog was closed over is active again, and what is typed
// next replaces the search.
void MainWindow::returnToSearch() {
  giveKeys(this);
  searchBox_->takeFocus();
}

void MainWindow::searchEscaped() {
  searchBox_->clear();
  searchBox_->showMatched(true);
  statusBar()->clearMessage();
  list_->setFocus(Qt::OtherFocusReason);
}
