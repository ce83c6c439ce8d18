#include "ui/solver_list.h"

#include <QKeyEvent>
#include <QMouseEvent>

SolverList::SolverList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSortingEnabled(false);
  setUniformItemSizes(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
}

int32_t SolverList::selectedLine() const {
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.first());
}

void SolverList::mousePressEvent(QMouseEvent* event) { reportPress(event, false); }

// The second press of a double click is a press like the first, marked as
// double: it selects like any left press and then goes to the window.
void SolverList::mouseDoubleClickEvent(QMouseEvent* event) { reportPress(event, true); }

void SolverList::reportPress(QMouseEvent* event, bool doubleClick) {
  if (event->button() == Qt::LeftButton) QListWidget::mousePressEvent(event);
  // The right button selects the line under the pointer, as the left
  // does, so that the points it opens are that line's.
  if (event->button() == Qt::RightButton) {
    const QModelIndex under = indexAt(event->position().toPoint());
    if (under.isValid()) setCurrentIndex(under);
  }
  ListPress press;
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
  if (event->key() == Qt::Key_Asterisk && event->modifiers().testFlag(Qt::KeypadModifier)) {
    emit keypadStarPressed();
    return;
  }
  QListWidget::keyPressEvent(event);
}
