#pragma once
// The search box of a window with a list of solvers, "Hľadať:": what is
// typed searches at once, Down and Up (or the window's Ctrl+G and
// Ctrl+Shift+G) step through the matches, Enter takes the match and
// Escape gives the search up. Its colour tells when nothing matches. The
// window that owns it does the searching.

#include <QLineEdit>

class QKeyEvent;
class QLabel;

class SearchBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit SearchBox(QWidget* parent);
  // The caption "Hľadať:", whose buddy the box is.
  QLabel* label() const { return label_; }

  // Ctrl+G and Ctrl+Shift+G anywhere in the window step as Down and Up do
  // in the box (F3 stays "Otvor ...").
  void addStepKeys(QWidget* window);
  // Ctrl+F: the focus, with the whole text selected, so that what is typed
  // next replaces it.
  void takeFocus();
  // A letter typed on the list starts a new search with that letter.
  void startWith(const QString& text);
  // The letter a key pressed on a list would start a search with: a letter
  // typed without Ctrl, Alt or Meta; empty for any other key. A list's
  // lines start with a place or a name's row, so its own type-ahead finds
  // nothing that way.
  static QString letterOf(const QKeyEvent* event);

  // A match or an empty box look as usual; a search that finds nothing
  // shows in the box's colour.
  void showMatched(bool matched);
  bool showsNoMatch() const { return noMatch_; }

 signals:
  void searched(const QString& text);
  void stepped(bool forward);
  void entered();
  void escaped();
  // The keypad's *, which is a command of the main window ("Zobrazený výpis
  // *"), not a letter of a name: a line edit would type it and keep it from
  // the window's shortcut.
  void keypadStarPressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLabel* label_;
  QPalette usual_;
  bool noMatch_ = false;
};
