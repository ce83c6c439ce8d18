#include "ui/problem_points_dialog.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "app/problem_points.h"
#include "app/session.h"
#include "ui/qt_text.h"
#include "ui/search_box.h"

namespace {

constexpr int kWidth = 340;
constexpr int kButtonAboveBottom = 60;
constexpr int kGridAboveButton = 25;
constexpr int kSchoolWidth = 50;
// The names' header is as wide as the longest name, within these bounds; a
// longer name is cut at its end.
constexpr int kNamesMinWidth = 100;
constexpr int kNamesMaxWidth = 170;
constexpr int kNamesPadding = 8;
// The search row stands left of the button, level with it.
constexpr int kSearchLeft = 16;
constexpr int kSearchHeight = 21;
constexpr int kSearchBeforeButton = 12;
constexpr int kLabelGap = 6;

// Edits the points column in place and tells the grid of every change of
// the text, not only of the finished one.
class PointsDelegate : public QStyledItemDelegate {
 public:
  explicit PointsDelegate(ProblemPointsDialog* form) : QStyledItemDelegate(form), form_(form) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
      const int column = index.column();
      const int row = index.row();
      QObject::connect(edit, &QLineEdit::textEdited, form_,
                       [form = form_, column, row](const QString& text) { form->cellTextEdited(column, row, text); });
      form_->editingStarted(row);
    }
    return editor;
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) form_->cellTextEdited(index.column(), index.row(), edit->text());
    QStyledItemDelegate::setModelData(editor, model, index);
  }

  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    QStyledItemDelegate::destroyEditor(editor, index);
    if (escapePressed_) form_->editingCancelled(index.row());
    form_->editingEnded(index.row());
    if (enterPressed_) form_->moveToNextRow(index.row());
    enterPressed_ = false;
    escapePressed_ = false;
  }

 protected:
  // Enter ends the editing like any commit, and then the cursor moves on
  // to the next solver, as in a list of marks typed one after another.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      enterPressed_ = key == Qt::Key_Return || key == Qt::Key_Enter;
      escapePressed_ = key == Qt::Key_Escape;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
  }

 private:
  ProblemPointsDialog* form_;
  mutable bool enterPressed_ = false;
  mutable bool escapePressed_ = false;
};

}  // namespace

ProblemPointsDialog::ProblemPointsDialog(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
  setObjectName(QStringLiteral("problemPointsDialog"));
  setModal(true);
  QFont controls = font();
  controls.setPixelSize(11);
  setFont(controls);

  // The names stand in the rows' header, which does not scroll sideways:
  // whatever the columns do, the row's solver stays in sight. Beside it
  // the school's code tells two solvers of the same name apart.
  grid_ = new QTableWidget(0, 2, this);
  grid_->setObjectName(QStringLiteral("pointsGrid"));
  grid_->setAccessibleName(QString::fromUtf8("Body riešiteľov"));
  grid_->setGeometry(16, 16, 300, 465);
  grid_->horizontalHeader()->hide();
  grid_->horizontalHeader()->setDefaultSectionSize(kSchoolWidth);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  grid_->verticalHeader()->setSectionsClickable(false);
  grid_->verticalHeader()->setDefaultSectionSize(20);
  grid_->verticalHeader()->setMinimumSectionSize(1);
  grid_->setShowGrid(true);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                         QAbstractItemView::EditKeyPressed);
  grid_->setItemDelegateForColumn(1, new PointsDelegate(this));

  okButton_ = new QPushButton(QStringLiteral("ok"), this);
  okButton_->setObjectName(QStringLiteral("okButton"));
  okButton_->setAccessibleName(QStringLiteral("ok"));
  okButton_->setGeometry(240, 490, 75, 25);
  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, &ProblemPointsDialog::confirm);
  buildSearch();

  setFixedWidth(kWidth);
  resize(kWidth, 550);
  move(317, 5);
}

// The first row's points take the keys: a digit typed at once is stored
// there, not lost on the school's code.
void ProblemPointsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  fillRows();
  if (grid_->rowCount() > 0) grid_->setCurrentCell(0, 1);
  grid_->setFocus(Qt::OtherFocusReason);
}

void ProblemPointsDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  fitToHeight();
}

// Without solvers the grid has no rows, so nothing can be typed into a
// solver that does not exist.
void ProblemPointsDialog::fillRows() {
  const std::vector<GridRow> rows = gridRows(session_);
  grid_->clearContents();
  grid_->setRowCount(static_cast<int>(rows.size()));
  const QFontMetrics metrics(grid_->verticalHeader()->font());
  int namesWidth = kNamesMinWidth;
  for (int i = 0; i < grid_->rowCount(); ++i) {
    const GridRow& row = rows[static_cast<size_t>(i)];
    const QString name = toQt(row.name);
    namesWidth = std::max(namesWidth, metrics.horizontalAdvance(name) + kNamesPadding);
    grid_->setVerticalHeaderItem(i, new QTableWidgetItem(name));
    auto* school = new QTableWidgetItem(toQt(row.school));
    school->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    grid_->setItem(i, 0, school);
    grid_->setItem(i, 1, new QTableWidgetItem(toQt(row.points)));
  }
  grid_->verticalHeader()->setFixedWidth(std::min(namesWidth, kNamesMaxWidth));
  setWindowTitle(toQt(gridCaption(session_)));
}

void ProblemPointsDialog::cellTextEdited(int column, int row, const QString& text) {
  if (column != 1) return;
  setGridPoints(session_, row, fromQt(text));
}

void ProblemPointsDialog::editingStarted(int row) { textBeforeEditing_ = toQt(gridPointsText(session_, row)); }

// Every keystroke was stored as it came: Escape stores back what the cell
// held before, so that the edit given up leaves the points as they were.
void ProblemPointsDialog::editingCancelled(int row) {
  if (toQt(gridPointsText(session_, row)) != textBeforeEditing_) cellTextEdited(1, row, textBeforeEditing_);
}

void ProblemPointsDialog::editingEnded(int row) {
  if (QTableWidgetItem* item = grid_->item(row, 1)) item->setText(toQt(gridPointsText(session_, row)));
}

void ProblemPointsDialog::moveToNextRow(int row) {
  if (row + 1 < grid_->rowCount()) grid_->setCurrentCell(row + 1, 1);
}

void ProblemPointsDialog::done(int result) {
  closeGrid();
  QDialog::done(result);
}

void ProblemPointsDialog::closeGrid() { gridClosed(session_); }

// The width is held by the window's constraints; the button and the grid
// follow the height.
void ProblemPointsDialog::fitToHeight() {
  okButton_->move(okButton_->x(), height() - kButtonAboveBottom);
  grid_->resize(grid_->width(), okButton_->y() - kGridAboveButton);
  QLabel* label = searchBox_->label();
  const int top = okButton_->y() + (okButton_->height() - kSearchHeight) / 2;
  label->setGeometry(kSearchLeft, top, label->sizeHint().width(), kSearchHeight);
  const int left = label->geometry().right() + 1 + kLabelGap;
  searchBox_->setGeometry(left, top, okButton_->x() - kSearchBeforeButton - left, kSearchHeight);
}

void ProblemPointsDialog::confirm() { accept(); }

void ProblemPointsDialog::buildSearch() {
  searchBox_ = new SearchBox(this);
  grid_->installEventFilter(this);
  connect(searchBox_, &SearchBox::searched, this, [this] { searchRows(FindStep::First); });
  connect(searchBox_, &SearchBox::stepped, this,
          [this](bool forward) { searchRows(forward ? FindStep::Next : FindStep::Previous); });
  connect(searchBox_, &SearchBox::entered, this, &ProblemPointsDialog::searchEntered);
  connect(searchBox_, &SearchBox::escaped, this, &ProblemPointsDialog::searchEscaped);
  searchBox_->addStepKeys(this);
  connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, searchBox_, &SearchBox::takeFocus);
  // A new showing finds from scratch.
  connect(this, &QDialog::finished, searchBox_, [this] {
    searchBox_->clear();
    searchBox_->showMatched(true);
  });
}

// The grid's own editing starts on any key; a letter would only be typed
// into the points, where no letter is ever stored.
bool ProblemPointsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && event->type() == QEvent::KeyPress)
    if (const QString letter = SearchBox::letterOf(static_cast<QKeyEvent*>(event)); !letter.isEmpty()) {
      searchBox_->startWith(letter);
      return true;
    }
  return QDialog::eventFilter(watched, event);
}

void ProblemPointsDialog::searchRows(FindStep step) {
  const QString text = searchBox_->text();
  const Found found = findInGrid(session_, fromQt(text), grid_->currentRow(), step);
  searchBox_->showMatched(found.count > 0 || text.trimmed().isEmpty());
  if (found.place < 0) return;
  grid_->setCurrentCell(found.place, 1);
  grid_->scrollToItem(grid_->item(found.place, 1));
}

// The found row's points, ready to be typed over.
void ProblemPointsDialog::searchEntered() {
  if (grid_->currentRow() >= 0) grid_->setCurrentCell(grid_->currentRow(), 1);
  grid_->setFocus(Qt::OtherFocusReason);
}

void ProblemPointsDialog::searchEscaped() {
  searchBox_->clear();
  searchBox_->showMatched(true);
  grid_->setFocus(Qt::OtherFocusReason);
}
