/*
 * Shows per-problem figures of one series in a table and, when SEMINAR_CHARTS is defined, in a
 * stacked bar chart. The constructor builds every cell and every bar value once, and refresh()
 * afterwards only replaces their contents. Both displays are filled from the same array of
 * statistics, computed anew on each refresh. Without the chart code, chartView_ stays null and
 * pointSets_ empty, and the table stands alone.
 */
#include "ui/statistics_window.h"

#include <algorithm>
#include <array>

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#ifdef SEMINAR_CHARTS
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QStackedBarSeries>
#include <QValueAxis>
#endif

#include "app/session.h"
#include "scoring/problem_statistics.h"
#include "ui/qt_text.h"

namespace {

// The values are row numbers in the table, and kRows is their count. The captions below and the
// texts in refresh() follow the same order, so a new row has to be added in all three places.
enum Row { kHandedIn, kSolvedFully, kAverage, kRows };

const char* const kRowCaptions[kRows] = {"Odovzdali", "Za 9 bodov", "Priemer"};

// An average as the organisers write it: a decimal comma.
QString averageText(const std::optional<double>& average) {
  // A missing average gives "-", while 6.5 gives "6,50". QString::number ignores the locale and
  // writes a dot, which makes the plain replacement enough.
  return average ? QString::number(*average, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')) : qtText("-");
}

#ifdef SEMINAR_CHARTS
// From red for nothing to green for the full nine, so that a glance at a
// bar tells how well the problem went.
QColor colourOfPoints(int points) { return QColor::fromHsv(points * 120 / 9, 170, 220); }

// The stacked bars of the problems: one set per number of points, 0..9.
QChartView* buildChart(const QStringList& problems, QList<QBarSet*>& pointSets, QWidget* parent) {
  // The chart takes ownership of the series and axes, the series of its sets, and the view of the
  // chart. The pointers in pointSets are therefore borrowed and valid only while the view lives.
  auto* series = new QStackedBarSeries;
  for (int points = 0; points <= 9; ++points) {
    // Slovak has three forms here: one for 1, one for 2 to 4, and one for 0 and for 5 upwards.
    auto* set = new QBarSet(points == 1                  ? qtText("1 bod")
                            : points >= 2 && points <= 4 ? QStringLiteral("%1 body").arg(points)
                                                         : QStringLiteral("%1 bodov").arg(points));
    // The hue runs from 0 to 120 in whole degrees: 0 points give 0, 5 give 66 and 9 give 120.
    set->setColor(colourOfPoints(points));
    set->setBorderColor(colourOfPoints(points).darker(130));
    // Each set gets a value for every problem now, because refreshChart() reads and replaces
    // values by index and never appends.
    for (int problem = 0; problem < kProblems; ++problem) set->append(0);
    series->append(set);
    pointSets.append(set);
  }
  auto* chart = new QChart;
  chart->addSeries(series);
  chart->setTitle(qtText("Rozdelenie bodov podľa úloh"));
  auto* problemAxis = new QBarCategoryAxis;
  problemAxis->append(problems);
  problemAxis->setTitleText(qtText("Úloha"));
  // An axis has to belong to the chart before the series can be attached to it.
  chart->addAxis(problemAxis, Qt::AlignBottom);
  series->attachAxis(problemAxis);
  auto* countAxis = new QValueAxis;
  countAxis->setLabelFormat(QStringLiteral("%d"));
  countAxis->setTitleText(qtText("Riešitelia"));
  chart->addAxis(countAxis, Qt::AlignLeft);
  series->attachAxis(countAxis);
  chart->legend()->setAlignment(Qt::AlignRight);
  auto* view = new QChartView(chart, parent);
  view->setObjectName(QStringLiteral("statisticsChart"));
  view->setAccessibleName(chart->title());
  view->setRenderHint(QPainter::Antialiasing);
  return view;
}

void refreshChart(QChartView* view, const QList<QBarSet*>& pointSets,
                  const std::array<ProblemStatistics, kProblems>& statistics) {
  int highest = 0;
  for (int problem = 0; problem < kProblems; ++problem) {
    const ProblemStatistics& s = statistics[problem];
    int inBars = 0;
    for (int points = 0; points <= 9; ++points) {
      QBarSet* set = pointSets[points];
      // Replacing only values that differ spares the chart an update for bars that stay as they
      // are.
      if (set->at(problem) != s.distribution[points]) set->replace(problem, s.distribution[points]);
      inBars += s.distribution[points];
    }
    // A bar's height is the sum of its ten sets, so the axis must fit the largest sum, not the
    // largest single count.
    highest = std::max(highest, inBars);
  }
  auto* countAxis = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).value(0));
  // Whole solvers at every tick: at most ten steps of a whole size.
  const int step = std::max(1, (highest + 9) / 10);
  // For a highest bar of 23 the step is 3 and there are 8 steps, so the axis runs from 0 to 24
  // with 9 ticks. With empty bars both stay at 1, giving 0 to 1 instead of a range of no length.
  const int steps = std::max(1, (highest + step - 1) / step);
  countAxis->setRange(0, steps * step);
  countAxis->setTickCount(steps + 1);
}
#endif

}  // namespace

// Qt::Window makes this a window of its own even though it has a parent.
StatisticsWindow::StatisticsWindow(const Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session) {
  setObjectName(QStringLiteral("statisticsWindow"));
  setAccessibleName(qtText("Štatistika série"));
  auto* layout = new QVBoxLayout(this);

  table_ = new QTableWidget(kRows, kProblems, this);
  table_->setObjectName(QStringLiteral("statisticsTable"));
  table_->setAccessibleName(qtText("Úlohy"));
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QStringList problems;
  for (int problem = 1; problem <= kProblems; ++problem) problems << QString::number(problem);
  table_->setHorizontalHeaderLabels(problems);
  QStringList captions;
  for (const char* caption : kRowCaptions) captions << qtText(caption);
  table_->setVerticalHeaderLabels(captions);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  // Every cell gets its item here, since refresh() uses the items without checking for null.
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kProblems; ++column) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignCenter);
      table_->setItem(row, column, item);
    }
  }
  // Three rows always: the table is as high as they are, the chart gets
  // the rest.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The row height follows the font and must be set before the fixed height below is computed from
  // it. With both scroll bars off, a table too low would cut off its last row.
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->setFixedHeight(table_->horizontalHeader()->sizeHint().height() +
                         kRows * table_->verticalHeader()->defaultSectionSize() + 2 * table_->frameWidth());
  layout->addWidget(table_);

#ifdef SEMINAR_CHARTS
  chartView_ = buildChart(problems, pointSets_, this);
  layout->addWidget(chartView_, 1);
#else
  // Without Qt Charts the numbers stay at the top.
  layout->addStretch(1);
#endif

  resize(640, 480);
  // This has to come last: it writes into the table items and chart sets created above.
  refresh();
}

void StatisticsWindow::refresh() {
  const Semester* semester = session_.semester.get();
  const int series = session_.view.series;
  setWindowTitle(semester ? qtText("Štatistika série – %1. séria").arg(series) : qtText("Štatistika série"));
  // With no semester open these stay at their defaults, which the chart still receives, while the
  // table cells are blanked instead of showing figures.
  std::array<ProblemStatistics, kProblems> statistics{};
  if (semester) statistics = problemStatistics(*semester, series);
  for (int problem = 0; problem < kProblems; ++problem) {
    const ProblemStatistics& s = statistics[problem];
    const QString texts[kRows] = {QString::number(s.handedIn), QString::number(s.solvedFully),
                                  averageText(s.average())};
    for (int row = 0; row < kRows; ++row) {
      QTableWidgetItem* item = table_->item(row, problem);
      const QString shown = semester ? texts[row] : QString();
      // Writing only changed texts avoids needless item updates, as refresh() may run when nothing
      // in the series has changed.
      if (item->text() != shown) item->setText(shown);
    }
  }
#ifdef SEMINAR_CHARTS
  refreshChart(chartView_, pointSets_, statistics);
#endif
}
