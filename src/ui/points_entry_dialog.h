#pragma once
// The points entry dialog: not modal, it stays open beside the main window
// and shows the current solver's nine points of the current series. It
// reloads them whenever it becomes active, and "ok" stores them.

#include <QDialog>

#include "app/points_entry.h"

class QLabel;
class QLineEdit;
class QPushButton;

class PointsEntryDialog : public QDialog {
  Q_OBJECT

 public:
  explicit PointsEntryDialog(QWidget* parent);
  // Shows the dialog without blocking, or brings it forward when shown.
  void showBeside();

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Fills the boxes with the points of solver entryIndex_.
  void showPoints();
  // On showing: the current solver, when a semester is open.
  void showCurrentSolver();
  // On activation: the current solver, or none without a semester.
  void reloadCurrentSolver();
  void confirm();

  // The solver being edited, an index into solvers.
  int32_t entryIndex_ = 0;
  // The texts the boxes were filled with: a box still showing its text
  // keeps the stored value.
  PointsTexts shown_;

  QLabel* seriesLabel_ = nullptr;
  QLineEdit* edits_[kProblems] = {};
  QPushButton* okButton_ = nullptr;
};
