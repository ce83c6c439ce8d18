// The problem points grid, opened from the main window's "Úloha:" group:
// its rows headed by the names, the store-on-keystroke rule with real key
// events, what a cell shows once its editing ends, the list after closing,
// the search for a row, and the held width.
#include "ui/problem_points_dialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/session.h"
#include "ui/qt_text.h"
#include "ui/search_box.h"
#include "ui_support.h"

namespace {}  // namespace

// The sample seminar: Abel 28, Šťastný 9, Bors 28 after series 1.
class ProblemPointsDialogTest : public QObject, public WindowTest {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(openOn(kSchools, kSemester)); }
  void cleanup() { closeAll(); }

  void rowsFollowTheDatabaseOrderWhateverTheList() {
    Radio("orderGroup", 1)->click();           // the list: Abel, Bors, Šťastný
    Radio("identificationGroup", 1)->click();  // nicknames
    InGrid(4, [this] {
      QCOMPARE(Grid()->windowTitle(), qtText("Body za 4. úlohu 1. série: "));
      QCOMPARE(Table()->rowCount(), 3);
      QCOMPARE(Names(), (QStringList{"ema", "jano", "ivan"}));
      QCOMPARE(Column(0), (QStringList{"GAB", "ZSK", ".ZS"}));
      QCOMPARE(Column(1), (QStringList{"9", "9", "9"}));
      QVERIFY(Grid()->isModal());
      QCOMPARE(Table()->columnWidth(0), 50);
      QCOMPARE(Table()->rowHeight(0), 20);
    });
    Radio("identificationGroup", 0)->click();
    InGrid(1, [this] {
      QCOMPARE(Names(), (QStringList{qtText("Abel Ema"), qtText("Šťastný Ján"), qtText("Bors Ivan")}));
      // Every name fits its header, and the points fit beside it.
      const QHeaderView* names = Table()->verticalHeader();
      for (const QString& name : Names()) QVERIFY(names->fontMetrics().horizontalAdvance(name) < names->width());
      QVERIFY(Table()->columnViewportPosition(1) + Table()->columnWidth(1) <= Table()->viewport()->width());
      QVERIFY(Table()->columnWidth(1) >= 40);
    });
  }

  // The names stand in the rows' header, which stays where it is when the
  // grid scrolls sideways to the points.
  void theNameStaysInSightWhileTheGridScrollsSideways() {
    InGrid(3, [this] {
      Table()->setColumnWidth(0, 1000);
      QTRY_VERIFY(Table()->horizontalScrollBar()->maximum() > 0);  // the new width reached the scroll bar
      Table()->setCurrentCell(0, 0);
      QTest::keyClick(Table(), Qt::Key_Right);
      QCOMPARE(Table()->currentColumn(), 1);
      QVERIFY(Table()->horizontalScrollBar()->value() > 0);
      QVERIFY(Table()->visualItemRect(Table()->item(0, 0)).left() < 0);  // the codes went left
      const QHeaderView* names = Table()->verticalHeader();
      QVERIFY(names->isVisible());
      QVERIFY(names->geometry().right() < Table()->viewport()->geometry().left());
      QCOMPARE(names->sectionViewportPosition(0), 0);
      QCOMPARE(Names()[0], qtText("Abel Ema"));
    });
  }

  // Each keystroke stores what the cell then says, if it says "-" or one
  // digit, and the series follows at once; "12" is not stored, and the
  // cell shows the stored 1 once its editing ends.
  void eachKeystrokeStoresAndTheCellEndsShowingTheStoredValue() {
    const Solver& jan = session().semester->solvers[1];
    InGrid(5, [&] {
      StartTyping(1, Qt::Key_1);
      QCOMPARE(jan.cell(1, 5), 1);
      QCOMPARE(jan.seriesScore(1), 10);
      QTest::keyClick(Editor(), Qt::Key_2);
      QCOMPARE(Editor()->text(), QStringLiteral("12"));
      QCOMPARE(jan.cell(1, 5), 1);
      EndEditing(Qt::Key_Return);
      QCOMPARE(Cell(1), QStringLiteral("1"));

      StartTyping(1, Qt::Key_Minus);
      QCOMPARE(jan.cell(1, 5), -1);
      QCOMPARE(jan.seriesScore(1), 9);
      QTest::keyClick(Editor(), Qt::Key_Backspace);  // empty: nothing stored
      QTest::keyClick(Editor(), Qt::Key_A);
      QCOMPARE(jan.cell(1, 5), -1);
      QTest::keyClick(Editor(), Qt::Key_Backspace);
      QTest::keyClick(Editor(), Qt::Key_7);
      QCOMPARE(jan.cell(1, 5), 7);
      // Escape gives the editing up: what it stored goes back to the 1 the
      // cell held when it began, and the series with it.
      EndEditing(Qt::Key_Escape);
      QCOMPARE(Cell(1), QStringLiteral("1"));
      QCOMPARE(jan.cell(1, 5), 1);
      QCOMPARE(jan.seriesScore(1), 10);
      // Escape right after the first key leaves nothing either.
      StartTyping(1, Qt::Key_5);
      QCOMPARE(jan.cell(1, 5), 5);
      EndEditing(Qt::Key_Escape);
      QCOMPARE(jan.cell(1, 5), 1);
    });
    QCOMPARE(jan.cell(1, 5), 1);
    InGrid(5, [this] { QCOMPARE(Cell(1), QStringLiteral("1")); });
  }

  // The grid opens on the first row's points: a digit typed at once is
  // stored there, and Enter then goes on to the next row.
  void itOpensWithTheFirstRowsPointsTakingTheKeys() {
    InGrid(2, [this] {
      QCOMPARE(Table()->currentRow(), 0);
      QCOMPARE(Table()->currentColumn(), 1);
      QCOMPARE(Grid()->focusWidget(), Table());
      QTest::keyClick(Grid()->focusWidget(), Qt::Key_8);
      QVERIFY(Editor());
      EndEditing(Qt::Key_Return);
      QCOMPARE(Table()->currentRow(), 1);
    });
    QCOMPARE(session().semester->solvers[0].cell(1, 2), 8);
  }

  // Enter stores and moves on to the next row's points, where typing goes
  // on; the last row stays.
  void enterStoresAndMovesToTheNextRow() {
    InGrid(6, [this] {
      StartTyping(0, Qt::Key_4);
      EndEditing(Qt::Key_Return);
      QCOMPARE(Table()->currentRow(), 1);
      QCOMPARE(Table()->currentColumn(), 1);
      QTest::keyClick(Table(), Qt::Key_5);
      QVERIFY(Editor());
      EndEditing(Qt::Key_Enter);
      QCOMPARE(Table()->currentRow(), 2);
      QTest::keyClick(Table(), Qt::Key_6);
      EndEditing(Qt::Key_Return);
      QCOMPARE(Table()->currentRow(), 2);
      // Escape takes back and stays.
      StartTyping(0, Qt::Key_1);
      EndEditing(Qt::Key_Escape);
      QCOMPARE(Table()->currentRow(), 0);
    });
    const auto& solvers = session().semester->solvers;
    QCOMPARE(solvers[0].cell(1, 6), 4);  // the 1 typed before Escape: given up
    QCOMPARE(solvers[1].cell(1, 6), 5);
    QCOMPARE(solvers[2].cell(1, 6), 6);
  }

  void theSchoolColumnAndTheNamesTakeNoInput() {
    InGrid(2, [this] {
      Table()->setCurrentCell(0, 0);
      QTest::keyClick(Table(), Qt::Key_5);
      QVERIFY(!Editor());
      QCOMPARE(Column(0)[0], qtText("GAB"));
      QCOMPARE(Names()[0], qtText("Abel Ema"));
      QCOMPARE(session().semester->solvers[0].cell(1, 2), 3);
    });
  }

  // Stored values show in the list when the grid closes, by "ok" or by the
  // title bar, re-sorted in the order by points.
  void closingRebuildsTheList() {
    Radio("orderGroup", 1)->click();  // Abel and Bors share place 1
    InGrid(8, [this] {
      StartTyping(2, Qt::Key_9);
      EndEditing(Qt::Key_Return);
      QVERIFY(Line(1).startsWith(QStringLiteral("  1. Bors Ivan")));  // not yet
    });
    QVERIFY(Line(0).startsWith(QStringLiteral("  1. Bors Ivan")));
    QVERIFY(Line(0).endsWith(QStringLiteral("37  37")));
    QVERIFY(Line(1).startsWith(QStringLiteral("  2. Abel Ema")));
    InGrid(8, [this] {
      StartTyping(2, Qt::Key_Minus);
      Grid()->close();
    });
    QVERIFY(Line(1).startsWith(QStringLiteral("  1. Bors Ivan")));
    QVERIFY(Line(1).endsWith(QStringLiteral("28  28")));
  }

  // A letter typed on a row finds rows as the main window's search box
  // does, in database order whatever the list's; Enter goes to the found
  // row's points, and Escape gives the search up without closing the grid.
  void aRowIsFoundByTyping() {
    Radio("orderGroup", 1)->click();  // the list: Abel, Bors, Šťastný
    const Solver& jan = session().semester->solvers[1];
    InGrid(4, [&] {
      Grid()->activateWindow();
      QTRY_VERIFY(Grid()->isActiveWindow());
      Table()->setCurrentCell(0, 1);
      Table()->setFocus();
      QTest::keyClick(Table(), Qt::Key_S);
      QVERIFY(!Editor());
      QCOMPARE(QApplication::focusWidget(), Search());
      QCOMPARE(Table()->currentRow(), 1);  // Šťastný Ján
      QTest::keyClicks(Search(), QStringLiteral("tast"));
      QCOMPARE(Table()->currentRow(), 1);
      QTest::keyClick(Search(), Qt::Key_Return);
      QCOMPARE(QApplication::focusWidget(), Table());
      QCOMPARE(Table()->currentColumn(), 1);
      QTest::keyClick(Table(), Qt::Key_7);
      EndEditing(Qt::Key_Return);
      QCOMPARE(jan.cell(1, 4), 7);

      // Ctrl+F, and round the matches: Abel (at GAB), Šťastný, Ivan.
      QTest::keyClick(Table(), Qt::Key_F, Qt::ControlModifier);
      QCOMPARE(QApplication::focusWidget(), Search());
      QCOMPARE(Search()->selectedText(), QStringLiteral("stast"));
      QTest::keyClicks(Search(), QStringLiteral("a"));
      QCOMPARE(Table()->currentRow(), 0);
      const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int row;
      } steps[] = {{Qt::Key_Down, {}, 1},
                   {Qt::Key_Down, {}, 2},
                   {Qt::Key_Down, {}, 0},
                   {Qt::Key_Up, {}, 2},
                   {Qt::Key_G, Qt::ControlModifier, 0},
                   {Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier, 2}};
      for (const auto& step : steps) {
        QTest::keyClick(Search(), static_cast<Qt::Key>(step.key), step.modifiers);
        QCOMPARE(Table()->currentRow(), step.row);
      }

      // Nobody matching: the colour says so, Enter stays in the grid.
      QTest::keyClicks(Search(), QStringLiteral("xyz"));
      QVERIFY(Search()->showsNoMatch());
      QCOMPARE(Table()->currentRow(), 2);
      QTest::keyClick(Search(), Qt::Key_Return);
      QVERIFY(Grid()->isVisible());
      QTest::keyClick(Search(), Qt::Key_F, Qt::ControlModifier);
      QTest::keyClick(Search(), Qt::Key_Escape);
      QVERIFY(Grid()->isVisible());
      QCOMPARE(Search()->text(), QString());
      QVERIFY(!Search()->showsNoMatch());
      QCOMPARE(QApplication::focusWidget(), Table());
      QTest::keyClicks(Search(), QStringLiteral("bor"));
    });
    // The next showing starts with an empty box.
    InGrid(4, [this] { QCOMPARE(Search()->text(), QString()); });
  }

  void theWidthIsHeldAndTheButtonAndGridFollowTheHeight() {
    InGrid(1, [this] {
      QCOMPARE(Grid()->size(), QSize(340, 550));
      QCOMPARE(Table()->geometry(), QRect(16, 16, 300, 465));
      QCOMPARE(Ok()->geometry(), QRect(240, 490, 75, 25));
      Grid()->resize(500, 400);
      QTRY_COMPARE(Grid()->height(), 400);
      QCOMPARE(Grid()->width(), 340);
      QCOMPARE(Ok()->y(), 340);
      QCOMPARE(Table()->height(), 315);
      // The search box stays level with the button, left of it.
      QVERIFY(std::abs(Search()->geometry().center().y() - Ok()->geometry().center().y()) <= 1);
      QVERIFY(Search()->geometry().right() < Ok()->x());
    });
  }

  // With every solver deleted the grid has no rows: nothing to type into,
  // and closing it shows the empty list.
  void aSemesterWithoutSolversGivesAnEmptyGrid() {
    window_->dialogs.nextYesNoAnswers = {true, true, true};
    for (int line = 2; line >= 0; --line) {
      const QPoint center = List().rect(line).center();
      QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, center);
      window_->key(Qt::Key_Delete);
    }
    QCOMPARE(List().count(), 0);
    InGrid(3, [this] {
      QCOMPARE(Table()->rowCount(), 0);
      QTest::keyClick(Table(), Qt::Key_5);
      QVERIFY(!Editor());
      QCOMPARE(Grid()->windowTitle(), qtText("Body za 3. úlohu 1. série: "));
    });
    QCOMPARE(List().count(), 0);
  }

 private:
  ProblemPointsDialog* Grid() const { return window_->form->findChild<ProblemPointsDialog*>(); }
  QTableWidget* Table() const { return Grid()->findChild<QTableWidget*>(QStringLiteral("pointsGrid")); }
  SearchBox* Search() const { return Grid()->findChild<SearchBox*>(); }
  QPushButton* Ok() const { return Grid()->findChild<QPushButton*>(QStringLiteral("okButton")); }
  // The open editor; a closed one is hidden until it is deleted.
  QLineEdit* Editor() const {
    for (QLineEdit* editor : Table()->viewport()->findChildren<QLineEdit*>())
      if (!editor->isHidden()) return editor;
    return nullptr;
  }
  // Enter or Escape in the editor; the editor closes on the next turn of
  // the event loop.
  void EndEditing(Qt::Key key) const {
    QTest::keyClick(Editor(), key);
    QTRY_VERIFY(!Editor());
  }
  QString Cell(int row) const { return Table()->item(row, 1)->text(); }
  QStringList Names() const {
    QStringList texts;
    for (int row = 0; row < Table()->rowCount(); ++row) texts << Table()->verticalHeaderItem(row)->text();
    return texts;
  }
  QStringList Column(int column) const {
    QStringList texts;
    for (int row = 0; row < Table()->rowCount(); ++row) texts << Table()->item(row, column)->text();
    return texts;
  }
  // Puts the cursor on a row's points and types the first key: the editor
  // opens with it.
  void StartTyping(int row, Qt::Key key) const {
    Table()->setCurrentCell(row, 1);
    QTest::keyClick(Table(), key);
    QVERIFY(Editor());
  }
  // Clicks a problem in the main window and runs the body while the modal
  // grid is open; then "ok" closes it, unless the body closed it already.
  void InGrid(int problem, const std::function<void()>& body) {
    bool ran = false;
    QTimer::singleShot(0, this, [&] {
      ran = Grid()->isVisible();
      if (ran) body();
      if (Grid()->isVisible()) QTest::mouseClick(Ok(), Qt::LeftButton);
    });
    Radio("problemGroup", problem - 1)->click();
    QVERIFY(ran);
    QVERIFY(!Grid()->isVisible());
  }
};

QTEST_MAIN(ProblemPointsDialogTest)
#include "problem_points_dialog_test.moc"
