/*
 * Draws a shortened copy of a text and keeps the original, so that each change of size shortens
 * afresh from the full text.
 */
#include "ui/elided_label.h"

#include <QResizeEvent>
#include <algorithm>

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent) { setWholeText(text); }

void ElidedLabel::setWholeText(const QString& text) {
  whole_ = text;
  setAccessibleName(text);
  elide();
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  elide();
}

void ElidedLabel::elide() {
  // A framed label with no indent set indents its text by half an "x".
  const int indentBy = indent() >= 0      ? indent()
                       : frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2
                                          : 0;
  // With a contents width of 200, a margin of 0 and an indent of 4, 196 pixels remain.
  const int room = contentsRect().width() - 2 * margin() - indentBy;
  const QString shown = fontMetrics().elidedText(whole_, Qt::ElideMiddle, std::max(0, room));
  if (text() != shown) setText(shown);
}
