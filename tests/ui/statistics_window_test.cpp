// The statistics window: opened from the menu as one window beside the main
// window, its numbers and bars for a small semester, and how it follows the
// series buttons, points entered, and the semester closing.
#include <QBarSet>
#include <QChartView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedBarSeries>
#include <QTableWidget>
#include <QTest>

#include "app/session.h"
#include "ui/points_entry_dialog.h"
#include "ui/qt_text.h"
#include "ui/statistics_window.h"
#include "ui/window_placement.h"
#include "ui_support.h"

namespace {

// Series 1: Ema 5 3 - 9 0 7 - 2 4; Ján only a 12 on problem 4, more than
// any problem gives; Ivan - - - 9 9 9 1 - -. Series 2: Ema's 9 on problem 1.
const char* const kStatisticsSemester =
    "Ema;Abel;0;1;ema;Dlhá 5;;;;;;;5;3;-;9;0;7;-;2;4;28;28;9;-;-;-;-;-;-;-;-;9;37;-;-;-;-;-;-;-;-;-;0;37\r\n"
    "Ján;Šťastný;1;2;jano;;;;;;;;-;-;-;12;-;-;-;-;-;12;12;-;-;-;-;-;-;-;-;-;0;12;-;-;-;-;-;-;-;-;-;0;12\r\n"
    "Ivan;Bors;2;3;ivan;;;;;;;;-;-;-;9;9;9;1;-;-;28;28;-;-;-;-;-;-;-;-;-;0;28;-;-;-;-;-;-;-;-;-;0;28\r\n";

// The table's rows, problems 1 to 9 left to right.
struct Numbers {
  QStringList handedIn, solvedFully, average;
};

}  // namespace

class StatisticsWindowTest : public QObject, public WindowTest {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(openOn(kSchools, kStatisticsSemester));
    QCOMPARE(List().count(), 3);
  }
  void cleanup() { closeAll(); }

  // A value over 9 counts as handed in and in the average, in no bar.
  void theMenuOpensOneWindowWithTheSeriesNumbersAndBars() {
    QVERIFY(window_->triggerAction("openStatistics"));
    QVERIFY(Statistics());
    QVERIFY(Statistics()->isVisible());
    QVERIFY(!Statistics()->isModal());
    QCOMPARE(Statistics()->windowTitle(), qtText("Štatistika série – 1. séria"));
    QCOMPARE(Row(0), Split("1 1 0 3 2 2 1 1 1"));
    QCOMPARE(Row(1), Split("0 0 0 2 1 1 0 0 0"));
    QCOMPARE(Row(2), Split("5,00 3,00 - 10,00 4,50 8,00 1,00 2,00 4,00"));
    QCOMPARE(Table()->verticalHeaderItem(1)->text(), qtText("Za 9 bodov"));
    QCOMPARE(Bars(9), (QList<int>{0, 0, 0, 2, 1, 1, 0, 0, 0}));
    QCOMPARE(Bars(0), (QList<int>{0, 0, 0, 0, 1, 0, 0, 0, 0}));
    QCOMPARE(Bars(5), (QList<int>{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    for (QWidget* control : {static_cast<QWidget*>(Table()), Statistics()->findChild<QWidget*>("statisticsChart")})
      QVERIFY(!control->accessibleName().isEmpty());
    // The main window goes on taking input, and the menu brings the same
    // window forward again.
    List().setCurrentRow(2);
    QCOMPARE(List().currentRow(), 2);
    QVERIFY(window_->triggerAction("openStatistics"));
    QCOMPARE(window_->form->findChildren<StatisticsWindow*>().size(), 1);
  }

  void theNumbersFollowTheSeriesButtons() {
    QVERIFY(window_->triggerAction("openStatistics"));
    Radio("seriesGroup", 1)->click();
    QTRY_COMPARE(Statistics()->windowTitle(), qtText("Štatistika série – 2. séria"));
    QCOMPARE(Row(0), Split("1 0 0 0 0 0 0 0 0"));
    QCOMPARE(Row(2), Split("9,00 - - - - - - - -"));
    QCOMPARE(Bars(9), (QList<int>{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    Radio("seriesGroup", 2)->click();
    QTRY_COMPARE(Row(0), Split("0 0 0 0 0 0 0 0 0"));
    Radio("seriesGroup", 0)->click();
    QTRY_COMPARE(Row(0), Split("1 1 0 3 2 2 1 1 1"));
  }

  // Ivan's 9 on problem 1 and his 1 on problem 7 taken back.
  void pointsEnteredInTheDialogShowAtOnce() {
    QVERIFY(window_->triggerAction("openStatistics"));
    EnterPoints(2, {{1, "9"}, {7, "-"}});
    QTRY_COMPARE(Row(0), Split("2 1 0 3 2 2 0 1 1"));
    QCOMPARE(Row(1), Split("1 0 0 2 1 1 0 0 0"));
    QCOMPARE(Row(2), Split("7,00 3,00 - 10,00 4,50 8,00 - 2,00 4,00"));
    QCOMPARE(Bars(9), (QList<int>{1, 0, 0, 2, 1, 1, 0, 0, 0}));
    QCOMPARE(Bars(1), (QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0}));
  }

  // Closed, the window is not refreshed; opened again it reads the
  // semester as it is now.
  void aClosedWindowShowsThePointsEnteredMeanwhileWhenReopened() {
    QVERIFY(window_->triggerAction("openStatistics"));
    Statistics()->close();
    QVERIFY(!Statistics()->isVisible());
    EnterPoints(1, {{3, "9"}});
    QVERIFY(window_->triggerAction("openStatistics"));
    QCOMPARE(Row(0), Split("1 1 1 3 2 2 1 1 1"));
    QCOMPARE(Row(1), Split("0 0 1 2 1 1 0 0 0"));
  }

  void closingTheSemesterEmptiesTheWindow() {
    QVERIFY(window_->triggerAction("openStatistics"));
    QVERIFY(window_->triggerAction("closeSemester"));
    QTRY_COMPARE(Statistics()->windowTitle(), qtText("Štatistika série"));
    QCOMPARE(Row(0), QStringList(9, QString()));
    QCOMPARE(Bars(9), QList<int>(9, 0));
    QVERIFY(Statistics()->isVisible());
    QVERIFY(!window_->action("openStatistics"));
  }

  // Beside the main window where the screen has room, else never over the
  // menu bar: a screen 1920 wide, the main window 655 wide at x 100.
  void theWindowGoesBesideTheMainWindow() {
    const QRect screen(0, 0, 1920, 1040);
    const QSize size(640, 480);
    struct Case {
      const char* name;
      QRect main;
      QPoint expected;
    };
    const Case cases[] = {
        {"room on the right", QRect(100, 50, 655, 519), QPoint(755, 50)},
        {"room only on the left", QRect(1200, 50, 655, 519), QPoint(560, 50)},
        {"no room: below the menu bar at the right edge", QRect(0, 50, 1400, 519), QPoint(1280, 90)},
        {"low main window: kept on the screen", QRect(100, 800, 655, 519), QPoint(755, 560)},
    };
    for (const Case& c : cases) QVERIFY2(placeBeside(c.main, size, screen, c.main.top() + 40) == c.expected, c.name);
    // The offscreen screen has no room beside: the menu bar stays in sight.
    QVERIFY(window_->triggerAction("openStatistics"));
    QMenuBar* menu = window_->form->menuBar();
    QVERIFY(Statistics()->frameGeometry().top() >= menu->mapToGlobal(QPoint(0, menu->height())).y());
  }

 private:
  StatisticsWindow* Statistics() const { return window_->form->findChild<StatisticsWindow*>(); }
  QTableWidget* Table() const { return Statistics()->findChild<QTableWidget*>("statisticsTable"); }
  QStringList Row(int row) const {
    QStringList texts;
    for (int column = 0; column < Table()->columnCount(); ++column) texts << Table()->item(row, column)->text();
    return texts;
  }
  static QStringList Split(const char* texts) { return qtText(texts).split(' '); }
  // How many solvers have that many points, problem by problem.
  QList<int> Bars(int points) const {
    auto* view = Statistics()->findChild<QChartView*>("statisticsChart");
    auto* series = qobject_cast<QStackedBarSeries*>(view->chart()->series().value(0));
    QList<int> counts;
    if (!series) return counts;
    QBarSet* set = series->barSets().value(points);
    for (int problem = 0; problem < set->count(); ++problem) counts << static_cast<int>(set->at(problem));
    return counts;
  }
  // Through the menu item and the points entry dialog, as a person would.
  void EnterPoints(int line, const QList<std::pair<int, const char*>>& boxes) const {
    List().setCurrentRow(line);
    QVERIFY(window_->triggerAction("openPointsEntry"));
    auto* dialog = window_->form->findChild<PointsEntryDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    for (const auto& [problem, text] : boxes) {
      auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("problem%1Edit").arg(problem));
      box->setFocus();
      box->selectAll();
      QTest::keyClicks(box, qtText(text));
    }
    QTest::mouseClick(dialog->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
  }
};

QTEST_MAIN(StatisticsWindowTest)
#include "statistics_window_test.moc"
