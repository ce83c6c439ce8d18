#pragma once
// The list of solvers. The left and right buttons select a line; every press
// reaches the window after the list has handled it, with the buttons held,
// the Alt key and whether it is the second press of a double click.

#include <QListWidget>

#include "app/main_window_logic.h"

class SolverList : public QListWidget {
  Q_OBJECT

 public:
  explicit SolverList(QWidget* parent);
  // The selected line, or -1.
  int32_t selectedLine() const;

 signals:
  void pressed(ListPress press);
  void enterPressed();
  void keypadStarPressed();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void reportPress(QMouseEvent* event, bool doubleClick);
};
