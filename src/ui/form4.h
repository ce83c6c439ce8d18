#pragma once
// The problem points grid: modal, showing problem CurProblem of every
// solver. Its grid comes with the dialog's own work; until then it opens
// empty.

#include <QDialog>

class TForm4 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm4(QWidget* parent);
};
