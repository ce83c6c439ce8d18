/*
 * Shows what importing points from sheets would change and collects the user's decisions about it.
 * The dialog owns the import, and refresh derives preview_ from it and the semester; the tables
 * are then drawn from preview_. Decisions are kept apart from the preview: unticked changes in
 * leftOut_ and settled conflicts in choices_, both looked up by solver and problem, so they
 * outlast a new preview. Assigning a row edits the import itself and makes the preview again. At
 * the end chosen() combines the preview with both sets of decisions.
 */
#include "ui/sheet_import_dialog.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStringListModel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>
#include <type_traits>

#include "ui/qt_text.h"

namespace {

// A value of -1 means no points and is shown as "-", so that it differs from a real 0.
QString shownPoints(int32_t points) { return points == -1 ? QStringLiteral("-") : QString::number(points); }

// Leaving out the editable flag keeps the cell read-only, though it can still be selected.
QTableWidgetItem* tableItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// A table under its caption, which is also its accessible name.
template <typename Table = QTableWidget>
Table* section(QVBoxLayout* layout, const char* caption, const QStringList& columns) {
  auto* label = new QLabel(qtText(caption));
  auto* table = new Table;
  // Only a QTableWidget holds its own columns; a plain view takes them from the model it is given
  // later.
  if constexpr (std::is_same_v<Table, QTableWidget>) {
    table->setColumnCount(static_cast<int>(columns.size()));
    table->setHorizontalHeaderLabels(columns);
  }
  // Drops the caption's closing colon, so "Zmeny:" gives the name "Zmeny".
  table->setAccessibleName(label->text().chopped(1));
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  label->setBuddy(table);
  layout->addWidget(label);
  layout->addWidget(table, 1);
  return table;
}

// Hides an empty table together with its caption, which is found as the label whose buddy is the
// table. The table must already be in the dialog's layout and have its model, since both its
// parent and its model are used here.
void showSection(QTableView* table) {
  const bool any = table->model()->rowCount() > 0;
  table->setVisible(any);
  for (auto* label : table->parentWidget()->findChildren<QLabel*>())
    if (label->buddy() == table) label->setVisible(any);
  table->resizeColumnsToContents();
}

}  // namespace

// The changes, one row each: the solver (ticked unless left out), the
// problem, old → new, the sheet's row and how it found its solver.
class SheetChangesModel : public QAbstractTableModel {
 public:
  SheetChangesModel(SheetImportDialog& dialog, QStringList columns)
      : QAbstractTableModel(&dialog), dialog_(dialog), columns_(std::move(columns)) {}

  // The rows are those of the dialog's preview_, not a copy, so preview_ may only be replaced
  // inside reset.
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(dialog_.preview_.changes.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
      return columns_[section];
    return {};
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0) flags |= Qt::ItemIsUserCheckable;
    return flags;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || static_cast<size_t>(index.row()) >= dialog_.preview_.changes.size()) return {};
    const PointChange& change = dialog_.preview_.changes[static_cast<size_t>(index.row())];
    // A change is ticked unless its solver and problem are in leftOut_, so a change that appears
    // for the first time starts ticked.
    if (role == Qt::CheckStateRole && index.column() == 0)
      return dialog_.leftOut_.count({change.solver, change.problem}) ? Qt::Unchecked : Qt::Checked;
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
      case 0: return dialog_.solverText(change.solver);
      case 1: return QString::number(change.problem);
      case 2: return shownPoints(change.oldValue) + qtText(" → ") + shownPoints(change.newValue);
      case 3: return toQt(rowPlace(dialog_.import_, change.row));
      case 4: return dialog_.matchText(dialog_.import_.rows[change.row]);
      default: return {};
    }
  }
  // Only the tick in the first column can be set. Unticking problem 2 of solver 4 puts (4, 2) into
  // leftOut_ and ticking it again removes the pair; preview_ itself stays as it was.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::CheckStateRole || index.column() != 0 ||
        static_cast<size_t>(index.row()) >= dialog_.preview_.changes.size())
      return false;
    const PointChange& change = dialog_.preview_.changes[static_cast<size_t>(index.row())];
    const auto cell = std::pair(change.solver, change.problem);
    if (value.value<Qt::CheckState>() == Qt::Checked)
      dialog_.leftOut_.erase(cell);
    else
      dialog_.leftOut_.insert(cell);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
  }
  // The preview was made again.
  void reset(const std::function<void()>& change) {
    // The preview has to be replaced between these two calls: the view then drops its old indexes
    // and asks for the row count again, instead of drawing rows that may be gone.
    beginResetModel();
    change();
    endResetModel();
  }

 private:
  SheetImportDialog& dialog_;
  QStringList columns_;
};

// The import is moved in, so the body has to read import_ and not the emptied parameter. The
// semester and the schools are only referenced and must outlive the dialog. The order of the calls
// matters: refresh fills widgets that build creates, and fillUnmatched reads the preview that
// refresh makes.
SheetImportDialog::SheetImportDialog(SheetImport import, const Semester& semester, const SchoolList& schools,
                                     QWidget* parent)
    : QDialog(parent), import_(std::move(import)), semester_(semester), schools_(schools) {
  setWindowTitle(qtText("Načítať body z hárkov – %1. séria").arg(import_.series));
  setObjectName("sheetImportDialog");
  build();
  refresh();
  fillUnmatched();
  resize(900, 640);
}

// The solver is an index into the semester's solvers and is not checked here, so the -1 of an
// unassigned row must not be passed.
QString SheetImportDialog::solverText(int32_t solver) const {
  return toQt(importSolverText(semester_.solvers[static_cast<size_t>(solver)], schools_));
}

QString SheetImportDialog::matchText(const ImportRow& row) const {
  switch (row.match) {
    case RowMatch::Key: return qtText("kľúč");
    case RowMatch::Name: return qtText("meno a škola");
    case RowMatch::Assigned: return qtText("priradený ručne");
    case RowMatch::None: break;
  }
  return {};
}

void SheetImportDialog::build() {
  auto* layout = new QVBoxLayout(this);
  summary_ = new QLabel;
  summary_->setObjectName("summary");
  summary_->setWordWrap(true);
  layout->addWidget(summary_);
  changes_ = section<QTableView>(layout, "Zmeny:", {});
  changesModel_ = new SheetChangesModel(
      *this, {qtText("Riešiteľ"), qtText("Úloha"), qtText("Body"), qtText("Hárok"), qtText("Nájdený podľa")});
  changes_->setModel(changesModel_);
  changes_->setObjectName("changes");
  // This stops text editors only; a click on a check box still reaches the model's setData.
  changes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Every row one line high: the view then places rows without asking each.
  changes_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The changes are what the user reads through; the other lists are
  // short or empty.
  layout->setStretchFactor(changes_, 3);
  conflicts_ = section(layout, "Konflikty (hárky sa nezhodujú; použije sa zvolená hodnota):",
                       {qtText("Riešiteľ"), qtText("Úloha"), qtText("Teraz"), qtText("Použiť hodnotu")});
  conflicts_->setObjectName("conflicts");
  unmatched_ = section(layout, "Riadky bez riešiteľa:",
                       {qtText("Hárok"), qtText("V hárku"), qtText("Body"), qtText("Priradiť riešiteľa")});
  unmatched_->setObjectName("unmatched");
  invalid_ = section(layout, "Neplatné hodnoty (nepoužijú sa):",
                     {qtText("Hárok"), qtText("Stĺpec"), qtText("Úloha"), qtText("Hodnota")});
  invalid_->setObjectName("invalid");
  refused_ = section(layout, "Nenačítané súbory:", {qtText("Dôvod")});
  refused_->setObjectName("refused");
  // The refused files do not depend on how rows are matched, so they are listed once here and not
  // in refresh.
  for (const std::string& text : import_.refused) {
    const int row = refused_->rowCount();
    refused_->insertRow(row);
    refused_->setItem(row, 0, tableItem(toQt(text)));
  }
  showSection(refused_);

  auto* buttons = new QDialogButtonBox;
  apply_ = buttons->addButton(qtText("Použiť"), QDialogButtonBox::AcceptRole);
  apply_->setObjectName("apply");
  QPushButton* cancel = buttons->addButton(qtText("Zrušiť"), QDialogButtonBox::RejectRole);
  cancel->setObjectName("cancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// Makes the preview again and redraws all that follows from it except the unmatched rows. That
// table is left alone because assignRow comes here from one of its boxes, and refilling it would
// discard the box whose signal is still being handled.
void SheetImportDialog::refresh() {
  changesModel_->reset([&] { preview_ = previewOf(import_, semester_); });
  showSection(changes_);
  fillConflicts();
  fillInvalid();
  summary_->setText(qtText("Hárky: %1. Zmeny: %2, konflikty: %3, riadky bez riešiteľa: %4, neplatné hodnoty: %5.")
                        .arg(import_.files.size())
                        .arg(preview_.changes.size())
                        .arg(preview_.conflicts.size())
                        .arg(preview_.unmatched.size())
                        .arg(preview_.invalid.size()));
}

// The boxes are built anew each time, and an earlier choice is found again in choices_ by solver
// and problem, because a conflict's row may differ in the new preview.
void SheetImportDialog::fillConflicts() {
  conflicts_->setRowCount(0);
  for (const PointConflict& conflict : preview_.conflicts) {
    const int row = conflicts_->rowCount();
    conflicts_->insertRow(row);
    conflicts_->setItem(row, 0, tableItem(solverText(conflict.solver)));
    conflicts_->setItem(row, 1, tableItem(QString::number(conflict.problem)));
    conflicts_->setItem(row, 2, tableItem(shownPoints(conflict.oldValue)));
    auto* choice = new QComboBox;
    choice->setAccessibleName(qtText("Použiť hodnotu"));
    choice->addItem(qtText("— nevybraté —"));
    int current = 0;
    const auto cell = std::pair(conflict.solver, conflict.problem);
    const auto chosen = choices_.find(cell);
    for (const auto& [value, offer] : conflict.offers) {
      choice->addItem(shownPoints(value) + qtText(" – ") + toQt(rowPlace(import_, offer)) + " (" +
                          matchText(import_.rows[offer]) + ")",
                      value);
      // The item just added is the last one: with the placeholder at 0, the second offer gives a
      // count of 3 and so index 2.
      if (chosen != choices_.end() && chosen->second == value) current = choice->count() - 1;
    }
    choice->setCurrentIndex(current);
    // Connected only after the current item is set, so restoring a choice does not count as the
    // user's. The cell is captured as a copy, since the conflict it comes from goes away with the
    // next preview.
    connect(choice, &QComboBox::currentIndexChanged, this, [this, cell, choice](int index) {
      // Going back to the placeholder removes the entry, which leaves the conflict unsettled.
      if (index <= 0)
        choices_.erase(cell);
      else
        choices_[cell] = choice->itemData(index).toInt();
    });
    conflicts_->setCellWidget(row, 3, choice);
  }
  showSection(conflicts_);
}

void SheetImportDialog::fillUnmatched() {
  // The rows that matched nobody when the sheets were read stay listed, so
  // that an assignment can be changed again.
  unmatched_->setRowCount(0);
  // Every solver's name, made only when a row needs them.
  if (!preview_.unmatched.empty() && !solverNames_) {
    // The extra first item shifts the solvers by one: item 0 leaves the row out and item 1 is
    // solver 0. All the boxes share this one model, so a long list of solvers is not copied for
    // each row.
    QStringList names{qtText("— vynechať —")};
    for (size_t i = 0; i < semester_.solvers.size(); ++i) names << solverText(static_cast<int32_t>(i));
    solverNames_ = new QStringListModel(names, this);
  }
  for (const size_t index : preview_.unmatched) {
    const ImportRow& importRow = import_.rows[index];
    const SheetRow& sheetRow = importRow.row;
    const int row = unmatched_->rowCount();
    unmatched_->insertRow(row);
    unmatched_->setItem(row, 0, tableItem(toQt(rowPlace(import_, index))));
    QString shown = toQt(sheetRow.surname) + " " + toQt(sheetRow.firstName);
    if (!sheetRow.school.empty()) shown += ", " + toQt(sheetRow.school);
    if (!sheetRow.key.empty()) shown += qtText(" (kľúč ") + toQt(sheetRow.key) + ")";
    unmatched_->setItem(row, 1, tableItem(shown.trimmed()));
    QStringList points;
    // Lists the cells as they were written in the sheet, without the empty ones: "5" for problem 1
    // and "x" for problem 3 give "1: 5, 3: x".
    for (int problem = 1; problem <= kProblems; ++problem)
      if (const std::string& cell = sheetRow.points[static_cast<size_t>(problem - 1)]; !cell.empty())
        points << QString("%1: %2").arg(problem).arg(toQt(cell));
    unmatched_->setItem(row, 2, tableItem(points.join(", ")));
    auto* choice = new QComboBox;
    choice->setAccessibleName(qtText("Priradiť riešiteľa"));
    choice->setModel(solverNames_);
    choice->setCurrentIndex(importRow.solver + 1);
    // Captures the row's index in import_.rows, which is not its row in this table.
    connect(choice, &QComboBox::currentIndexChanged, this, [this, index](int chosen) { assignRow(index, chosen); });
    unmatched_->setCellWidget(row, 3, choice);
  }
  showSection(unmatched_);
}

void SheetImportDialog::fillInvalid() {
  invalid_->setRowCount(0);
  for (const InvalidCell& cell : preview_.invalid) {
    const ImportRow& importRow = import_.rows[cell.row];
    const int row = invalid_->rowCount();
    invalid_->insertRow(row);
    invalid_->setItem(row, 0, tableItem(toQt(rowPlace(import_, cell.row))));
    // Problems count from 1 and the array from 0, so problem 3 reads element 2. The column is the
    // one found in that row's own sheet, as sheets may differ in layout.
    const int column = import_.sheets[importRow.file].problemColumn[static_cast<size_t>(cell.problem - 1)];
    invalid_->setItem(row, 1, tableItem(QString::fromStdString(columnName(column))));
    invalid_->setItem(row, 2, tableItem(QString::number(cell.problem)));
    invalid_->setItem(row, 3, tableItem(toQt(cell.text)));
  }
  showSection(invalid_);
}

// Undoes the shift of the box's items: choice 3 is solver 2, marked as assigned by hand, and
// choice 0 gives -1 and no match. The row's values reach the changes only through the new preview,
// hence the refresh.
void SheetImportDialog::assignRow(size_t row, int choice) {
  ImportRow& importRow = import_.rows[row];
  importRow.solver = choice - 1;
  importRow.match = choice > 0 ? RowMatch::Assigned : RowMatch::None;
  refresh();
}

// chosenCells gets the preview and the conflict choices but knows nothing of the ticks, so the
// unticked cells are dropped here.
std::vector<PointChange> SheetImportDialog::chosen() const {
  std::vector<PointChange> cells;
  for (const PointChange& cell : chosenCells(preview_, choices_))
    if (!leftOut_.count({cell.solver, cell.problem})) cells.push_back(cell);
  return cells;
}
