#pragma once
// The points entry dialog: not modal, it stays open beside the main window
// and shows the current solver. Its fields come with the dialog's own work;
// until then it opens empty.

#include <QDialog>

class TForm3 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm3(QWidget* parent);
  // Shows the dialog without blocking, or brings it forward when shown.
  void ShowBeside();
};
