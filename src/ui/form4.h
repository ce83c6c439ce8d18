#pragma once
// The problem points grid: modal, one row per solver in database order with
// the points of problem CurProblem in the current series. What is typed is
// stored at once; closing the grid rebuilds the main list.

#include <QDialog>

class QPushButton;
class QTableWidget;

class TForm4 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm4(QWidget* parent);

  // The text of the cell being edited, at each keystroke and once more
  // when its editing ends.
  void StringGrid1SetEditText(int column, int row, const QString& text);
  // Editing of a cell has ended: it shows what is stored, not what was
  // typed.
  void EditingEnded(int row);

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FormShow();
  void FormClose();
  void FormResize();
  void Button1Click();

  QTableWidget* StringGrid1 = nullptr;
  QPushButton* Button1 = nullptr;
};
