#pragma once
// A status panel for a text of any length, such as a path: shown whole when
// it fits, else without its middle, so that both its start and its end stay
// in sight. The label shows the shortened text as an ordinary label does;
// the whole text stays at hand for the window and for screen readers.

#include <QLabel>

class ElidedLabel : public QLabel {
 public:
  ElidedLabel(const QString& text, QWidget* parent);
  void setWholeText(const QString& text);
  const QString& wholeText() const { return whole_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void elide();

  QString whole_;
};
