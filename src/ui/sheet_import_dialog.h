#pragma once
// The preview of points taken back from correctors' sheets: every change
// (solver, problem, old → new, the sheet and row it came from, how the row
// found its solver), the conflicts between sheets, the rows that matched
// nobody, the invalid values and the files that were refused. Nothing is
// applied here: "Použiť" accepts with the chosen cells (chosen()), "Zrušiť"
// rejects. A change can be left out by unticking it; a conflict gives
// nothing until one of its values is chosen; an unmatched row can be
// assigned to a solver, which adds its values to the changes.

#include <QDialog>
#include <set>
#include <utility>
#include <vector>

#include "app/sheet_import.h"

class QLabel;
class QPushButton;
class QStringListModel;
class QTableView;
class QTableWidget;
class SheetChangesModel;

class SheetImportDialog : public QDialog {
  Q_OBJECT

 public:
  SheetImportDialog(SheetImport import, const Semester& semester, const SchoolList& schools, QWidget* parent);

  // The cells "Použiť" stores: the ticked changes and the settled conflicts.
  std::vector<PointChange> chosen() const;
  const PointsPreview& preview() const { return preview_; }

 private:
  void build();
  // The tables from the rows as matched now, keeping what the user chose.
  void refresh();
  void fillConflicts();
  void fillUnmatched();
  void fillInvalid();
  void assignRow(size_t row, int choice);
  QString solverText(int32_t solver) const;
  QString matchText(const ImportRow& row) const;
  friend class SheetChangesModel;

  SheetImport import_;
  const Semester& semester_;
  const SchoolList& schools_;
  PointsPreview preview_;
  ConflictChoices choices_;
  std::set<std::pair<int32_t, int>> leftOut_;  // changes unticked

  QLabel* summary_ = nullptr;
  // Sheets of a whole semester give a change a row: the table reads them
  // from preview_ as it draws them.
  SheetChangesModel* changesModel_ = nullptr;
  QTableView* changes_ = nullptr;
  QTableWidget* conflicts_ = nullptr;
  QTableWidget* unmatched_ = nullptr;
  QTableWidget* invalid_ = nullptr;
  QTableWidget* refused_ = nullptr;
  QStringListModel* solverNames_ = nullptr;  // "vynechať" and every solver, for the assigning boxes
  QPushButton* apply_ = nullptr;
};
