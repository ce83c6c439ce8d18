// The main window's published results: "Uzavrieť výsledky série..." with
// its real dialog, the page final while the series is closed, a points
// entry that asks before it reopens the series, "Znovu otvoriť sériu..."
// and "Kategórie..." with their real dialogs.
#include <fstream>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ui/categories_dialog.h"
#include "ui/close_series_dialog.h"
#include "ui/qt_text.h"
#include "ui_support.h"

namespace {

// Series 1 and 2 with points of every problem of series 2; Ján has no grade.
const char* const kTwoSeries =
    "Ema;Abel;0;1;;;;;;;;;5;3;-;9;0;7;-;2;4;28;28;1;2;3;4;5;6;7;8;9;35;63;-;-;-;-;-;-;-;-;-;0;63\r\n"
    "Ján;Šťastný;1;0;;;;;;;;;-;-;-;9;-;-;-;-;-;9;9;9;9;9;9;9;9;9;9;9;45;54;-;-;-;-;-;-;-;-;-;0;54\r\n";

// Reads in binary so that the line ends stay as written. A file that cannot be opened gives an
// empty string, in which every `find` below misses, so a page that was not saved fails the test.
std::string pageBytes(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Each test queues its dialog actions and answers before it triggers the menu action, since the
// real dialog is run and answered inside that call.
class MainWindowResultsTest : public QObject, public WindowTest {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(openOn(kSchools, kTwoSeries));
    // The buttons count from 0 and the series from 1, so button 1 is series 2, where both solvers
    // have points for every problem and only Ján's missing grade is left to report.
    Radio("seriesGroup", 1)->click();
    QCOMPARE(session().view.series, 2);
  }
  void cleanup() { closeAll(); }

  void closingNamesTheSolverAndFinalResultsReopenOnlyAfterAQuestion() {
    // Both are filled in while the dialog is open and compared after it. Their starting values are
    // the wrong ones, so an action that never ran fails the checks.
    QStringList problems;
    bool closeOffered = true;
    window_->dialogs.nextClosingActions = {[&](CloseSeriesDialog& dialog) {
      for (int i = 0; i < dialog.problemList()->count(); ++i) problems << dialog.problemList()->item(i)->text();
      closeOffered = dialog.closeButton()->isEnabled();
      dialog.reject();
    }};
    QVERIFY(window_->triggerAction("closeShownSeries"));
    QCOMPARE(problems, QStringList{qtText("Bez ročníka 9 alebo 1 až 4: Šťastný Ján (riadok 2)")});
    QVERIFY(!closeOffered);
    // `closing` takes the series number, from 1, and gives null while that series is open.
    QVERIFY(!session().results().closing(2));

    session().semester->solvers[1].grade = 2;  // as the database dialog would set it, then saved
    window_->key(Qt::Key_F2);
    window_->dialogs.nextClosingActions = {[&](CloseSeriesDialog& dialog) {
      // A failed check here leaves only the lambda, with the button not clicked; the test itself
      // goes on to the checks below.
      QCOMPARE(dialog.problemList()->count(), 0);
      QVERIFY(dialog.closeButton()->isEnabled());
      dialog.closeButton()->click();
    }};
    QVERIFY(window_->triggerAction("closeShownSeries"));
    QVERIFY(session().results().closing(2));
    window_->dialogs.nextSaveAnswers = {QStringLiteral("out/final.html")};
    QVERIFY(window_->triggerAction("saveShownHtmlRanking"));
    QVERIFY(pageBytes("out/final.html").find("<h1>Konečné výsledky <time") != std::string::npos);

    // Points typed into the entry dialog: No keeps the results and the
    // points, Yes takes the points and reopens the series.
    const QString before = Line(0);
    // No has to come first: Yes reopens the series, and the question is asked only while it is
    // closed.
    for (const bool reopen : {false, true}) {
      window_->dialogs.nextYesNoAnswers = {reopen};
      QList<QKeyCombination> keys{Qt::Key_Return};
      // Return opens the entry, then come nine ones with Tab between them and Return after the
      // last. Neither solver has nine ones in series 2, so points that are taken differ from the
      // old ones.
      for (int i = 1; i <= 9; ++i) keys << Qt::Key_1 << (i < 9 ? Qt::Key_Tab : Qt::Key_Return);
      typeAhead(window_->form->windowHandle(), keys);
      // An emptied queue shows that the question was really asked.
      QTRY_VERIFY(window_->dialogs.nextYesNoAnswers.isEmpty());
      QTRY_COMPARE(Line(0) != before, reopen);
      QCOMPARE(session().results().closing(2) == nullptr, reopen);
    }
    QVERIFY(window_->dialogs.questions.last().contains(qtText("Výsledky 2. série sú uzavreté ako konečné")));
    window_->dialogs.nextSaveAnswers = {QStringLiteral("out/again.html")};
    QVERIFY(window_->triggerAction("saveShownHtmlRanking"));
    QVERIFY(pageBytes("out/again.html").find("<h1>Predbežné výsledky <time") != std::string::npos);
  }

  void reopeningOnPurposeAsksFirst() {
    // With Ján's grade missing the close button would be disabled, and `click()` on a disabled
    // button does nothing.
    session().semester->solvers[1].grade = 2;
    window_->dialogs.nextClosingActions = {[](CloseSeriesDialog& dialog) { dialog.closeButton()->click(); }};
    QVERIFY(window_->triggerAction("closeShownSeries"));
    QVERIFY(session().results().closing(2));
    // The first trigger takes No, the second Yes. `triggerAction` returns true for both, so only
    // `closing(2)` tells them apart.
    window_->dialogs.nextYesNoAnswers = {false, true};
    QVERIFY(window_->triggerAction("reopenShownSeries"));
    QVERIFY(session().results().closing(2));
    QVERIFY(window_->triggerAction("reopenShownSeries"));
    QVERIFY(!session().results().closing(2));
  }

  // A reason typed lets a series that failed its checks close, and is kept.
  void aReasonClosesAnyway() {
    // Ján's grade stays 0 here, so the typed reason alone enables the button. It is spelled
    // without diacritics, which `keyClicks` cannot type.
    window_->dialogs.nextClosingActions = {[](CloseSeriesDialog& dialog) {
      QTest::keyClicks(dialog.reasonBox(), QStringLiteral("rocnik doplnime"));
      QVERIFY(dialog.closeButton()->isEnabled());
      dialog.closeButton()->click();
    }};
    QVERIFY(window_->triggerAction("closeShownSeries"));
    QVERIFY(session().results().closing(2));
    QCOMPARE(toQt(session().results().closing(2)->reason), QStringLiteral("rocnik doplnime"));
  }

  void categoriesAreTypedOneALine() {
    QString offered;
    window_->dialogs.nextCategoriesActions = {[&](CategoriesDialog& dialog) {
      offered = dialog.editor()->toPlainText();
      dialog.editor()->setPlainText(qtText("Mladší: 9, 1\nStarší: 2, 3, 4"));
      dialog.accept();
    }};
    QVERIFY(window_->triggerAction("editCategories"));
    QCOMPARE(offered, QString());
    QCOMPARE(session().results().categories.size(), size_t{2});
    // The second opening shows the stored categories written back as text, each line now ended,
    // and rejecting it leaves them as they were.
    window_->dialogs.nextCategoriesActions = {[&](CategoriesDialog& dialog) {
      offered = dialog.editor()->toPlainText();
      dialog.reject();
    }};
    QVERIFY(window_->triggerAction("editCategories"));
    QCOMPARE(offered, qtText("Mladší: 9, 1\nStarší: 2, 3, 4\n"));
    window_->dialogs.nextSaveAnswers = {QStringLiteral("out/parts.html")};
    QVERIFY(window_->triggerAction("saveShownHtmlRanking"));
    const std::string page = pageBytes("out/parts.html");
    // Ema's grade 1 puts her in "Mladší"; Ján's grade 0 is in neither list, so he goes to the
    // table for solvers without a category.
    QVERIFY(page.find("<caption>Mladší: Poradie po 2. sérii") != std::string::npos);
    QVERIFY(page.find("<caption>Bez kategórie: Poradie po 2. sérii") != std::string::npos);
  }
};

QTEST_MAIN(MainWindowResultsTest)
#include "main_window_results_test.moc"
