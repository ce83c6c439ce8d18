/*
 * Turns typing and keys in a line edit into signals for the window that searches. Edits go out as
 * searched, while keyPressEvent catches the stepping, Enter and Escape keys before QLineEdit can
 * handle them. The window answers through showMatched, which recolours the box.
 */
#include "ui/search_box.h"

#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>

namespace {

// A light red behind the text, as a box shows a mistake; the text keeps
// its colour.
const QColor kNoMatchBase(255, 204, 204);

}  // namespace

SearchBox::SearchBox(QWidget* parent) : QLineEdit(parent), label_(new QLabel(QString::fromUtf8("Hľadať:"), parent)) {
  setObjectName(QStringLiteral("searchBox"));
  label_->setObjectName(QStringLiteral("searchLabel"));
  label_->setAccessibleName(label_->text());
  label_->setBuddy(this);
  setAccessibleName(label_->text());
  // Taken before any recolouring, so that showMatched can go back to it.
  usual_ = palette();
  connect(this, &QLineEdit::textEdited, this, &SearchBox::searched);
}

void SearchBox::addStepKeys(QWidget* window) {
  for (const bool forward : {true, false}) {
    auto* keys = new QShortcut(
        forward ? QKeySequence(Qt::CTRL | Qt::Key_G) : QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G), window);
    connect(keys, &QShortcut::activated, this, [this, forward] {
      // The shortcut belongs to the window and would fire even with the box disabled.
      if (isEnabled()) emit stepped(forward);
    });
  }
}

void SearchBox::takeFocus() {
  setFocus(Qt::ShortcutFocusReason);
  selectAll();
}

void SearchBox::startWith(const QString& text) {
  setFocus(Qt::OtherFocusReason);
  setText(text);
  // setText does not emit textEdited, so the search has to be announced here.
  emit searched(text);
}

QString SearchBox::letterOf(const QKeyEvent* event) {
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
  const QString text = event->text();
  return text.size() == 1 && text.front().isLetter() ? text : QString();
}

void SearchBox::showMatched(bool matched) {
  // The palette is set only when the state changes, not after each letter.
  if (noMatch_ == !matched) return;
  noMatch_ = !matched;
  QPalette shown = usual_;
  if (noMatch_) shown.setColor(QPalette::Base, kNoMatchBase);
  setPalette(shown);
}

// Enter and Escape stay in the box: in a dialog they would press its
// default button or close it.
void SearchBox::keyPressEvent(QKeyEvent* event) {
  // Only the keypad's star is caught; the one on the main keys is typed as text.
  if (event->key() == Qt::Key_Asterisk && event->modifiers().testFlag(Qt::KeypadModifier)) {
    emit keypadStarPressed();
    event->accept();
    return;
  }
  switch (event->key()) {
    case Qt::Key_Down: emit stepped(true); break;
    case Qt::Key_Up: emit stepped(false); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: emit entered(); break;
    case Qt::Key_Escape: emit escaped(); break;
    default: QLineEdit::keyPressEvent(event); return;
  }
  event->accept();
}
