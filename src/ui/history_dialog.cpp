/*
 * Lists the changes of an undo stack in a table whose row n stands for the state after the first n
 * changes. Row 0 is the semester as opened, so there is one row more than there are entries, and a
 * row number serves directly as a position in the history. The constructor fills the table once
 * and changes nothing in the history; chosenPoint reads the selection back.
 */
#include "ui/history_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/undo_stack.h"
#include "files/journal.h"
#include "ui/qt_text.h"

namespace {

// Each part is padded to two digits: 9 hours, 5 minutes and 7 seconds give 09:05:07.
QString timeText(UndoStack::Clock::time_point time) {
  const CalendarTime t = calendarTimeOf(time);
  return QStringLiteral("%1:%2:%3")
      .arg(t.hour, 2, 10, QLatin1Char('0'))
      .arg(t.minute, 2, 10, QLatin1Char('0'))
      .arg(t.second, 2, 10, QLatin1Char('0'));
}

}  // namespace

HistoryDialog::HistoryDialog(const UndoStack& history, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("historyDialog"));
  setWindowTitle(QString::fromUtf8("História zmien"));
  // Sorting must stay off in this table: chosenPoint takes the row number for the position.
  table_ = new QTableWidget(static_cast<int>(history.size()) + 1, 4, this);
  table_->setObjectName(QStringLiteral("historyTable"));
  table_->setAccessibleName(QString::fromUtf8("História zmien"));
  table_->setHorizontalHeaderLabels({QString::fromUtf8("Čas"), QString::fromUtf8("Riešiteľ"),
                                     QString::fromUtf8("Zmena"), QString::fromUtf8("Pôvodne → nové")});
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  const auto cell = [&](int row, int column, const QString& text, bool undone) {
    auto* item = new QTableWidgetItem(text);
    if (undone) {
      // Undone changes wait for a redo: shown, but set apart.
      QFont font = item->font();
      font.setItalic(true);
      item->setFont(font);
      // Only the colour is that of disabled text; the row can still be selected, or a redo could
      // not be chosen.
      item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    }
    table_->setItem(row, column, item);
  };
  cell(0, 2, QString::fromUtf8("(otvorený semester)"), false);
  const auto& entries = history.entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    const Edit& edit = *entries[i].edit;
    const int row = static_cast<int>(i) + 1;
    // position() counts the applied changes. With 5 entries and position 3, entries 0 to 2 (rows 1
    // to 3) are applied and entries 3 and 4 (rows 4 and 5) are undone.
    const bool undone = i >= history.position();
    cell(row, 0, timeText(entries[i].time), undone);
    cell(row, 1, toQt(edit.solverText()), undone);
    cell(row, 2, toQt(edit.label()), undone);
    cell(row, 3, toQt(edit.oldText()) + QString::fromUtf8(" → ") + toQt(edit.newText()), undone);
  }
  table_->resizeColumnsToContents();
  // Starts on the present state, so accepting without moving chooses the position the history
  // already has.
  table_->selectRow(static_cast<int>(history.position()));

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* go = buttons->addButton(QString::fromUtf8("Prejsť sem"), QDialogButtonBox::AcceptRole);
  go->setObjectName(QStringLiteral("goButton"));
  QPushButton* close = buttons->addButton(QString::fromUtf8("Zavrieť"), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("closeButton"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The first press of the double click has already made the row current, so chosenPoint returns
  // that row.
  connect(table_, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addWidget(buttons);
  resize(720, 400);
}

std::optional<size_t> HistoryDialog::chosenPoint() const {
  const int row = table_->currentRow();
  // currentRow is -1 when no cell is current; the cast below would turn that into a huge position.
  if (row < 0) return std::nullopt;
  return static_cast<size_t>(row);
}
