#pragma once
// The solver database dialog: modal, it shows one solver's personal data
// at a time, starting at solver DialogIndex, and steps through all solvers
// in database order. Every step and every closing writes the shown values
// back; closing also rebuilds the main list.

#include <array>
#include <cstdint>

#include <QDialog>
#include <QString>

#include "app/solver_edit.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class TForm2 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent);

  // Every way of closing (OK, the title bar, Escape) ends here.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  QLineEdit* AddEdit(const char* name, const char* caption, int top);

  void ShowPos();
  void Updt();
  int32_t SolverCount() const;
  // Fields can be edited only with "Uprav" ticked and a solver shown.
  void EnableFields();

  // Handlers.
  void FormShow();
  void FormClose();
  void CheckBox1Click();
  void Button1Click();
  void Button2Click();

  int32_t BrowseIndex = -1;

  // Edit1, Edit2, Edit4 .. Edit11, in the order of kSolverTextFields.
  std::array<QLineEdit*, kSolverTextFields.size()> edits_{};
  // The texts as the fields held them after ShowPos: a field still holding
  // its text writes back the solver's own bytes, so a character the fields refuse
  // (a tab or a lone LF read from a file) is not lost by merely browsing.
  std::array<QString, kSolverTextFields.size()> shown_{};
  QComboBox* ComboBox1 = nullptr;
  QGroupBox* RadioGroup1 = nullptr;
  QButtonGroup* grades_ = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
};
