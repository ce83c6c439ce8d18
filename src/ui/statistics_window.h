#pragma once
// The statistics window: how the nine problems of the shown series went,
// as numbers and as a chart (where Qt is built with Qt Charts). Not modal,
// one instance beside the main window; it reads the semester anew whenever
// the main window tells it the display changed.

#include <QWidget>

class QBarSet;
class QChartView;
class QTableWidget;
class Session;

class StatisticsWindow : public QWidget {
  Q_OBJECT

 public:
  StatisticsWindow(const Session& session, QWidget* parent);

  // Shows the open semester's current series; empty when none is open.
  void refresh();

 private:
  const Session& session_;
  QTableWidget* table_ = nullptr;
  QChartView* chartView_ = nullptr;
  // One set per number of points, 0..9, stacked in each problem's bar.
  QList<QBarSet*> pointSets_;
};
