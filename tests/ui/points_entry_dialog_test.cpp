// The points entry dialog beside the main window: what it shows, what "ok"
// stores and how the list follows, reloading on activation, and the dialog
// without a solver; with real key and mouse events.
#include <filesystem>

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/session.h"
#include "ui/points_entry_dialog.h"
#include "ui/qt_text.h"
#include "ui_support.h"

namespace {

// Ema 28 (year 1), Ján 12 from a 12 on problem 4 (year 2), Ivan 28
// (year 3, nothing on problems 1 to 3).
const char* const kPointsSemester =
    "Ema;Abel;0;1;ema;Dlhá 5;;;;;;;5;3;-;9;0;7;-;2;4;28;28;-;-;-;-;-;-;-;-;-;0;28;-;-;-;-;-;-;-;-;-;0;28\r\n"
    "Ján;Šťastný;1;2;jano;;;;;;;;-;-;-;12;-;-;-;-;-;12;12;-;-;-;-;-;-;-;-;-;0;12;-;-;-;-;-;-;-;-;-;0;12\r\n"
    "Ivan;Bors;2;3;ivan;;;;;;;;-;-;-;9;9;9;1;-;-;28;28;-;-;-;-;-;-;-;-;-;0;28;-;-;-;-;-;-;-;-;-;0;28\r\n";

}  // namespace

class PointsEntryDialogTest : public QObject, public WindowTest {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(openOn(kSchools, kPointsSemester));
    QCOMPARE(List().count(), 3);
  }
  void cleanup() { closeAll(); }

  void enterShowsTheSolversPointsBesideTheWindow() {
    OpenFor(0);
    QCOMPARE(Dialog()->windowTitle(), qtText("Ema Abel, 1. ročník, Gymnázium, Dlhá 1, Ábelová"));
    QCOMPARE(Boxes(), (QStringList{"5", "3", "-", "9", "0", "7", "-", "2", "4"}));
    QCOMPARE(Label("seriesLabel")->text(), qtText("1. séria:"));
    QVERIFY(!Dialog()->isModal());
    QCOMPARE(Dialog()->size(), QSize(641, 40));
    QCOMPARE(Box(1)->geometry(), QRect(184, 8, 30, 24));
    QCOMPARE(Box(9)->geometry(), QRect(536, 8, 30, 24));
    QCOMPARE(Ok()->geometry(), QRect(592, 8, 33, 25));
    for (QWidget* control : Dialog()->findChildren<QWidget*>()) QVERIFY(!control->accessibleName().isEmpty());
    // The main window goes on taking input while the dialog is open.
    Click(2);
    QCOMPARE(List().currentRow(), 2);
    QVERIFY(Dialog()->isVisible());
  }

  // Keys typed while a long command runs (all six TeX rankings) reach, in
  // order, the dialog that one of them opens, with box 1 selected before
  // the first digit, though they all come addressed to the main window.
  void pointsTypedAheadLandInTheirBoxesAndTheDialogCloses() {
    QCOMPARE(List().currentRow(), 0);
    QList<QKeyCombination> keys{Qt::ALT | Qt::Key_T, Qt::Key_Down, Qt::Key_Return, Qt::Key_Return};
    for (int i = 1; i <= 9; ++i) keys << Qt::Key(Qt::Key_0 + i) << (i < 9 ? Qt::Key_Tab : Qt::Key_Return);
    keys << Qt::Key_F2;
    typeAhead(window_->form->windowHandle(), keys);
    QTRY_VERIFY(std::filesystem::exists("data/zoln.csv.bak"));
    QVERIFY(std::filesystem::exists("out/nick3.tex"));
    QVERIFY(!Dialog()->isVisible());
    const QStringList lines =
        QString::fromStdString(SeminarFolder::read("data/zoln.csv")).split(QStringLiteral("\r\n"));
    const QStringList written = QString::fromUtf8(kPointsSemester).split(QStringLiteral("\r\n"));
    QCOMPARE(lines[0].split(';').mid(12, 9).join(';'), QStringLiteral("1;2;3;4;5;6;7;8;9"));
    QCOMPARE(lines.mid(1), written.mid(1));
  }

  // In the order by name only the solver's own line changes; Enter in a
  // box confirms just like "ok".
  void okStoresTheTypedPointsAndRewritesTheSolversLine() {
    for (bool byEnter : {false, true}) {
      const QString otherLines = Line(0) + Line(1);
      OpenFor(2);
      Type(8, byEnter ? "6" : "5");
      Type(9, "x");
      if (byEnter)
        QTest::keyClick(Box(9), Qt::Key_Return);
      else
        QTest::mouseClick(Ok(), Qt::LeftButton);
      QVERIFY(!Dialog()->isVisible());
      const Solver& ivan = session().semester->solvers[2];
      QCOMPARE(ivan.cell(1, 8), byEnter ? 6 : 5);
      QCOMPARE(ivan.cell(1, 9), -1);
      QCOMPARE(ivan.seriesScore(1), byEnter ? 34 : 33);
      QCOMPARE(Line(2), toQt(session().listLineOf(ivan)));
      QCOMPARE(Line(0) + Line(1), otherLines);
    }
  }

  // Typing replaces a box's whole text wherever the focus came from:
  // opening and reactivating start at box 1, Tab and a click select too.
  void typingReplacesTheWholeTextOfTheBoxWithTheFocus() {
    OpenFor(0);
    QCOMPARE(QApplication::focusWidget(), Box(1));
    TypeHere("7");  // over "5"
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Box(2));
    TypeHere("1");  // over "3"
    QTest::mouseClick(Box(3), Qt::LeftButton);
    QTRY_COMPARE(Box(3)->selectedText(), QStringLiteral("-"));
    TypeHere("6");
    QCOMPARE(Boxes().mid(0, 3), (QStringList{"7", "1", "6"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    const Solver& ema = session().semester->solvers[0];
    QCOMPARE(ema.cell(1, 1), 7);
    QCOMPARE(ema.cell(1, 2), 1);
    QCOMPARE(ema.cell(1, 3), 6);

    // Reopened after the focus was last in box 3: box 1 again.
    Activate(window_->form.get());
    OpenFor(1);
    QCOMPARE(QApplication::focusWidget(), Box(1));
    TypeHere("4");  // over "-"
    QCOMPARE(Box(1)->text(), QStringLiteral("4"));
    // Reactivated with points typed: they stay, and so does the focus.
    QTest::mouseClick(Box(5), Qt::LeftButton);
    Activate(window_->form.get());
    Activate(Dialog());
    QCOMPARE(Box(1)->text(), QStringLiteral("4"));
    QTRY_COMPARE(QApplication::focusWidget(), Box(5));
    // Reactivated with nothing typed, the focus in box 5: box 1, selected.
    QTest::keyClick(Box(5), Qt::Key_Escape);
    Activate(window_->form.get());
    OpenFor(1);
    QTest::mouseClick(Box(5), Qt::LeftButton);
    Activate(window_->form.get());
    Activate(Dialog());
    QTRY_COMPARE(QApplication::focusWidget(), Box(1));
    TypeHere("2");
    QCOMPARE(Box(1)->text(), QStringLiteral("2"));
  }

  void inTheOrderByPointsAChangedScoreReordersTheList() {
    Radio("orderGroup", 1)->click();  // Ema, Ivan share place 1; Ján 3
    QVERIFY(Line(2).contains(qtText("Šťastný")));
    OpenFor(2);
    Type(2, "9");
    Type(3, "9");  // Ján: 12 + 9 + 9
    QTest::mouseClick(Ok(), Qt::LeftButton);
    QVERIFY(Line(0).startsWith(qtText("  1. Šťastný")));
    QVERIFY(Line(1).startsWith(QStringLiteral("  2. Abel")));
    QVERIFY(Line(2).startsWith(QStringLiteral("  2. Bors")));
  }

  void inTheOrderByPointsAnUnchangedScoreRewritesOnlyTheLine() {
    Radio("orderGroup", 1)->click();
    OpenFor(1);    // Ivan
    Type(1, "7");  // not counted in year 3
    const QString before = Line(0) + Line(2);
    QTest::mouseClick(Ok(), Qt::LeftButton);
    QCOMPARE(session().semester->solvers[2].cell(1, 1), 7);
    QVERIFY(Line(1).startsWith(QStringLiteral("  1. Bors Ivan")));
    QVERIFY(Line(1).contains(QStringLiteral(" 7 - - 9 9 9 1 - -  28  28")));
    QCOMPARE(Line(0) + Line(2), before);
  }

  void closingByTheTitleBarOrEscapeStoresNothing() {
    OpenFor(0);
    Type(3, "9");
    Dialog()->close();
    QVERIFY(!Dialog()->isVisible());
    OpenFor(0);
    Type(3, "9");
    QTest::keyClick(Box(3), Qt::Key_Escape);
    QVERIFY(!Dialog()->isVisible());
    QCOMPARE(session().semester->solvers[0].cell(1, 3), -1);
    QCOMPARE(session().semester->solvers[0].seriesScore(1), 28);
  }

  // Activated again, the dialog shows the series and the solver of that
  // moment. A look at the list and back keeps what was typed; typed for a
  // solver or series no longer shown, it is offered to be stored for the
  // one it was typed for, never stored for another nor dropped unasked.
  void activationKeepsTypedPointsOrAsksWhomTheyAreFor() {
    const Solver& ema = session().semester->solvers[0];
    QStringList& questions = window_->dialogs.questions;
    OpenFor(0);
    Type(1, "9");
    Type(2, "8");
    Activate(window_->form.get());
    Activate(Dialog());
    QCOMPARE(Boxes().mid(0, 3), (QStringList{"9", "8", "-"}));
    QVERIFY(questions.isEmpty());

    // Another series meanwhile: "Nie" leaves the points as they were.
    Activate(window_->form.get());
    Radio("seriesGroup", 1)->click();
    window_->dialogs.nextYesNoAnswers = {false};
    Activate(Dialog());
    QCOMPARE(questions, QStringList{qtText("Uložiť body napísané pre Abel Ema, 1. séria?")});
    QCOMPARE(Label("seriesLabel")->text(), qtText("2. séria:"));
    QCOMPARE(Box(1)->text(), QStringLiteral("-"));
    QCOMPARE(ema.cell(1, 1), 5);
    QCOMPARE(ema.cell(1, 2), 3);

    // Enter on another line: "Áno" stores them for Ema in series 2, and the
    // dialog shows the new solver.
    Type(1, "8");
    Activate(window_->form.get());
    window_->dialogs.nextYesNoAnswers = {true};
    OpenFor(1);
    QCOMPARE(questions.size(), 2);
    QCOMPARE(questions.last(), qtText("Uložiť body napísané pre Abel Ema, 2. séria?"));
    QCOMPARE(ema.cell(2, 1), 8);
    QCOMPARE(ema.seriesScore(2), 8);
    QVERIFY(Dialog()->windowTitle().startsWith(qtText("Ján Šťastný, 2. ročník")));

    // Nothing typed: the series of the moment, without a question.
    Activate(window_->form.get());
    Radio("seriesGroup", 0)->click();
    Activate(Dialog());
    QCOMPARE(Box(4)->text(), QStringLiteral("12"));
    QCOMPARE(questions.size(), 2);
  }

  // A value the file holds beyond one digit survives "ok" for another
  // box; typed over, it follows the rule.
  void untouchedBoxesKeepPointsBeyondOneDigit() {
    OpenFor(1);
    QCOMPARE(Box(4)->text(), QStringLiteral("12"));
    Type(5, "5");
    QTest::mouseClick(Ok(), Qt::LeftButton);
    const Solver& jan = session().semester->solvers[1];
    QCOMPARE(jan.cell(1, 4), 12);
    QCOMPARE(jan.seriesScore(1), 17);
    QVERIFY(Line(1).contains(QStringLiteral("- - - 12 5 - - - -  17  17")));
    OpenFor(1);
    Type(4, "13");  // the 3 cannot follow
    QTest::mouseClick(Ok(), Qt::LeftButton);
    QCOMPARE(jan.cell(1, 4), 1);
    QCOMPARE(jan.seriesScore(1), 6);
  }

  // What cannot be stored cannot be typed: a slip leaves the box at the
  // last text that can be stored, and "ok" stores that; the old value
  // never turns into "-" by itself. Ema's box 4 holds 9 before each case.
  void slipsCannotBeTypedSoTheyNeverEraseThePoints() {
    const struct {
      const char* typed;
      bool pasted;
      const char* shown;
      int32_t stored;
    } cases[] = {
        {"55", false, "5", 5}, {"10", false, "1", 1},     {" 7", false, "7", 7},
        {"a", false, "9", 9},  {"12", true, "9", 9},      {"-", false, "-", -1},
        {"4", true, "4", 4},   {"\u00bd", false, "9", 9}, {"-1", false, "-", -1},
    };
    Solver& ema = session().semester->solvers[0];
    for (const auto& c : cases) {
      ema.cell(1, 4) = 9;
      Activate(window_->form.get());
      OpenFor(0);
      QCOMPARE(Box(4)->text(), QStringLiteral("9"));
      if (c.pasted) {
        QApplication::clipboard()->setText(QString::fromUtf8(c.typed));
        Box(4)->setFocus();
        Box(4)->selectAll();
        QTest::keyClick(Box(4), Qt::Key_V, Qt::ControlModifier);
      } else {
        Type(4, c.typed);
      }
      QCOMPARE(Box(4)->text(), QString::fromUtf8(c.shown));
      QTest::mouseClick(Ok(), Qt::LeftButton);
      QVERIFY2(ema.cell(1, 4) == c.stored, c.typed);
    }
    // Emptied, a box still means nothing handed in.
    Activate(window_->form.get());
    OpenFor(0);
    Type(4, "");
    QTest::keyClick(Box(4), Qt::Key_Backspace);
    QCOMPARE(Box(4)->text(), QString());
    QTest::mouseClick(Ok(), Qt::LeftButton);
    QCOMPARE(ema.cell(1, 4), -1);
  }

  // The dialog stays open while solvers are deleted in the list: once the
  // current index names no solver it shows nothing, takes nothing, and
  // "ok" only closes it.
  void withoutASolverTheDialogIsEmptyAndStoresNothing() {
    OpenFor(2);
    window_->dialogs.nextYesNoAnswers = {true, true, true};
    for (int line = 2; line >= 0; --line) {
      Activate(window_->form.get());
      Click(line);
      window_->key(Qt::Key_Delete);
      QCOMPARE(List().count(), line);
      Activate(Dialog());
      if (line > 0) {  // the solver after the deleted one: none, as the last went
        QCOMPARE(Dialog()->windowTitle(), QString());
        QCOMPARE(Boxes(), QStringList(9, QString()));
        QVERIFY(!Box(1)->isEnabled());
      }
    }
    QCOMPARE(session().semester->solvers.size(), 0u);
    QCOMPARE(Boxes(), QStringList(9, QString()));
    QCOMPARE(Label("seriesLabel")->text(), qtText("1. séria:"));
    QTest::mouseClick(Ok(), Qt::LeftButton);
    QVERIFY(!Dialog()->isVisible());
    QCOMPARE(List().count(), 0);
  }

 private:
  PointsEntryDialog* Dialog() const { return window_->form->findChild<PointsEntryDialog*>(); }
  QLineEdit* Box(int problem) const {
    return Dialog()->findChild<QLineEdit*>(QStringLiteral("problem%1Edit").arg(problem));
  }
  QPushButton* Ok() const { return Dialog()->findChild<QPushButton*>(QStringLiteral("okButton")); }
  QLabel* Label(const char* name) const { return Dialog()->findChild<QLabel*>(QString::fromLatin1(name)); }
  QStringList Boxes() const {
    QStringList texts;
    for (int problem = 1; problem <= 9; ++problem) texts << Box(problem)->text();
    return texts;
  }
  void Click(int line) const {
    const QPoint center = List().rect(line).center();
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, center);
  }
  // Selects a line and presses Enter in the list: the dialog comes up
  // active with that line's solver.
  void OpenFor(int line) const {
    Click(line);
    QTest::keyClick(List().view(), Qt::Key_Return);
    QVERIFY(Dialog()->isVisible());
    QVERIFY(WaitUntilActive(Dialog()));
  }
  // A dialog counts as active for qWaitForWindowActive as soon as its main
  // window is; the application's active window tells them apart.
  static bool WaitUntilActive(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
  }
  static void Activate(QWidget* window) {
    window->activateWindow();
    QVERIFY(WaitUntilActive(window));
  }
  // Types where the focus is, as a user would.
  static void TypeHere(const char* text) {
    QVERIFY(QApplication::focusWidget());
    QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(text));
  }
  // Replaces a box's text by typing.
  void Type(int problem, const char* text) const {
    QLineEdit* box = Box(problem);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::fromUtf8(text));
  }
};

QTEST_MAIN(PointsEntryDialogTest)
#include "points_entry_dialog_test.moc"
