#pragma once
// The points entry dialog: not modal, it stays open beside the main window
// and shows the nine points of the solver it was opened for, in the series
// the list shows. Whenever it becomes active again it shows the session's
// current solver, whom a command may have changed meanwhile (a deletion, the
// database, a camp mark); points typed and not yet stored stay while that is
// the same solver in the same series, and otherwise are offered to be
// stored for the solver they were typed for. "ok" stores the points.

#include <QDialog>

#include "app/points_entry.h"

class QLabel;
class QLineEdit;
class QPushButton;
class Dialogs;
class Session;

class PointsEntryDialog : public QDialog {
  Q_OBJECT

 public:
  PointsEntryDialog(Session& session, Dialogs& dialogs, QWidget* parent);
  // Shows the dialog for that solver (an index into the solvers) without
  // blocking, or brings it forward when shown.
  void openFor(int32_t solver);

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Fills the boxes with the points of solver entryIndex_.
  void showPoints();
  // On activation: the current solver, or none without a semester.
  void reloadCurrentSolver();
  // Shows solver `index` in the list's series, unless that is what the
  // boxes show already with points typed into them.
  void switchTo(int32_t index);
  PointsTexts typedTexts() const;
  bool typedSinceShown() const;
  void confirm();

  Session& session_;
  Dialogs& dialogs_;
  // The solver being edited, an index into solvers, and the series shown.
  int32_t entryIndex_ = 0;
  int32_t entrySeries_ = 1;
  // The texts the boxes were filled with: a box still showing its text
  // keeps the stored value.
  PointsTexts shown_;

  QLabel* seriesLabel_ = nullptr;
  QLineEdit* edits_[kProblems] = {};
  QPushButton* okButton_ = nullptr;
};
