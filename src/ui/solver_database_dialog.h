#pragma once
// The solver database dialog: modal, it shows one solver's personal data
// at a time, starting at the solver it is opened at, and steps through all solvers
// in database order. Every step and every closing writes back what the user
// changed in the fields; closing also rebuilds the main list.

#include <array>
#include <cstdint>
#include <memory>

#include <QDialog>
#include <QPalette>
#include <QString>

#include "app/school_year.h"
#include "app/solver_database.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Session;

class SolverDatabaseDialog : public QDialog {
  Q_OBJECT

 public:
  SolverDatabaseDialog(Session& session, QWidget* parent);
  // The solver the next showing starts at, an index into the solvers (the
  // nearest one when it names none).
  void startAt(int32_t solver) { startIndex_ = solver; }

  // Every way of closing (OK, the title bar, Escape) ends here.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  QLineEdit* addEdit(const char* name, const char* caption, int top);

  // Fills the fields from solver browseIndex_.
  void showSolver();
  // Writes the fields back into solver browseIndex_.
  void writeBackShown();
  int32_t solverCount() const;
  // Fields can be edited only with "Uprav" ticked and a solver shown.
  void enableFields();
  void refuseTyping();
  // The note beside the names when they, as typed, fold equal to another
  // solver's; the dialog grows to the right to hold it.
  void showSimilarNote();

  // Each showing starts at solver startIndex_; each closing writes back
  // and rebuilds the main list.
  void startBrowsing();
  void finishBrowsing();
  // "<<< p" and "n >>>" write back, then step with wrap-around.
  void showPrevious();
  void showNext();

  Session& session_;
  int32_t startIndex_ = 0;
  int32_t browseIndex_ = -1;

  // In the order of kSolverTextFields.
  std::array<QLineEdit*, kSolverTextFields.size()> edits_{};
  // The texts as the fields held them after showSolver: a field still
  // holding its text writes back the solver's own bytes, so a character the
  // fields refuse (a tab or a lone LF read from a file) is not lost by
  // merely browsing.
  std::array<QString, kSolverTextFields.size()> shown_{};
  QComboBox* schoolCombo_ = nullptr;
  QGroupBox* gradeGroup_ = nullptr;
  QButtonGroup* grades_ = nullptr;
  QPushButton* previousButton_ = nullptr;
  QPushButton* nextButton_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QCheckBox* editCheck_ = nullptr;
  QLabel* similarNote_ = nullptr;
  // Says, while the fields are read-only, how to edit them; a key typed
  // into a read-only field makes it stand out.
  QLabel* readOnlyNote_ = nullptr;
  QPalette editablePalette_;
  // The other part of the school year, while the dialog is open: the line
  // "Letná časť: 3. miesto, 120 bodov" of a linked solver.
  std::unique_ptr<SchoolYear> year_;
  QLabel* otherPart_ = nullptr;
  // The dialog grows to the right for the note and the other part's line.
  void fitWidth();
};
