/*
 * Holds the list's lines as byte strings and hands them to the view in batches. Setting or adding
 * a line touches only the vector and a pending row range, so nothing appears until publish()
 * announces the changed range and then the new rows at the end. Deleting and clearing announce
 * themselves. The view half lets the base class or the current index settle the selection first
 * and then reports presses and special keys as signals.
 */
#include "ui/solver_list.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/qt_text.h"
#include "ui/search_box.h"

int SolverLines::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

// The bound is shown_, not the vector's size: lines added since the last publish() exist already,
// but the view has not been told of them.
QVariant SolverLines::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= shown_) return {};
  return toQt(lines_[static_cast<size_t>(index.row())]);
}

void SolverLines::setLine(int32_t i, std::string_view text) {
  if (i < 0 || i >= lineCount()) {
    addLine(text);
    return;
  }
  lines_[static_cast<size_t>(i)] = text;
  // A line the view does not know yet needs no range, as its insertion will bring the text.
  // Changing rows 2 and 5 leaves the range 2 to 5, with the untouched rows between included.
  if (i < shown_) {
    changedFirst_ = std::min(changedFirst_, static_cast<int>(i));
    changedLast_ = std::max(changedLast_, static_cast<int>(i));
  }
}

void SolverLines::addLine(std::string_view text) { lines_.emplace_back(text); }

void SolverLines::deleteLine(int32_t i) {
  if (i < 0 || i >= lineCount()) return;
  // Publishing first makes shown_ equal to the vector's size, so row i is one the view knows, and
  // no pending range is left to point one row too far after the erase.
  publish();
  beginRemoveRows(QModelIndex(), i, i);
  lines_.erase(lines_.begin() + i);
  --shown_;
  endRemoveRows();
}

void SolverLines::clear() {
  beginResetModel();
  lines_.clear();
  shown_ = 0;
  // INT_MAX and -1 form the empty range, which the min and max in setLine() narrow to the first
  // changed row.
  changedFirst_ = INT_MAX;
  changedLast_ = -1;
  endResetModel();
}

bool SolverLines::publish() {
  const bool changed = changedLast_ >= 0;
  if (changed) {
    const int first = changedFirst_;
    const int last = changedLast_;
    // The range is emptied before the signal, so a change made by a receiver starts a new range
    // instead of being wiped afterwards.
    changedFirst_ = INT_MAX;
    changedLast_ = -1;
    emit dataChanged(index(first), index(last), {Qt::DisplayRole});
  }
  const int total = static_cast<int>(lines_.size());
  if (total == shown_) return changed;
  // With 3 rows shown and 5 lines held, rows 3 to 4 are inserted; shown_ moves only between the
  // begin and end calls, as the model protocol demands.
  beginInsertRows(QModelIndex(), shown_, total - 1);
  shown_ = total;
  endInsertRows();
  return true;
}

SolverList::SolverList(QWidget* parent) : QListView(parent), lines_(new SolverLines(this)) {
  setModel(lines_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
}

int32_t SolverList::selectedLine() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.first().row();
}

void SolverList::mousePressEvent(QMouseEvent* event) { reportPress(event, false); }

// The second press of a double click is a press like the first, marked as
// double: it selects like any left press and then goes to the window.
void SolverList::mouseDoubleClickEvent(QMouseEvent* event) { reportPress(event, true); }

void SolverList::reportPress(QMouseEvent* event, bool doubleClick) {
  if (event->button() == Qt::LeftButton) QListView::mousePressEvent(event);
  // The right button selects the line under the pointer, as the left
  // does, so that the points it opens are that line's.
  if (event->button() == Qt::RightButton) {
    const QModelIndex under = indexAt(event->position().toPoint());
    if (under.isValid()) setCurrentIndex(under);
  }
  ListPress press;
  // These are the buttons held, not the one that caused the press, so both flags can be set at
  // once.
  press.rightButton = event->buttons().testFlag(Qt::RightButton);
  press.leftButton = event->buttons().testFlag(Qt::LeftButton);
  press.doubleClick = doubleClick;
  press.alt = event->modifiers().testFlag(Qt::AltModifier);
  event->accept();
  emit pressed(press);
}

void SolverList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit enterPressed();
    return;
  }
  // Only the star of the numeric keypad counts. Keys reported by a signal return early and never
  // reach the view's own key handling.
  if (event->key() == Qt::Key_Asterisk && event->modifiers().testFlag(Qt::KeypadModifier)) {
    emit keypadStarPressed();
    return;
  }
  if (const QString letter = SearchBox::letterOf(event); !letter.isEmpty()) {
    emit letterTyped(letter);
    return;
  }
  QListView::keyPressEvent(event);
}
