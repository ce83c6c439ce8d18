#pragma once
// "Uzavrieť výsledky série": the checks of the series' results, each
// failed one naming the solvers concerned, and the reason to close anyway,
// without which "Uzavrieť" stays off while a check failed.

#include <QDialog>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

class CloseSeriesDialog : public QDialog {
  Q_OBJECT

 public:
  // problems: Windows-1250, as closingProblems gives them.
  CloseSeriesDialog(int series, const std::vector<std::string>& problems, QWidget* parent);
  // The reason typed, Windows-1250; empty when every check passed.
  std::string reason() const;
  QLineEdit* reasonBox() const { return reason_; }
  QListWidget* problemList() const { return problems_; }
  QPushButton* closeButton() const { return close_; }

 private:
  QListWidget* problems_ = nullptr;
  QLineEdit* reason_ = nullptr;
  QPushButton* close_ = nullptr;
};
