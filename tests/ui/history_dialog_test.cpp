// "Úpravy → História zmien..." on the main window: the rows name each
// change in order, and choosing one goes back or forward to it, with the
// list, the title's mark and the undo items following.
#include <functional>
#include <memory>

#include <QAction>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTime>

#include "app/edits.h"
#include "app/session.h"
#include "ui/history_dialog.h"
#include "ui/key_focus.h"
#include "ui_support.h"

namespace {

// A row of the table as a person reads it.
struct Row {
  QStringList cells;
  bool setApart = false;  // shown as undone
};

enum class Choice { GoButton, DoubleClick, Keys, Close };

}  // namespace

Q_DECLARE_METATYPE(Choice)

class HistoryDialogTest : public QObject, public WindowTest {
  Q_OBJECT

 private slots:
  // Points of Abel Ema, a save, one grid cell of Šťastný Ján, Bors Ivan
  // deleted, and the deletion undone: the history stands after its second
  // change, the file holds the first.
  void init() {
    QVERIFY(openOn(kSchools, kSemester));
    start_ = QTime::currentTime();
    lists_ = {List().texts()};
    PointsEdit::Points ones;
    ones.fill(1);
    Session& s = session();
    s.perform(std::make_unique<PointsEdit>(s, 0, 1, PointsEdit::pointsOf(s.semester->solvers[0], 1), ones));
    lists_ << List().texts();
    window_->key(Qt::Key_F2);
    QVERIFY(!window_->form->isWindowModified());
    s.perform(std::make_unique<GridCellEdit>(s, 1, 1, 1, -1, 7));
    lists_ << List().texts();
    s.perform(std::make_unique<DeleteSolverEdit>(s, 2));
    lists_ << List().texts();
    QTest::keyClick(window_->form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(List().texts(), lists_[2]);
    end_ = QTime::currentTime();
  }
  void cleanup() { closeAll(); }

  // The first row is the semester as it was opened; then each change with
  // its time, solver, what and old → new, the undone one set apart, and
  // the row of the point the history stands at chosen.
  void rowsShowTheChangesInOrder() {
    QList<Row> rows;
    int chosen = -1;
    QVERIFY(withHistory([&](HistoryDialog& dialog) {
      const QTableWidget* table = dialog.table();
      for (int r = 0; r < table->rowCount(); ++r) {
        Row row;
        for (int c = 0; c < table->columnCount(); ++c)
          row.cells << (table->item(r, c) ? table->item(r, c)->text() : QString());
        row.setApart = table->item(r, 2)->font().italic();
        rows << row;
      }
      chosen = table->currentRow();
    }));
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0].cells, QStringList({QString(), QString(), QString::fromUtf8("(otvorený semester)"), QString()}));
    const QStringList expected[] = {
        {QString::fromUtf8("Abel Ema"), QString::fromUtf8("body – Abel Ema, 1. séria"),
         QString::fromUtf8("5 3 - 9 0 7 - 2 4 → 1 1 1 1 1 1 1 1 1")},
        {QString::fromUtf8("Šťastný Ján"), QString::fromUtf8("body – Šťastný Ján, 1. séria, úloha 1"),
         QString::fromUtf8("- → 7")},
        {QString::fromUtf8("Bors Ivan"), QString::fromUtf8("vymazanie – Bors Ivan"), QString::fromUtf8("Bors Ivan → ")},
    };
    const QRegularExpression clock(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    for (int r = 1; r < 4; ++r) {
      QCOMPARE(rows[r].cells.mid(1), expected[r - 1]);
      const QString time = rows[r].cells[0];
      QVERIFY2(clock.match(time).hasMatch(), qPrintable(time));
      // Made during init (unless init ran over midnight).
      const QTime made = QTime::fromString(time, QStringLiteral("HH:mm:ss"));
      if (start_ <= end_) QVERIFY2(made >= start_.addMSecs(-start_.msec()) && made <= end_, qPrintable(time));
      QCOMPARE(rows[r].setApart, r == 3);
    }
    QCOMPARE(chosen, 2);
  }

  void choosingARowGoesToThatPoint_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<int>("expectedList");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("undoText");
    QTest::addColumn<QString>("redoText");
    QTest::newRow("back to the opened file, Prejsť sem")
        << 0 << Choice::GoButton << 0 << true << QString::fromUtf8("Späť")
        << QString::fromUtf8("Znova: body – Abel Ema, 1. séria");
    QTest::newRow("back to the save, double click")
        << 1 << Choice::DoubleClick << 1 << false << QString::fromUtf8("Späť: body – Abel Ema, 1. séria")
        << QString::fromUtf8("Znova: body – Šťastný Ján, 1. séria, úloha 1");
    QTest::newRow("forward over the undone, Down and Enter")
        << 3 << Choice::Keys << 3 << true << QString::fromUtf8("Späť: vymazanie – Bors Ivan")
        << QString::fromUtf8("Znova");
    QTest::newRow("the point it stands at")
        << 2 << Choice::GoButton << 2 << true << QString::fromUtf8("Späť: body – Šťastný Ján, 1. séria, úloha 1")
        << QString::fromUtf8("Znova: vymazanie – Bors Ivan");
    QTest::newRow("a row chosen, then Zavrieť")
        << 0 << Choice::Close << 2 << true << QString::fromUtf8("Späť: body – Šťastný Ján, 1. séria, úloha 1")
        << QString::fromUtf8("Znova: vymazanie – Bors Ivan");
  }

  void choosingARowGoesToThatPoint() {
    QFETCH(int, row);
    QFETCH(Choice, choice);
    QFETCH(int, expectedList);
    QFETCH(bool, modified);
    QFETCH(QString, undoText);
    QFETCH(QString, redoText);
    QVERIFY(withHistory([&](HistoryDialog& dialog) {
      QTableWidget* table = dialog.table();
      switch (choice) {
        case Choice::GoButton:
        case Choice::Close:
          table->selectRow(row);
          dialog
              .findChild<QPushButton*>(choice == Choice::Close ? QStringLiteral("closeButton")
                                                               : QStringLiteral("goButton"))
              ->click();
          break;
        case Choice::DoubleClick: {
          const QPoint at = table->visualItemRect(table->item(row, 2)).center();
          QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
          QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
          break;
        }
        case Choice::Keys:
          table->setFocus();
          for (int r = table->currentRow(); r < row; ++r) QTest::keyClick(table, Qt::Key_Down);
          QTest::keyClick(table, Qt::Key_Return);
          break;
      }
    }));
    QCOMPARE(List().texts(), lists_[expectedList]);
    QCOMPARE(window_->form->isWindowModified(), modified);
    const auto* undo = window_->form->findChild<QAction*>(QStringLiteral("undo"));
    const auto* redo = window_->form->findChild<QAction*>(QStringLiteral("redo"));
    QCOMPARE(undo->text(), undoText);
    QCOMPARE(redo->text(), redoText);
    QCOMPARE(undo->isEnabled(), expectedList > 0);
    QCOMPARE(redo->isEnabled(), expectedList < 3);
  }

 private:
  // Opens "História zmien..." and runs `use` on the dialog once it is up;
  // the dialog is closed afterwards if `use` left it open. False when no
  // history dialog came up.
  bool withHistory(const std::function<void(HistoryDialog&)>& use) {
    bool shown = false;
    // Goes with the call, should the dialog not come up.
    QTimer opened;
    opened.setSingleShot(true);
    connect(&opened, &QTimer::timeout, this, [&] {
      auto* dialog = qobject_cast<HistoryDialog*>(activeModalDialog());
      if (!dialog) return;
      shown = true;
      use(*dialog);
      if (dialog->isVisible()) dialog->reject();
    });
    opened.start(0);
    if (!window_->triggerAction("showHistory")) return false;
    return shown;
  }

  QList<QStringList> lists_;  // the list after 0, 1, 2 and 3 changes
  QTime start_;
  QTime end_;
};

QTEST_MAIN(HistoryDialogTest)
#include "history_dialog_test.moc"
