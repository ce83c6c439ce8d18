#pragma once
// "Školský rok": the semester files of the two parts, typed or chosen with
// "...", with "OK" and "Zrušiť"; and the pairs of solvers the rules leave
// open, each decided with "Ten istý" or "Iný".

#include <optional>
#include <vector>

#include <QDialog>

#include "app/dialogs.h"

class QLineEdit;
class QTableWidget;

class SchoolYearDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SchoolYearDialog(QWidget* parent = nullptr);

  void setParts(const YearParts& parts);
  YearParts parts() const;

 signals:
  // "..." beside a box: the window's open dialog fills it.
  void browse(QLineEdit* box);

 private:
  QLineEdit* winter_;
  QLineEdit* summer_;
};

class YearChoicesDialog : public QDialog {
  Q_OBJECT

 public:
  explicit YearChoicesDialog(const std::vector<YearQuestionLine>& lines, QWidget* parent = nullptr);

  // The choice of each line, nothing where none was made.
  std::vector<std::optional<bool>> choices() const;

 private:
  // "Ten istý" and "Iný" for the selected lines.
  void choose(bool same);
  void showChoice(int row);

  QTableWidget* table_;
  std::vector<std::optional<bool>> choices_;
};
