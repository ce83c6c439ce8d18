// The main window's search box: finding a solver by typing, with real key
// events; stepping through the matches; Enter for the points and the focus
// back in the box; a name nobody has; Escape.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

#include "app/session.h"
#include "files/datafiles.h"
#include "records/cp1250.h"
#include "ui/points_entry_dialog.h"
#include "ui/qt_text.h"
#include "ui/search_box.h"
#include "ui_support.h"

namespace {

// A record of the semester file: the names, the school, the nickname and
// the points of problem 1 in series 1, which are also the totals.
std::string Record(const char* first, const char* surname, int school, const char* nick, int points) {
  const std::string p = std::to_string(points);
  std::string line = std::string(first) + ";" + surname + ";" + std::to_string(school) + ";1;" + nick + ";;;;;;;;";
  line += p + ";-;-;-;-;-;-;-;-;" + p + ";" + p;
  for (int series = 2; series <= 3; ++series) line += ";-;-;-;-;-;-;-;-;-;0;" + p;
  return line + "\r\n";
}

// Database order; by points Ďurko, Bôbik, Juraj, Hrušková, Ján, Kováčová.
const std::string kPeople = Record("Ján", "Šťastný", 0, "jano", 3) + Record("Juraj", "Šťastný", 1, "", 6) +
                            Record("Peter", "Ďurko", 0, "pet", 9) + Record("Ľudmila", "Kováčová", 2, "mila", 1) +
                            Record("Anna", "Hrušková", 1, "anka", 5) + Record("Tomáš", "Bôbik", 2, "tom", 8);

}  // namespace

class MainWindowSearchTest : public QObject, public WindowTest {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(openOn(kSchools, kPeople));
    QCOMPARE(List().count(), 6);
  }
  void cleanup() { closeAll(); }

  void ctrlFAndTheMenuItemPutTheFocusInTheBox() {
    QAction* item = window_->action("findSolver");
    QVERIFY(item);
    QCOMPARE(item->text(), qtText("Hľadať..."));
    QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    auto* label = window_->form->findChild<QLabel*>(QStringLiteral("searchLabel"));
    QCOMPARE(label->text(), qtText("Hľadať:"));
    QCOMPARE(label->buddy(), Box());
    QCOMPARE(Box()->accessibleName(), qtText("Hľadať:"));
    // Under the list, within the window's width.
    QVERIFY(Box()->y() > List()->geometry().bottom());
    QVERIFY(Box()->geometry().right() <= List()->geometry().right());
    List()->setFocus();
    window_->key(Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), Box());
    List()->setFocus();
    item->trigger();
    QCOMPARE(QApplication::focusWidget(), Box());
  }

  // Each letter selects the first match in the list's order and shows it.
  void typingSelectsTheFirstMatch_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byPoints");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("status");
    QTest::newRow("no diacritics") << qtText("stast") << false << qtText("Šťastný Ján") << "1 z 2";
    QTest::newRow("capitals") << qtText("STAST") << false << qtText("Šťastný Ján") << "1 z 2";
    QTest::newRow("by points") << qtText("stast") << true << qtText("Šťastný Juraj") << "1 z 2";
    QTest::newRow("Ď") << qtText("dur") << false << qtText("Ďurko Peter") << "1 z 1";
    QTest::newRow("Ľ") << qtText("lud") << false << qtText("Kováčová Ľudmila") << "1 z 1";
    QTest::newRow("two words") << qtText("stast jur") << false << qtText("Šťastný Juraj") << "1 z 1";
    QTest::newRow("nickname") << qtText("tom") << false << qtText("Bôbik Tomáš") << "1 z 1";
    QTest::newRow("school code") << qtText(".zs") << true << qtText("Bôbik Tomáš") << "1 z 2";
  }
  void typingSelectsTheFirstMatch() {
    QFETCH(QString, typed);
    QFETCH(bool, byPoints);
    QFETCH(QString, selected);
    QFETCH(QString, status);
    if (byPoints) Radio("orderGroup", 1)->click();
    window_->key(Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(Box(), typed);
    QCOMPARE(SelectedName(), selected);
    QCOMPARE(Status(), status);
    QVERIFY(!Box()->showsNoMatch());
    QVERIFY(List()->visualRect(List()->currentIndex()).intersects(List()->viewport()->rect()));
  }

  // The list's own type-ahead would look for the place numbers; a letter
  // starts the search instead and the next ones go on in the box.
  void aLetterTypedOnTheListStartsTheSearch() {
    List().setCurrentRow(4);
    List()->setFocus();
    QTest::keyClick(List().view(), Qt::Key_K);
    QCOMPARE(QApplication::focusWidget(), Box());
    QCOMPARE(Box()->text(), QStringLiteral("k"));
    QCOMPARE(SelectedName(), qtText("Šťastný Juraj"));  // at school ZSK
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ov"));
    QCOMPARE(Box()->text(), QStringLiteral("kov"));
    QCOMPARE(SelectedName(), qtText("Kováčová Ľudmila"));
  }

  // Down and Up, and Ctrl+G and Ctrl+Shift+G anywhere in the window, go
  // round the matches.
  void nextAndPreviousWrapAround() {
    window_->key(Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(Box(), QStringLiteral("u"));  // Juraj, Ďurko, Ľudmila, Hrušková
    QCOMPARE(SelectedName(), qtText("Šťastný Juraj"));
    const struct {
      int key;
      Qt::KeyboardModifiers modifiers;
      bool inList;
      const char* selected;
      const char* status;
    } steps[] = {
        {Qt::Key_Down, {}, false, "Ďurko Peter", "2 z 4"},
        {Qt::Key_Down, {}, false, "Kováčová Ľudmila", "3 z 4"},
        {Qt::Key_Up, {}, false, "Ďurko Peter", "2 z 4"},
        {Qt::Key_Up, {}, false, "Šťastný Juraj", "1 z 4"},
        {Qt::Key_Up, {}, false, "Hrušková Anna", "4 z 4"},
        {Qt::Key_Down, {}, false, "Šťastný Juraj", "1 z 4"},
        {Qt::Key_G, Qt::ControlModifier, true, "Ďurko Peter", "2 z 4"},
        {Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier, true, "Šťastný Juraj", "1 z 4"},
        {Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier, false, "Hrušková Anna", "4 z 4"},
    };
    for (const auto& step : steps) {
      if (step.inList) List()->setFocus();
      window_->key(step.key, step.modifiers);
      QCOMPARE(SelectedName(), qtText(step.selected));
      QCOMPARE(Status(), qtText(step.status));
    }
    // From a line that is no match, on to the next one after it.
    List().setCurrentRow(0);  // Ján
    window_->key(Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(SelectedName(), qtText("Šťastný Juraj"));
  }

  // The loop: a few letters, Enter, the points, Enter, and the next name
  // typed at once; Escape in the dialog comes back the same way.
  void enterOpensThePointsAndTheFocusComesBackToTheBox() {
    window_->key(Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(Box(), QStringLiteral("durk"));
    window_->key(Qt::Key_Return);
    QVERIFY(PointsDialog()->isVisible());
    QCOMPARE(session().currentIndex, 2);
    QTRY_VERIFY(PointsDialog()->isActiveWindow());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(session().semester->solvers[2].cell(1, 1), 4);
    QVERIFY(!PointsDialog()->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), Box());
    QCOMPARE(Box()->selectedText(), QStringLiteral("durk"));

    QTest::keyClicks(Box(), QStringLiteral("lud"));
    QCOMPARE(Box()->text(), QStringLiteral("lud"));
    QCOMPARE(SelectedName(), qtText("Kováčová Ľudmila"));
    window_->key(Qt::Key_Return);
    QVERIFY(PointsDialog()->isVisible());
    QCOMPARE(session().currentIndex, 3);
    QTRY_VERIFY(PointsDialog()->isActiveWindow());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!PointsDialog()->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), Box());
    QCOMPARE(Box()->selectedText(), QStringLiteral("lud"));
    QCOMPARE(session().semester->solvers[3].cell(1, 1), 1);
  }

  // Nobody matching shows in the box and the status bar; Enter offers to
  // add the typed name, and Yes adds it where Insert would and opens the
  // solver database on it.
  void aNameNobodyHasCanBeAdded() {
    window_->key(Qt::Key_F, Qt::ControlModifier);
    const QPalette usual = Box()->palette();
    Type(qtText("Ján Novák"));
    QVERIFY(Box()->showsNoMatch());
    QVERIFY(Box()->palette().color(QPalette::Base) != usual.color(QPalette::Base));
    QCOMPARE(Status(), qtText("Žiadny riešiteľ nezodpovedá „Ján Novák“."));
    QCOMPARE(SelectedName(), qtText("Šťastný Ján"));  // the last match, "Ján ", stays selected

    window_->dialogs.nextYesNoAnswers = {false};
    window_->key(Qt::Key_Return);
    QCOMPARE(window_->dialogs.questions, QStringList{qtText("Pridať nového riešiteľa „Ján Novák“?")});
    QCOMPARE(List().count(), 6);

    ModalCloser closer;
    window_->dialogs.nextYesNoAnswers = {true};
    window_->key(Qt::Key_Return);
    QCOMPARE(closer.seen, QStringList{"solverDatabaseDialog"});
    QCOMPARE(List().count(), 7);
    // On the selected line, as Insert adds.
    const Solver& added = session().semester->solvers[0];
    QCOMPARE(toQt(added.firstName()), qtText("Ján"));
    QCOMPARE(toQt(added.surname()), qtText("Novák"));
    QCOMPARE(toQt(session().semester->solvers[1].displayName(false)), qtText("Šťastný Ján"));
    QVERIFY(window_->form->isWindowModified());
    // Found now, and the box is ready for the next name.
    QCOMPARE(SelectedName(), qtText("Novák Ján"));
    QVERIFY(!Box()->showsNoMatch());
    QTRY_COMPARE(QApplication::focusWidget(), Box());
    QCOMPARE(Box()->selectedText(), qtText("Ján Novák"));

    // Ordered by points nothing can be added: nothing is asked.
    Radio("orderGroup", 1)->click();
    window_->key(Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(Box(), QStringLiteral("xyz"));
    window_->key(Qt::Key_Return);
    QCOMPARE(Status(), qtText("Pridať riešiteľa možno len v zozname zoradenom podľa mena."));
    QCOMPARE(window_->dialogs.questions.size(), 2);
    QCOMPARE(List().count(), 7);
  }

  // A ";" would split the record in the file: it is dropped as the
  // database dialog drops it, and F2 writes a file the next start reads.
  void aSemicolonTypedIntoTheNameNeverReachesTheFile() {
    window_->key(Qt::Key_F, Qt::ControlModifier);
    Type(qtText("Nov;ák Ján"));
    QVERIFY(Box()->showsNoMatch());
    ModalCloser closer;
    window_->dialogs.nextYesNoAnswers = {true};
    window_->key(Qt::Key_Return);
    QCOMPARE(window_->dialogs.questions, QStringList{qtText("Pridať nového riešiteľa „Novák Ján“?")});
    QCOMPARE(List().count(), 7);
    window_->key(Qt::Key_F2);
    QVERIFY(window_->messages.isEmpty());
    const std::unique_ptr<Semester> back = loadSemesterFile(kDefaultSemesterFile);
    QCOMPARE(back->solvers.size(), size_t{7});
    QCOMPARE(toQt(back->solvers[0].firstName()), qtText("Novák"));
    QCOMPARE(toQt(back->solvers[0].surname()), qtText("Ján"));
    QCOMPARE(toQt(back->solvers[1].surname()), qtText("Šťastný"));
  }

  void escapeEmptiesTheBoxAndTheListKeepsItsSelection() {
    window_->key(Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(Box(), QStringLiteral("hrus"));
    QCOMPARE(SelectedName(), qtText("Hrušková Anna"));
    window_->key(Qt::Key_Escape);
    QCOMPARE(Box()->text(), QString());
    QCOMPARE(QApplication::focusWidget(), List().view());
    QCOMPARE(SelectedName(), qtText("Hrušková Anna"));
    QCOMPARE(Status(), QString());
    // A search that found nothing leaves no colour behind.
    window_->key(Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(Box(), QStringLiteral("xyz"));
    window_->key(Qt::Key_Escape);
    QVERIFY(!Box()->showsNoMatch());
  }

  void withoutASemesterTheBoxIsClosed() {
    window_->key(Qt::Key_F9);
    QVERIFY(!Box()->isEnabled());
    QVERIFY(!window_->action("findSolver"));
  }

 private:
  SearchBox* Box() const { return window_->form->findChild<SearchBox*>(); }
  PointsEntryDialog* PointsDialog() const { return window_->form->findChild<PointsEntryDialog*>(); }
  // Types into the box with the focus, letters with diacritics too, which
  // the test's own key clicks cannot type.
  void Type(const QString& text) const {
    for (const QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
  }
  QString Status() const { return window_->form->statusBar()->currentMessage(); }
  // "Surname First" of the selected line's solver.
  QString SelectedName() const {
    const int row = List().currentRow();
    if (row < 0) return {};
    const Solver& solver = *session().semester->view[static_cast<size_t>(row)];
    return toQt(solver.displayName(false));
  }
};

QTEST_MAIN(MainWindowSearchTest)
#include "main_window_search_test.moc"
