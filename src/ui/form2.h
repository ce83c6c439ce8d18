#pragma once
// The solver database dialog: modal, opened at solver DialogIndex. Its
// fields and buttons come with the dialog's own work; until then it opens
// empty.

#include <QDialog>

class TForm2 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent);
};
