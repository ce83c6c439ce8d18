#pragma once
// The points entry dialog: not modal, it stays open beside the main window
// and shows the current solver's nine points of the current series. It
// reloads them whenever it becomes active, and "ok" stores them.

#include <QDialog>

#include "app/points_entry.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TForm3 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm3(QWidget* parent);
  // Shows the dialog without blocking, or brings it forward when shown.
  void ShowBeside();

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void ShowPos();
  void FormShow();
  void FormActivate();
  void Button1Click();

  // The solver being edited, an index into Solvers.
  int32_t EntryIndex = 0;
  // The texts the boxes were filled with: a box still showing its text
  // keeps the stored value.
  PointsTexts shown_;

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Edit[kProblems] = {};
  QPushButton* Button1 = nullptr;
};
