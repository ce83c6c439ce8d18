// The main window: the choices, the solver commands and the gestures on the
// list, with real mouse and key events.
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "app/session.h"
#include "records/cp1250.h"
#include "scoring/duplicates.h"
#include "ui/points_entry_dialog.h"
#include "ui/qt_text.h"
#include "ui/search_box.h"
#include "ui_support.h"

namespace {

struct Step {
  int key;  // with Alt; 0: click the button
  const char* group;
  int button;
};

}  // namespace

Q_DECLARE_METATYPE(Step)

class MainWindowGesturesTest : public QObject, public WindowTest {
  Q_OBJECT

 private slots:
  void init() {
    startFolder();
    folder_->copyDemo();
    QVERIFY(openWindow());
    QCOMPARE(List().count(), 40);
  }
  void cleanup() { closeAll(); }

  // The demo is forty different people but one, typed in twice, whom
  // "Možné duplikáty..." shows as its one pair.
  void theDemoHasExactlyOnePossibleDuplicate() {
    const auto& solvers = session().semester->solvers;
    const std::vector<DuplicatePair> pairs = findDuplicates(solvers);
    QCOMPARE(pairs.size(), size_t{1});
    QCOMPARE(pairs[0].reasons, uint8_t{kSameName});
    QCOMPARE(toQt(std::string(solvers[static_cast<size_t>(pairs[0].first)].surname())), qtText("Kráľ"));
    QCOMPARE(toQt(std::string(solvers[static_cast<size_t>(pairs[0].second)].surname())), qtText("Kral"));
  }

  void theChoicesRedisplayTheList() {
    Radio("orderGroup", 1)->click();
    QVERIFY(session().view.byPoints);
    QVERIFY(Line(0).startsWith(QStringLiteral("  1.")));
    QVERIFY(session().semester->view[0]->runningTotal(1) >= session().semester->view[39]->runningTotal(1));
    // The accelerator of "&3. séria".
    window_->key(Qt::Key_3, Qt::AltModifier);
    QTRY_COMPARE(session().view.series, 3);  // the accelerator clicks with a short animation
    Radio("identificationGroup", 1)->click();
    QVERIFY(session().view.byNickname);
    const std::string nick(session().semester->view[0]->nickname());
    QVERIFY(Line(0).mid(5).startsWith(QString::fromStdString(cp1250ToUtf8(nick))));
  }

  // Each step is an accelerator (or, for the identification, which has
  // none, a click) and the button it checks. Lines once kept an old place
  // number: by points after series 2, "4. Záhradník" stood under
  // "3. Šalát" with the same total.
  void theListHoldsExactlyTheLinesOfEachView_data() {
    QTest::addColumn<QList<Step>>("steps");
    QTest::newRow("series 2, then by points")
        << QList<Step>{{Qt::Key_2, "seriesGroup", 1}, {Qt::Key_P, "orderGroup", 1}};
    QTest::newRow("by points, series 3, 2, 1") << QList<Step>{{Qt::Key_P, "orderGroup", 1},
                                                              {Qt::Key_3, "seriesGroup", 2},
                                                              {Qt::Key_2, "seriesGroup", 1},
                                                              {Qt::Key_1, "seriesGroup", 0}};
    QTest::newRow("nicknames by points, then names by name") << QList<Step>{{0, "identificationGroup", 1},
                                                                            {Qt::Key_P, "orderGroup", 1},
                                                                            {Qt::Key_3, "seriesGroup", 2},
                                                                            {0, "identificationGroup", 0},
                                                                            {Qt::Key_M, "orderGroup", 0}};
  }
  void theListHoldsExactlyTheLinesOfEachView() {
    QFETCH(QList<Step>, steps);
    QSignalSpy changed(List()->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(List()->model(), &QAbstractItemModel::rowsInserted);
    for (const Step& step : steps) {
      if (step.key)
        window_->key(step.key, Qt::AltModifier);
      else
        Radio(step.group, step.button)->click();
      QTRY_VERIFY(Radio(step.group, step.button)->isChecked());
      QStringList logic;
      for (const Solver* solver : session().semester->view) logic << toQt(session().listLineOf(*solver));
      QCOMPARE(List().texts(), logic);
    }
    // A redisplay reaches the view as one range of every line, not line by
    // line.
    QCOMPARE(changed.count(), steps.size());
    for (const QList<QVariant>& range : changed) {
      QCOMPARE(range[0].value<QModelIndex>().row(), 0);
      QCOMPARE(range[1].value<QModelIndex>().row(), 39);
    }
    QCOMPARE(inserted.count(), 0);
  }

  // After every new order or series the highlighted line is the same
  // solver's, scrolled into view, so that Enter opens that solver's points;
  // the points entry dialog open meanwhile keeps its solver.
  void theHighlightFollowsTheSolverToItsNewLine() {
    Enter(17);
    window_->form->activateWindow();
    QTRY_VERIFY(window_->form->isActiveWindow());
    const Solver* chosen = &session().semester->solvers[17];
    const QString name = toQt(std::string(chosen->surname()));
    const Step steps[] = {{Qt::Key_P, "orderGroup", 1},
                          {Qt::Key_2, "seriesGroup", 1},
                          {Qt::Key_3, "seriesGroup", 2},
                          {0, "identificationGroup", 1},
                          {Qt::Key_M, "orderGroup", 0}};
    bool moved = false;
    for (const Step& step : steps) {
      if (step.key)
        window_->key(step.key, Qt::AltModifier);
      else
        Radio(step.group, step.button)->click();
      QTRY_VERIFY(Radio(step.group, step.button)->isChecked());
      QTRY_COMPARE(session().semester->view[static_cast<size_t>(List().currentRow())], chosen);
      moved = moved || List().currentRow() != 17;
      QCOMPARE(List()->selectionModel()->selectedIndexes().value(0).row(), List().currentRow());
      QVERIFY(List()->viewport()->rect().intersects(List()->visualRect(List()->currentIndex())));
      QVERIFY(PointsDialog()->isVisible());
      PointsDialog()->activateWindow();
      QTRY_VERIFY(PointsDialog()->isActiveWindow());
      QVERIFY2(PointsDialog()->windowTitle().contains(name), qPrintable(PointsDialog()->windowTitle()));
      window_->form->activateWindow();
      QTRY_VERIFY(window_->form->isActiveWindow());
    }
    QVERIFY(moved);  // the demo's solver 17 does move
    QCOMPARE(List().currentRow(), 17);
    // Enter opens the highlighted solver's points.
    PointsDialog()->hide();
    List()->setFocus();
    window_->key(Qt::Key_Return);
    QCOMPARE(session().currentIndex, 17);
  }

  void aProblemOpensTheGridAndStaysUnchosen() {
    ModalCloser closer;
    for (int twice = 0; twice < 2; ++twice) Radio("problemGroup", 2)->click();
    QCOMPARE(closer.seen, (QStringList{"problemPointsDialog", "problemPointsDialog"}));
    QCOMPARE(session().problem, 3);
    for (QRadioButton* button : Group("problemGroup")->findChildren<QRadioButton*>()) QVERIFY(!button->isChecked());
  }

  void aPlainLeftClickSelectsWithoutMakingCurrent() {
    Enter(5);  // solver 5 is current
    Click(Qt::LeftButton, 9);
    QCOMPARE(List().currentRow(), 9);
    QCOMPARE(session().currentIndex, 5);
  }

  // The right button selects the line under the pointer and opens its
  // points, whoever was current before.
  void theRightButtonOpensThePointsEntryForTheLineUnderThePointer() {
    Enter(4);
    PointsDialog()->hide();
    Click(Qt::LeftButton, 7);
    QTest::mousePress(List()->viewport(), Qt::RightButton, {}, Center(12));
    QTest::mouseRelease(List()->viewport(), Qt::RightButton, {}, Center(12));
    QVERIFY(PointsDialog()->isVisible());
    QCOMPARE(session().currentIndex, 12);
    QCOMPARE(session().dialogIndex, 12);
    QCOMPARE(List().currentRow(), 12);
    const Solver& shown = session().semester->solvers[12];
    QCOMPARE(PointsDialog()->windowTitle(),
             QString::fromStdString(cp1250ToUtf8(dialogTitle(shown, session().schools))));
  }

  // Once the current solver went, a right click on a line opens that line.
  void theRightButtonAfterTheCurrentSolverWentOpensTheLineUnderThePointer() {
    Click(Qt::LeftButton, 39);
    window_->key(Qt::Key_Return);
    PointsDialog()->hide();
    window_->dialogs.nextYesNoAnswers = {true};
    window_->key(Qt::Key_Delete);  // the last solver goes; currentIndex is past the end
    QCOMPARE(List().count(), 39);
    QTest::mouseClick(List()->viewport(), Qt::RightButton, {}, Center(0));
    QVERIFY(PointsDialog()->isVisible());
    QCOMPARE(session().currentIndex, 0);
  }

  void aDoubleClickOpensTheDatabaseAtTheSolver() {
    ModalCloser closer;
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, Center(6));
    QCOMPARE(closer.seen, QStringList{"solverDatabaseDialog"});
    QCOMPARE(session().currentIndex, 6);
    QCOMPARE(session().dialogIndex, 0);
  }

  void altWithTheLeftButtonTogglesTheCampMark() {
    Click(Qt::LeftButton, 3, Qt::AltModifier);
    QCOMPARE(session().currentIndex, 3);
    QCOMPARE(session().currentLine, 3);
    QVERIFY(session().semester->solvers[3].campMark);
    QCOMPARE(Line(3).at(4), QLatin1Char('*'));
    Click(Qt::LeftButton, 3, Qt::AltModifier);
    QVERIFY(!session().semester->solvers[3].campMark);
  }

  // Every gesture of the list is a menu item too: the points of the
  // selected line, and its camp mark by F6.
  void theGesturesAreMenuItems() {
    Click(Qt::LeftButton, 6);
    QVERIFY(window_->triggerAction("openPointsEntry"));
    QVERIFY(PointsDialog()->isVisible());
    QCOMPARE(session().currentIndex, 6);
    PointsDialog()->hide();
    QVERIFY(window_->show());
    Click(Qt::LeftButton, 3);
    window_->key(Qt::Key_F6);
    QCOMPARE(session().currentIndex, 3);
    QVERIFY(session().semester->solvers[3].campMark);
    QCOMPARE(Line(3).at(4), QLatin1Char('*'));
    window_->key(Qt::Key_F6);
    QVERIFY(!session().semester->solvers[3].campMark);
  }

  void enterOpensThePointsEntryOnlyWithASelectedLine() {
    List()->setFocus();
    List()->clearSelection();
    window_->key(Qt::Key_Return);
    QVERIFY(!PointsDialog()->isVisible());
    Enter(2);
    QVERIFY(PointsDialog()->isVisible());
    QCOMPARE(session().currentIndex, 2);
    // "Zavri" hides it.
    QVERIFY(window_->triggerAction("closeSemester"));
    QVERIFY(!PointsDialog()->isVisible());
  }

  // From the list and from the search box, where the loop of envelopes
  // leaves the cursor; the * of the main keyboard stays a key of its own.
  void theKeypadStarRunsTheDisplayedTexRanking() {
    QSignalSpy ran(window_->action("saveShownTexRanking"), &QAction::triggered);
    window_->dialogs.nextSaveAnswers = {QString(), QString()};  // the report's file name: cancelled
    List()->setFocus();
    QTest::keyClick(List().view(), Qt::Key_Asterisk);
    QCOMPARE(ran.count(), 0);
    QTest::keyClick(List().view(), Qt::Key_Asterisk, Qt::KeypadModifier);
    QCOMPARE(ran.count(), 1);
    auto* box = window_->form->findChild<SearchBox*>();
    QVERIFY(box);
    box->setFocus();
    box->setText(QStringLiteral("ab"));
    QTest::keyClick(box, Qt::Key_Asterisk, Qt::KeypadModifier);
    QCOMPARE(ran.count(), 2);
    QCOMPARE(box->text(), QStringLiteral("ab"));
    QVERIFY(window_->dialogs.nextSaveAnswers.isEmpty());
  }

  void insertAndDeleteChangeTheDatabaseOrderAtTheSelectedLine() {
    const std::string third(session().semester->solvers[3].surname());
    Click(Qt::LeftButton, 3);
    window_->key(Qt::Key_Insert);
    QCOMPARE(List().count(), 41);
    QVERIFY(Line(3).contains(QString::fromUtf8("_nový_")));
    QCOMPARE(std::string(session().semester->solvers[4].surname()), third);
    QCOMPARE(window_->panel(StatusPanel::Solvers), QString::fromUtf8("Riešitelia: 41"));
    window_->dialogs.nextYesNoAnswers = {true};
    window_->key(Qt::Key_Delete);  // the highlight stayed on line 3
    QCOMPARE(List().count(), 40);
    QCOMPARE(std::string(session().semester->solvers[3].surname()), third);
    // Ordered by points both do nothing, and Insert says why.
    Radio("orderGroup", 1)->click();
    Click(Qt::LeftButton, 3);
    window_->key(Qt::Key_Insert);
    QCOMPARE(window_->form->statusBar()->currentMessage(),
             QString::fromUtf8("Pridať riešiteľa možno len v zozname zoradenom podľa mena."));
    window_->key(Qt::Key_Delete);
    QCOMPARE(List().count(), 40);
  }

  // Delete asks first; No, the default, keeps the solver, and a second
  // press asks again about the same one.
  void deleteAsksAndNoIsTheDefault() {
    Click(Qt::LeftButton, 5);
    const Solver& fifth = session().semester->solvers[5];
    const QString question =
        QString::fromUtf8("Zmazať riešiteľa ") +
        QString::fromStdString(cp1250ToUtf8(std::string(fifth.firstName()) + " " + std::string(fifth.surname()))) + "?";
    window_->dialogs.nextYesNoAnswers = {false};
    window_->key(Qt::Key_Delete);
    QCOMPARE(List().count(), 40);
    QCOMPARE(window_->dialogs.questions, QStringList{question});

    // The real box, answered with Enter: No.
    window_->dialogs.unexpectedDialogHook = nullptr;
    QString defaultCaption;
    QTimer::singleShot(0, [&defaultCaption] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      defaultCaption = box->defaultButton()->text();
      QTest::keyClick(box, Qt::Key_Return);
    });
    window_->key(Qt::Key_Delete);
    QCOMPARE(defaultCaption, QStringLiteral("Nie"));
    QCOMPARE(List().count(), 40);
    QVERIFY(!window_->form->isWindowModified());
  }

  // With nobody in the semester Insert adds the first solver.
  void insertIntoAnEmptySemesterAddsTheFirstSolver() {
    window_->dialogs.nextYesNoAnswers = QList<bool>(40, true);
    while (List().count() > 0) {
      Click(Qt::LeftButton, 0);
      window_->key(Qt::Key_Delete);
    }
    QCOMPARE(session().semester->solvers.size(), 0u);
    window_->key(Qt::Key_Insert);
    QCOMPARE(List().count(), 1);
    QCOMPARE(window_->panel(StatusPanel::Solvers), QString::fromUtf8("Riešitelia: 1"));
  }

  void theDatabaseCommandOpensTheDialogAtTheSelectedSolver() {
    ModalCloser closer;
    window_->key(Qt::Key_F4);
    QVERIFY(window_->show());  // no window manager gives the activation back here
    Click(Qt::LeftButton, 8);
    window_->key(Qt::Key_F4);
    QCOMPARE(closer.seen, (QStringList{"solverDatabaseDialog", "solverDatabaseDialog"}));
    QCOMPARE(session().currentIndex, 8);
    QCOMPARE(session().dialogIndex, 0);
  }

 private:
  QGroupBox* Group(const char* name) const { return window_->form->findChild<QGroupBox*>(name); }
  PointsEntryDialog* PointsDialog() const { return window_->form->findChild<PointsEntryDialog*>(); }
  QPoint Center(int line) const { return List().rect(line).center(); }
  void Click(Qt::MouseButton button, int line, Qt::KeyboardModifiers modifiers = {}) const {
    List().scrollTo(line);
    QTest::mouseClick(List()->viewport(), button, modifiers, Center(line));
  }
  // Selects a line in database order and makes it current with Enter.
  void Enter(int line) const {
    Click(Qt::LeftButton, line);
    window_->key(Qt::Key_Return);
    QCOMPARE(session().currentIndex, line);
  }
};

QTEST_MAIN(MainWindowGesturesTest)
#include "main_window_gestures_test.moc"
