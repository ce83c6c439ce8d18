// The solver database dialog, opened from the main window and driven with
// real mouse and key events while it is modal.
#include <filesystem>
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "app/session.h"
#include "files/datafiles.h"
#include "records/cp1250.h"
#include "ui/qt_text.h"
#include "ui/solver_database_dialog.h"
#include "ui_support.h"

namespace {

// Schools 1 and 3 have the same long label.
const char* const kTwinSchools =
    "GAB;Gymnázium;;Dlhá 1;Ábelová;98765\r\n"
    "ZSK;Základná škola;;Krátka 2;Košice;04001\r\n"
    ".ZS;Spojená škola;;Horná 3;Žilina;01001\r\n"
    "ZS2;Základná škola;;Krátka 2;Košice;04002\r\n";
const char* const kNoPoints = ";-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0\r\n";
// Ema in school 0, grade 1; Ján in the first of the two equal schools,
// grade 0; Ivan in a school past the list, grade 5; Ola with grade -1.
const char* const kSolvers[] = {
    "Ema;Abel;0;1;ema;Dlhá 5;P.O. Box 1;ema@example.sk;ema.sk;015505/1234;EA1;0900 111",
    "Ján;Šťastný;1;0;jano;;;;;;;",
    "Ivan;Bors;7;5;ivan;;;;;;;",
    "Ola;Cyr;2;-;ola;;;;;;;",
};

}  // namespace

class SolverDatabaseDialogTest : public QObject, public WindowTest {
  Q_OBJECT

 private slots:
  void init() {
    startFolder();
    folder_->write("data/zoln.sko", kTwinSchools);
    std::string semester;
    for (const char* solver : kSolvers) semester += std::string(solver) + kNoPoints;
    folder_->write("data/zoln.csv", semester);
    OpenWindow();
    QCOMPARE(List().count(), 4);
  }
  void cleanup() { closeAll(); }

  void showPosShowsEverySolverField() {
    InDialog([this] {
      QCOMPARE(dialog_->windowTitle(), qtText("Databáza riešiteľov:"));
      QCOMPARE(dialog_->size(), QSize(380, 417));
      const QStringList texts{"Ema",    "Abel",        "ema", qtText("Dlhá 5"), "P.O. Box 1", "ema@example.sk",
                              "ema.sk", "015505/1234", "EA1", "0900 111"};
      const char* edits[] = {"firstNameEdit", "surnameEdit", "nicknameEdit",    "addressEdit", "mailAddressEdit",
                             "emailEdit",     "webEdit",     "birthNumberEdit", "idCardEdit",  "phoneEdit"};
      for (int i = 0; i < texts.size(); ++i) QCOMPARE(Edit(edits[i])->text(), texts[i]);
      QCOMPARE(School()->currentText(), toQt(session().schools[0].longLabel()));
      QCOMPARE(Grades()->checkedId(), 1);
      QCOMPARE(Grade(4)->text(), qtText("4 "));
    });
    // The drop-down list is rebuilt on every showing: each school once.
    for (int again = 0; again < 2; ++again) InDialog([] {});
    InDialog([this] {
      QCOMPARE(School()->count(), 4);
      for (int i = 0; i < 4; ++i) QCOMPARE(School()->itemText(i), toQt(session().schools[size_t(i)].longLabel()));
    });
  }

  void theButtonsStepThroughTheSolversWrappingAtBothEnds() {
    InDialog([this] {
      QTest::mouseClick(Button("previousButton"), Qt::LeftButton);
      QCOMPARE(Edit("firstNameEdit")->text(), qtText("Ola"));
      QTest::keyClick(dialog_, Qt::Key_N, Qt::AltModifier);
      QTRY_COMPARE(Edit("firstNameEdit")->text(), qtText("Ema"));  // an accelerator clicks with a short animation
      QTest::mouseClick(Button("nextButton"), Qt::LeftButton);
      QCOMPARE(Edit("surnameEdit")->text(), qtText("Šťastný"));
      QTest::keyClick(dialog_, Qt::Key_P, Qt::AltModifier);
      QTRY_COMPARE(Edit("firstNameEdit")->text(), qtText("Ema"));
    });
  }

  void aDoubleClickOpensTheDialogAtThatSolver() {
    Expect([this] { QCOMPARE(Edit("firstNameEdit")->text(), qtText("Ivan")); });
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, List().rect(2).center());
    QVERIFY(ran_);
  }

  // Schools and grades follow their items even when nothing is touched: the
  // later of two equal labels wins, item "9" is grade 9, a school index past
  // the list shows an empty text and stays.
  void untouchedFieldsAreWrittenBackByTheirRules() {
    InDialog([this] {
      QVERIFY(Edit("firstNameEdit")->isReadOnly());
      for (int step = 0; step < 3; ++step) {
        QTest::mouseClick(Button("nextButton"), Qt::LeftButton);
        if (step == 1) {
          QCOMPARE(School()->currentText(), QString());
          QCOMPARE(Grades()->checkedId(), 4);
        }
      }
      QCOMPARE(Grades()->checkedId(), -1);
    });
    const auto& solvers = session().semester->solvers;
    const int32_t schools[] = {0, 3, 7, 2};
    const int32_t grades[] = {1, 9, 4, -1};
    for (size_t i = 0; i < 4; ++i) {
      QCOMPARE(solvers[i].schoolIndex, schools[i]);
      QCOMPARE(solvers[i].grade, grades[i]);
    }
    QCOMPARE(std::string(solvers[1].surname()), win1250("Šťastný"));
  }

  // A field the user did not change keeps the solver's own bytes, even
  // characters the fields would refuse when typed (a lone LF and a tab are
  // ordinary characters of a field in the semester file).
  void browsingKeepsTextsTheFieldsWouldRefuse() {
    Solver& ema = session().semester->solvers[0];
    ema.setAddress(win1250("Dlhá 5\n\tNitra"));
    InDialog([this] {
      QTest::mouseClick(Button("nextButton"), Qt::LeftButton);
      QTest::mouseClick(Button("previousButton"), Qt::LeftButton);
    });
    QCOMPARE(std::string(session().semester->solvers[0].address()), win1250("Dlhá 5\n\tNitra"));
  }

  // Before "Uprav" every field is readable, not greyed, and takes nothing:
  // no typing, no click on a grade, no choice in the school list. The
  // school field shows the start of its label, the list each school's code
  // beside its whole label, as wide as they need.
  void beforeUpravTheFieldsAreReadableAndTakeNothing() {
    InDialog([this] {
      for (QWidget* field :
           std::initializer_list<QWidget*>{Edit("firstNameEdit"), Edit("phoneEdit"), School(), Grade(2)})
        QVERIFY(field->isEnabled());
      // They look read-only, and the dialog says how to edit them.
      auto* note = dialog_->findChild<QLabel*>("readOnlyNote");
      QVERIFY(note && note->isVisible());
      QCOMPARE(note->text(), qtText("Len na čítanie: úpravy zapnete políčkom „Uprav“ (Alt+U)."));
      QVERIFY(!note->font().bold());
      for (QLineEdit* field : {Edit("firstNameEdit"), Edit("phoneEdit"), School()->lineEdit()}) {
        QVERIFY(field->isReadOnly());
        QCOMPARE(field->palette().color(QPalette::Base), dialog_->palette().color(QPalette::Window));
      }
      QTest::mouseClick(Edit("surnameEdit"), Qt::LeftButton);
      QTest::keyClicks(Edit("surnameEdit"), "Zeman");
      QCOMPARE(Edit("surnameEdit")->text(), qtText("Abel"));
      QVERIFY(note->font().bold());  // the keys typed did not vanish unseen
      QTest::mouseClick(Grade(2), Qt::LeftButton);
      QTest::keyClick(Grade(1), Qt::Key_Right);
      QCOMPARE(Grades()->checkedId(), 1);
      School()->setFocus();
      QTest::keyClick(School(), Qt::Key_Down);
      QTest::keyClicks(School()->lineEdit(), "x");
      QCOMPARE(School()->currentText(), qtText("Gymnázium, Dlhá 1, Ábelová"));
      QCOMPARE(School()->lineEdit()->cursorPosition(), 0);
      QCOMPARE(School()->model()->index(2, 0).data().toString(), QStringLiteral(".ZS"));
      QCOMPARE(School()->model()->index(2, 1).data().toString(), qtText("Spojená škola, Horná 3, Žilina"));
      auto* view = qobject_cast<QTableView*>(School()->view());
      QVERIFY(view && !view->isColumnHidden(0));
      QVERIFY(view->minimumWidth() >= view->columnWidth(0) + view->columnWidth(1));
    });
    const Solver& ema = session().semester->solvers[0];
    QCOMPARE(std::string(ema.surname()), std::string("Abel"));
    QCOMPARE(ema.schoolIndex, 0);
    QCOMPARE(ema.grade, 1);
    QVERIFY(!session().file.changed);
  }

  void upravEnablesTheFieldsAndClosingWritesBackAndRedisplays() {
    InDialog([this] {
      QTest::keyClicks(Edit("surnameEdit"), "Zeman");
      QCOMPARE(Edit("surnameEdit")->text(), qtText("Abel"));
      // Alt+U, the letter the note names, ticks "Uprav"; the fields turn white
      // and the note goes.
      auto* check = dialog_->findChild<QCheckBox*>("editCheck");
      QCOMPARE(check->text(), qtText("&Uprav"));
      QTest::keyClick(Edit("surnameEdit"), Qt::Key_U, Qt::AltModifier);
      QTRY_VERIFY(check->isChecked());  // a button's letter clicks it as the mouse does, a moment later
      QVERIFY(!dialog_->findChild<QLabel*>("readOnlyNote")->isVisible());
      QVERIFY(!Edit("surnameEdit")->isReadOnly());
      QCOMPARE(Edit("surnameEdit")->palette().color(QPalette::Base),
               QApplication::palette(Edit("surnameEdit")).color(QPalette::Base));
      QTest::mouseClick(check, Qt::LeftButton);
      QVERIFY(!check->isChecked());
      QTest::mouseClick(dialog_->findChild<QCheckBox*>("editCheck"), Qt::LeftButton);
      for (QWidget* field :
           std::initializer_list<QWidget*>{Edit("firstNameEdit"), Edit("phoneEdit"), School(), Grade(0)})
        QVERIFY(field->isEnabled());
      Edit("surnameEdit")->selectAll();
      QTest::keyClicks(Edit("surnameEdit"), "Zeman");
      Type(Edit("surnameEdit"), qtText("ová"));
      QTest::mouseClick(Grade(0), Qt::LeftButton);
      // A school chosen from the drop-down list; then a text that is no
      // school's label, which leaves the school as it was.
      School()->setCurrentIndex(2);
      QTest::mouseClick(Button("nextButton"), Qt::LeftButton);
      School()->lineEdit()->selectAll();
      QTest::keyClicks(School()->lineEdit(), "Nijaka");
      dialog_->close();  // the title bar's close button
    });
    const auto& solvers = session().semester->solvers;
    QCOMPARE(std::string(solvers[0].surname()), win1250("Zemanová"));
    QCOMPARE(solvers[0].grade, 9);
    QCOMPARE(solvers[0].schoolIndex, 2);
    QCOMPARE(solvers[1].schoolIndex, 1);  // untouched, it would have become 3
    QVERIFY(List().text(0).contains(qtText("Zemanová Ema")));
    // "Uprav" stays ticked for the next showing.
    InDialog([this] { QVERIFY(Edit("firstNameEdit")->isEnabled()); });
  }

  // A name typed that folds equal to another solver's is noted beside the
  // names, the dialog growing to hold the note; the name is kept all the
  // same. The solver's own name, and a name nobody has, note nothing.
  void aNameLikeAnotherSolversIsNotedWithoutStoppingTheUser() {
    InDialog([this] {
      QLabel* note = dialog_->findChild<QLabel*>("similarNote");
      QVERIFY(note);
      QVERIFY(!note->isVisible());
      QTest::mouseClick(dialog_->findChild<QCheckBox*>("editCheck"), Qt::LeftButton);
      Edit("firstNameEdit")->selectAll();
      QTest::keyClicks(Edit("firstNameEdit"), "jan ");
      Edit("surnameEdit")->selectAll();
      QTest::keyClicks(Edit("surnameEdit"), "STASTNY");
      QVERIFY(note->isVisible());
      QCOMPARE(note->text(), qtText("Podobný riešiteľ: Šťastný Ján"));
      QCOMPARE(note->accessibleName(), note->text());
      QVERIFY(note->geometry().left() >= Edit("surnameEdit")->geometry().right());
      QVERIFY(dialog_->rect().contains(note->geometry()));
      QTest::keyClick(Edit("surnameEdit"), Qt::Key_Backspace);
      QVERIFY(!note->isVisible());
      QCOMPARE(dialog_->size(), QSize(380, 417));
      Type(Edit("surnameEdit"), qtText("Ý"));
      QVERIFY(note->isVisible());
      // Stepping on shows a solver as stored: no note.
      QTest::mouseClick(Button("nextButton"), Qt::LeftButton);
      QVERIFY(!note->isVisible());
      QCOMPARE(Edit("firstNameEdit")->text(), qtText("Ján"));
      Edit("firstNameEdit")->selectAll();
      QTest::keyClicks(Edit("firstNameEdit"), "Jan");  // now like the name just kept
      QCOMPARE(note->text(), qtText("Podobný riešiteľ: STASTNÝ jan"));
      QTest::mouseClick(Button("nextButton"), Qt::LeftButton);
      Edit("firstNameEdit")->selectAll();
      QTest::keyClicks(Edit("firstNameEdit"), "IVAN");  // his own name, folded
      QVERIFY(!note->isVisible());
    });
    QCOMPARE(std::string(session().semester->solvers[0].surname()), win1250("STASTNÝ"));
    QCOMPARE(std::string(session().semester->solvers[1].firstName()), std::string("Jan"));
    QCOMPARE(std::string(session().semester->solvers[2].firstName()), std::string("IVAN"));
  }

  // A ";" or a line break in a text would break the solver's line of the
  // semester file; neither they nor letters that Windows-1250 lacks get in.
  void textFieldsRefuseWhatTheSemesterFileCannotHold() {
    InDialog([this] {
      QTest::mouseClick(dialog_->findChild<QCheckBox*>("editCheck"), Qt::LeftButton);
      QLineEdit* address = Edit("addressEdit");
      address->clear();
      for (const char* typed : {"a", ";", "\n", "\r", "b"}) Type(address, qtText(typed));
      for (const char* typed : {"ž", "ж", "😀", "ñ"}) Type(address, qtText(typed));
      QCOMPARE(address->text(), qtText("abž"));
      QApplication::clipboard()->setText(qtText("Dlhá;5\r\nKošice\tж😀;"));
      address->selectAll();
      QTest::keyClick(address, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(address->text(), qtText("Dlhá5Košice"));
      QTest::keyClick(Edit("firstNameEdit"), Qt::Key_End);
      QTest::keyClick(Edit("firstNameEdit"), Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(Edit("firstNameEdit")->text(), qtText("EmaDlhá5Košice"));
    });
    QVERIFY(window_->triggerAction("saveSemester"));
    QVERIFY(window_->messages.isEmpty());
    std::unique_ptr<Semester> saved;
    QVERIFY_THROWS_NO_EXCEPTION(saved = loadSemesterFile("data/zoln.csv"));
    QCOMPARE(saved->solvers.size(), size_t(4));
    QCOMPARE(std::string(saved->solvers[0].address()), win1250("Dlhá5Košice"));
    QCOMPARE(std::string(saved->solvers[0].firstName()), win1250("EmaDlhá5Košice"));
    QCOMPARE(std::string(saved->solvers[0].email()), std::string("ema@example.sk"));
    QCOMPARE(std::string(saved->solvers[3].surname()), std::string("Cyr"));
  }

  // Tab runs through the fields top to bottom, the grade items being one
  // stop, then the buttons and "Uprav"; Enter in a field is "OK".
  void theKeyboardReachesEveryControlInOrder() {
    InDialog([this] {
      QTest::mouseClick(dialog_->findChild<QCheckBox*>("editCheck"), Qt::LeftButton);
      Edit("firstNameEdit")->setFocus();
      QStringList visited;
      for (int i = 0; i < 17; ++i) {
        QWidget* focus = QApplication::focusWidget();
        visited << (focus->objectName().isEmpty() ? focus->accessibleName() : focus->objectName());
        QTest::keyClick(focus, Qt::Key_Tab);
      }
      QCOMPARE(visited,
               (QStringList{"firstNameEdit", "surnameEdit", "schoolCombo", "9", "nicknameEdit", "addressEdit",
                            "mailAddressEdit", "emailEdit", "webEdit", "birthNumberEdit", "idCardEdit", "phoneEdit",
                            "previousButton", "nextButton", "okButton", "editCheck", "firstNameEdit"}));
      QTest::keyClick(Edit("emailEdit"), Qt::Key_Return);
      QVERIFY(!dialog_->isVisible());
    });
  }

  // dialogIndex left past the end (a right-button press before solvers
  // were deleted): the dialog opens at the last solver.
  void aDialogIndexPastTheEndOpensAtTheLastSolver() {
    session().dialogIndex = 9;
    InDialog([this] {
      QCOMPARE(Edit("firstNameEdit")->text(), qtText("Ola"));
      QTest::mouseClick(Button("nextButton"), Qt::LeftButton);
      QCOMPARE(Edit("firstNameEdit")->text(), qtText("Ema"));
    });
    QCOMPARE(session().dialogIndex, 0);
  }

  // Without solvers there is nothing to show or write: the fields stay
  // empty and locked even with "Uprav" ticked, and the buttons do nothing.
  void aSemesterWithoutSolversShowsEmptyLockedFields() {
    window_.reset();
    folder_->write("data/zoln.csv", "");
    OpenWindow();
    session().dialogIndex = 2;
    InDialog([this] {
      QTest::mouseClick(dialog_->findChild<QCheckBox*>("editCheck"), Qt::LeftButton);
      for (const char* button : {"previousButton", "nextButton"}) QTest::mouseClick(Button(button), Qt::LeftButton);
      QVERIFY(!Edit("firstNameEdit")->isEnabled());
      QVERIFY(!School()->isEnabled());
      QCOMPARE(Edit("firstNameEdit")->text(), QString());
      QCOMPARE(Grades()->checkedId(), -1);
      QCOMPARE(School()->count(), 4);
    });
    QVERIFY(session().semester->solvers.empty());
    QCOMPARE(List().count(), 0);
  }

  // F4 typed while a long command runs opens the dialog afterwards; the
  // Escape and F2 typed after it, addressed to the main window, close it
  // and save.
  void keysTypedAfterF4ReachTheDialogThenTheWindow() {
    typeAhead(window_->form->windowHandle(),
              {Qt::ALT | Qt::Key_T, Qt::Key_Down, Qt::Key_Return, Qt::Key_F4, Qt::Key_Escape, Qt::Key_F2});
    // Should a key be lost, the dialog would wait for it for ever.
    bool stayedOpen = false;
    QMetaObject::invokeMethod(
        this,
        [&] {
          if (!dialog_->isVisible()) return;
          stayedOpen = true;
          dialog_->reject();
        },
        Qt::QueuedConnection);
    QTRY_VERIFY(std::filesystem::exists("data/zoln.csv.bak"));
    QVERIFY(std::filesystem::exists("out/nick3.tex"));
    QVERIFY(!stayedOpen);
    QVERIFY(!dialog_->isVisible());
  }

 private:
  void OpenWindow() {
    QVERIFY(openWindow());
    dialog_ = window_->form->findChild<SolverDatabaseDialog*>();
    QVERIFY(dialog_);
  }
  // Runs the script in the dialog once it is showing, then closes it with
  // "OK" if the script did not close it itself.
  void Expect(std::function<void()> script) {
    ran_ = false;
    QTimer::singleShot(0, this, [this, script] {
      if (!dialog_->isVisible()) return;
      dialog_->activateWindow();
      QTRY_VERIFY(dialog_->isActiveWindow());
      script();
      ran_ = true;
      if (dialog_->isVisible()) QTest::mouseClick(Button("okButton"), Qt::LeftButton);
      if (dialog_->isVisible()) dialog_->reject();
    });
  }
  // Opens the dialog with "Databáza" and no line selected.
  void InDialog(std::function<void()> script) {
    Expect(std::move(script));
    List()->clearSelection();
    QVERIFY(window_->triggerAction("openSolverDatabase"));
    QVERIFY(ran_);
    QVERIFY(!dialog_->isVisible());
  }
  // A key that types the text, as a keyboard layout with that letter does.
  static void Type(QWidget* field, const QString& text) {
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, text, Qt::NoModifier);
  }

  QLineEdit* Edit(const char* name) const { return dialog_->findChild<QLineEdit*>(name); }
  QPushButton* Button(const char* name) const { return dialog_->findChild<QPushButton*>(name); }
  QComboBox* School() const { return dialog_->findChild<QComboBox*>("schoolCombo"); }
  QButtonGroup* Grades() const { return dialog_->findChild<QButtonGroup*>(); }
  QAbstractButton* Grade(int item) const { return Grades()->button(item); }

  SolverDatabaseDialog* dialog_ = nullptr;
  bool ran_ = false;
};

QTEST_MAIN(SolverDatabaseDialogTest)
#include "solver_database_dialog_test.moc"
