#pragma once
// The list of solvers: a view over the lines the logic sets. The left and
// right buttons select a line; every press reaches the window after the list
// has handled it, with the buttons held, the Alt key and whether it is the
// second press of a double click.

#include <QAbstractListModel>
#include <QListView>

#include <climits>
#include <string>
#include <vector>

#include "app/commands.h"

// The list's lines as Windows-1250 bytes. A line is turned into the
// toolkit's text only when the view draws it. Changes to lines the view
// already has, and lines added at the end, reach the view together on
// publish(): a redisplay of every line costs the view one dataChanged range
// and one insertion, not one repaint per line. Removing lines reaches it at
// once, after whatever was pending.
class SolverLines : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // The lines the logic has set, shown or not yet.
  int32_t lineCount() const { return static_cast<int32_t>(lines_.size()); }
  // Replaces line i, or appends when there are exactly i lines.
  void setLine(int32_t i, std::string_view text);
  void addLine(std::string_view text);
  void deleteLine(int32_t i);
  void clear();
  // Tells the view what changed since the last time; false when nothing did.
  bool publish();

 private:
  std::vector<std::string> lines_;
  int shown_ = 0;  // the rows the view knows of
  int changedFirst_ = INT_MAX;
  int changedLast_ = -1;
};

class SolverList : public QListView {
  Q_OBJECT

 public:
  explicit SolverList(QWidget* parent);
  SolverLines& lines() const { return *lines_; }
  // The selected line, or -1.
  int32_t selectedLine() const;

 signals:
  void pressed(ListPress press);
  void enterPressed();
  void keypadStarPressed();
  // A letter typed on the list: it starts a search.
  void letterTyped(const QString& letter);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void reportPress(QMouseEvent* event, bool doubleClick);

  SolverLines* lines_;
};
