#pragma once
// "Kategórie": the categories of grades the results are ranked in, one a
// line ("Mladší: 9, 1"), typed into one box; none leaves one ranking.

#include <QDialog>
#include <string>

class QPlainTextEdit;

class CategoriesDialog : public QDialog {
  Q_OBJECT

 public:
  // lines: Windows-1250, as the session keeps them.
  CategoriesDialog(const std::string& lines, QWidget* parent);
  // What was typed, Windows-1250.
  std::string lines() const;
  QPlainTextEdit* editor() const { return editor_; }

 private:
  QPlainTextEdit* editor_ = nullptr;
};
