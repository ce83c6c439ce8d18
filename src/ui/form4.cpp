/*
 * Shows a two-column table of solver names and points, and stores the points while they are still
 * being typed. FormShow fills the rows from GridRows at each showing, and PointsDelegate hands the
 * editor's text to StringGrid1SetEditText, which passes it to SetGridPoints. When the editor goes
 * away, EditingEnded reads the stored text back into the cell. The table's row number is the index
 * the grid functions get, so the rows must keep the order of GridRows.
 */
#include "ui/form4.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "app/problem_grid.h"
#include "ui/qtext.h"

namespace {

constexpr int kWidth = 340;
// Measured from the dialog's bottom edge to the top of the button: at height 550 the button lies
// at 490, and the grid gets 490 - 25 = 465, the same values the constructor sets.
constexpr int kButtonAboveBottom = 60;
constexpr int kGridAboveButton = 25;

// Edits the points column in place and tells the grid of every change of
// the text, not only of the finished one.
class PointsDelegate : public QStyledItemDelegate {
 public:
  // The form is also the Qt parent and so deletes the delegate; the table does not take ownership
  // of it.
  explicit PointsDelegate(TForm4* form) : QStyledItemDelegate(form), form_(form) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
      const int column = index.column();
      const int row = index.row();
      // textEdited comes only from the user's typing, so filling the editor with the cell's old
      // text stores nothing. Column and row are copied because the index is valid only during this
      // call.
      QObject::connect(edit, &QLineEdit::textEdited, form_, [form = form_, column, row](const QString& text) {
        form->StringGrid1SetEditText(column, row, text);
      });
    }
    return editor;
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
      form_->StringGrid1SetEditText(index.column(), index.row(), edit->text());
    QStyledItemDelegate::setModelData(editor, model, index);
  }

  // Runs after a finished edit and after one cancelled with Escape. A cancelled one skips
  // setModelData, yet its keystrokes are already stored, so the cell must be refreshed here for
  // both.
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    QStyledItemDelegate::destroyEditor(editor, index);
    form_->EditingEnded(index.row());
  }

 private:
  TForm4* form_;
};

}  // namespace

TForm4::TForm4(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form4"));
  setModal(true);
  QFont controls = font();
  controls.setPixelSize(11);
  setFont(controls);

  StringGrid1 = new QTableWidget(0, 2, this);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->setAccessibleName(QString::fromUtf8("Body riešiteľov"));
  StringGrid1->setGeometry(16, 16, 300, 465);
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->horizontalHeader()->setDefaultSectionSize(150);
  StringGrid1->verticalHeader()->setDefaultSectionSize(20);
  StringGrid1->verticalHeader()->setMinimumSectionSize(1);
  StringGrid1->setShowGrid(true);
  StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
  StringGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
  StringGrid1->setItemDelegateForColumn(1, new PointsDelegate(this));

  Button1 = new QPushButton(QStringLiteral("ok"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setAccessibleName(QStringLiteral("ok"));
  Button1->setGeometry(240, 490, 75, 25);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);

  // Only the height is left for the user to change; FormResize therefore never adjusts a width.
  setFixedWidth(kWidth);
  resize(kWidth, 550);
  move(317, 5);
}

void TForm4::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TForm4::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FormResize();
}

// Without solvers the grid has no rows, so nothing can be typed into a
// solver that does not exist.
void TForm4::FormShow() {
  const std::vector<GridRow> rows = GridRows();
  StringGrid1->clearContents();
  StringGrid1->setRowCount(static_cast<int>(rows.size()));
  for (int i = 0; i < StringGrid1->rowCount(); ++i) {
    const GridRow& row = rows[static_cast<size_t>(i)];
    auto* name = new QTableWidgetItem(ToQt(row.name));
    // Without the editable flag no editor opens on a name, whatever the edit triggers.
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    StringGrid1->setItem(i, 0, name);
    StringGrid1->setItem(i, 1, new QTableWidgetItem(ToQt(row.points)));
  }
  setWindowTitle(ToQt(GridCaption()));
}

void TForm4::StringGrid1SetEditText(int column, int row, const QString& text) {
  // Only column 1 holds points; text from another column must not reach SetGridPoints.
  if (column != 1) return;
  SetGridPoints(row, FromQt(text));
}

void TForm4::EditingEnded(int row) {
  // A row outside the table has no item and is passed over. Setting the text here opens no editor,
  // so it is not stored again.
  if (QTableWidgetItem* item = StringGrid1->item(row, 1)) item->setText(ToQt(GridPointsText(row)));
}

// accept, reject and the title bar all end in done. GridClosed runs before the base class hides
// the dialog and reports the result, so whoever waits for the dialog finds its work finished.
void TForm4::done(int result) {
  FormClose();
  QDialog::done(result);
}

void TForm4::FormClose() { GridClosed(); }

// The width is held by the window's constraints; the button and the grid
// follow the height.
void TForm4::FormResize() {
  Button1->move(Button1->x(), height() - kButtonAboveBottom);
  StringGrid1->resize(StringGrid1->width(), Button1->y() - kGridAboveButton);
}

void TForm4::Button1Click() { accept(); }
