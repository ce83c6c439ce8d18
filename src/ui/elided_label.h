#pragma once
// A status panel for a text of any length, such as a path: drawn whole when
// it fits, else without its middle, so that both its start and its end
// stay in sight. text() stays the whole text.

#include <QLabel>

class ElidedLabel : public QLabel {
 public:
  using QLabel::QLabel;
  // The text as it is drawn.
  QString shownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
