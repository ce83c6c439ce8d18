// The solver database dialog, opened from the main window and driven with
// real mouse and key events while it is modal.
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "files/datafiles.h"
#include "records/cp1250.h"
#include "state/state.h"
#include "ui/form2.h"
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

QString Utf8(const char* text) { return QString::fromUtf8(text); }
QString Shown(const std::string& cp1250) { return QString::fromStdString(Cp1250ToUtf8(cp1250)); }

}  // namespace

class Form2Test : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    ResetProgramState();
    folder_ = std::make_unique<SeminarFolder>();
    folder_->Write("data/zoln.sko", kTwinSchools);
    std::string semester;
    for (const char* solver : kSolvers) semester += std::string(solver) + kNoPoints;
    folder_->Write("data/zoln.csv", semester);
    OpenWindow();
    QCOMPARE(List()->count(), 4);
  }
  void cleanup() {
    window_.reset();
    folder_.reset();
    ResetProgramState();
  }

  void showPosShowsEverySolverField() {
    InDialog([this] {
      QCOMPARE(dialog_->windowTitle(), Utf8("Databáza riešiteľov:"));
      QCOMPARE(dialog_->size(), QSize(380, 397));
      const QStringList texts{"Ema", "Abel", "ema", Utf8("Dlhá 5"), "P.O. Box 1", "ema@example.sk", "ema.sk",
                              "015505/1234", "EA1", "0900 111"};
      const char* edits[] = {"Edit1", "Edit2", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11"};
      for (int i = 0; i < texts.size(); ++i) QCOMPARE(Edit(edits[i])->text(), texts[i]);
      QCOMPARE(School()->currentText(), Shown(App().Schools[0].LongLabel()));
      QCOMPARE(Grades()->checkedId(), 1);
      QCOMPARE(Grade(4)->text(), Utf8("4 "));
    });
    // The drop-down list is rebuilt on every showing: each school once.
    for (int again = 0; again < 2; ++again) InDialog([] {});
    InDialog([this] {
      QCOMPARE(School()->count(), 4);
      for (int i = 0; i < 4; ++i) QCOMPARE(School()->itemText(i), Shown(App().Schools[size_t(i)].LongLabel()));
    });
  }

  void theButtonsStepThroughTheSolversWrappingAtBothEnds() {
    InDialog([this] {
      QTest::mouseClick(Button("Button1"), Qt::LeftButton);
      QCOMPARE(Edit("Edit1")->text(), Utf8("Ola"));
      QTest::keyClick(dialog_, Qt::Key_N, Qt::AltModifier);
      QTRY_COMPARE(Edit("Edit1")->text(), Utf8("Ema"));  // an accelerator clicks with a short animation
      QTest::mouseClick(Button("Button2"), Qt::LeftButton);
      QCOMPARE(Edit("Edit2")->text(), Utf8("Šťastný"));
      QTest::keyClick(dialog_, Qt::Key_P, Qt::AltModifier);
      QTRY_COMPARE(Edit("Edit1")->text(), Utf8("Ema"));
    });
  }

  void aDoubleClickOpensTheDialogAtThatSolver() {
    Expect([this] { QCOMPARE(Edit("Edit1")->text(), Utf8("Ivan")); });
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, List()->visualItemRect(List()->item(2)).center());
    QVERIFY(ran_);
  }

  // Schools and grades follow their items even when nothing is touched: the
  // later of two equal labels wins, item "9" is grade 9, a school index past
  // the list shows an empty text and stays.
  void untouchedFieldsAreWrittenBackByTheirRules() {
    InDialog([this] {
      QVERIFY(!Edit("Edit1")->isEnabled());
      for (int step = 0; step < 3; ++step) {
        QTest::mouseClick(Button("Button2"), Qt::LeftButton);
        if (step == 1) {
          QCOMPARE(School()->currentText(), QString());
          QCOMPARE(Grades()->checkedId(), 4);
        }
      }
      QCOMPARE(Grades()->checkedId(), -1);
    });
    const auto& solvers = App().CurSemester->Solvers;
    const int32_t schools[] = {0, 3, 7, 2};
    const int32_t grades[] = {1, 9, 4, -1};
    for (size_t i = 0; i < 4; ++i) {
      QCOMPARE(solvers[i].SchoolIndex, schools[i]);
      QCOMPARE(solvers[i].Grade, grades[i]);
    }
    QCOMPARE(solvers[1].Surname, Win1250("Šťastný"));
  }

  // A field the user did not change keeps the solver's own bytes, even
  // characters the fields would refuse when typed (a lone LF and a tab are
  // ordinary characters of a field in the semester file).
  void browsingKeepsTextsTheFieldsWouldRefuse() {
    Riesitel& ema = App().CurSemester->Solvers[0];
    ema.Address = Win1250("Dlhá 5\n\tNitra");
    InDialog([this] {
      QTest::mouseClick(Button("Button2"), Qt::LeftButton);
      QTest::mouseClick(Button("Button1"), Qt::LeftButton);
    });
    QCOMPARE(App().CurSemester->Solvers[0].Address, Win1250("Dlhá 5\n\tNitra"));
  }

  void upravEnablesTheFieldsAndClosingWritesBackAndRedisplays() {
    InDialog([this] {
      QTest::keyClicks(Edit("Edit2"), "Zeman");
      QCOMPARE(Edit("Edit2")->text(), Utf8("Abel"));
      QTest::mouseClick(dialog_->findChild<QCheckBox*>("CheckBox1"), Qt::LeftButton);
      for (QWidget* field : std::initializer_list<QWidget*>{Edit("Edit1"), Edit("Edit11"), School(), Grade(0)})
        QVERIFY(field->isEnabled());
      Edit("Edit2")->selectAll();
      QTest::keyClicks(Edit("Edit2"), "Zeman");
      Type(Edit("Edit2"), Utf8("ová"));
      QTest::mouseClick(Grade(0), Qt::LeftButton);
      // A school chosen from the drop-down list; then a text that is no
      // school's label, which leaves the school as it was.
      School()->setCurrentIndex(2);
      QTest::mouseClick(Button("Button2"), Qt::LeftButton);
      School()->lineEdit()->selectAll();
      QTest::keyClicks(School()->lineEdit(), "Nijaka");
      dialog_->close();  // the title bar's close button
    });
    const auto& solvers = App().CurSemester->Solvers;
    QCOMPARE(solvers[0].Surname, Win1250("Zemanová"));
    QCOMPARE(solvers[0].Grade, 9);
    QCOMPARE(solvers[0].SchoolIndex, 2);
    QCOMPARE(solvers[1].SchoolIndex, 1);  // untouched, it would have become 3
    QVERIFY(List()->item(0)->text().contains(Utf8("Zemanová Ema")));
    // "Uprav" stays ticked for the next showing.
    InDialog([this] { QVERIFY(Edit("Edit1")->isEnabled()); });
  }

  // A ";" or a line break in a text would break the solver's line of the
  // semester file; neither they nor letters that Windows-1250 lacks get in.
  void textFieldsRefuseWhatTheSemesterFileCannotHold() {
    InDialog([this] {
      QTest::mouseClick(dialog_->findChild<QCheckBox*>("CheckBox1"), Qt::LeftButton);
      QLineEdit* address = Edit("Edit5");
      address->clear();
      for (const char* typed : {"a", ";", "\n", "\r", "b"}) Type(address, Utf8(typed));
      for (const char* typed : {"ž", "ж", "😀", "ñ"}) Type(address, Utf8(typed));
      QCOMPARE(address->text(), Utf8("abž"));
      QApplication::clipboard()->setText(Utf8("Dlhá;5\r\nKošice\tж😀;"));
      address->selectAll();
      QTest::keyClick(address, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(address->text(), Utf8("Dlhá5Košice"));
      QTest::keyClick(Edit("Edit1"), Qt::Key_End);
      QTest::keyClick(Edit("Edit1"), Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(Edit("Edit1")->text(), Utf8("EmaDlhá5Košice"));
    });
    QVERIFY(window_->TriggerAction("Zap1"));
    QVERIFY(window_->messages.isEmpty());
    std::unique_ptr<Semester> saved;
    QVERIFY_THROWS_NO_EXCEPTION(saved = LoadSemesterFile("data/zoln.csv"));
    QCOMPARE(saved->Solvers.size(), size_t(4));
    QCOMPARE(saved->Solvers[0].Address, Win1250("Dlhá5Košice"));
    QCOMPARE(saved->Solvers[0].FirstName, Win1250("EmaDlhá5Košice"));
    QCOMPARE(saved->Solvers[0].Email, std::string("ema@example.sk"));
    QCOMPARE(saved->Solvers[3].Surname, std::string("Cyr"));
  }

  // Tab runs through the fields top to bottom, the grade items being one
  // stop, then the buttons and "Uprav"; Enter in a field is "OK".
  void theKeyboardReachesEveryControlInOrder() {
    InDialog([this] {
      QTest::mouseClick(dialog_->findChild<QCheckBox*>("CheckBox1"), Qt::LeftButton);
      Edit("Edit1")->setFocus();
      QStringList visited;
      for (int i = 0; i < 17; ++i) {
        QWidget* focus = QApplication::focusWidget();
        visited << (focus->objectName().isEmpty() ? focus->accessibleName() : focus->objectName());
        QTest::keyClick(focus, Qt::Key_Tab);
      }
      QCOMPARE(visited, (QStringList{"Edit1", "Edit2", "ComboBox1", "9", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8",
                                     "Edit9", "Edit10", "Edit11", "Button1", "Button2", "Button3", "CheckBox1", "Edit1"}));
      QTest::keyClick(Edit("Edit7"), Qt::Key_Return);
      QVERIFY(!dialog_->isVisible());
    });
  }

  // DialogIndex left past the end (a right-button press before solvers
  // were deleted): the dialog opens at the last solver.
  void aDialogIndexPastTheEndOpensAtTheLastSolver() {
    App().DialogIndex = 9;
    InDialog([this] {
      QCOMPARE(Edit("Edit1")->text(), Utf8("Ola"));
      QTest::mouseClick(Button("Button2"), Qt::LeftButton);
      QCOMPARE(Edit("Edit1")->text(), Utf8("Ema"));
    });
    QCOMPARE(App().DialogIndex, 0);
  }

  // Without solvers there is nothing to show or write: the fields stay
  // empty and locked even with "Uprav" ticked, and the buttons do nothing.
  void aSemesterWithoutSolversShowsEmptyLockedFields() {
    window_.reset();
    folder_->Write("data/zoln.csv", "");
    OpenWindow();
    App().DialogIndex = 2;
    InDialog([this] {
      QTest::mouseClick(dialog_->findChild<QCheckBox*>("CheckBox1"), Qt::LeftButton);
      for (const char* button : {"Button1", "Button2"}) QTest::mouseClick(Button(button), Qt::LeftButton);
      QVERIFY(!Edit("Edit1")->isEnabled());
      QVERIFY(!School()->isEnabled());
      QCOMPARE(Edit("Edit1")->text(), QString());
      QCOMPARE(Grades()->checkedId(), -1);
      QCOMPARE(School()->count(), 4);
    });
    QVERIFY(App().CurSemester->Solvers.empty());
    QCOMPARE(List()->count(), 0);
  }

 private:
  void OpenWindow() {
    window_ = std::make_unique<Window>();
    QVERIFY(window_->Show());
    dialog_ = window_->form->findChild<TForm2*>();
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
      if (dialog_->isVisible()) QTest::mouseClick(Button("Button3"), Qt::LeftButton);
      if (dialog_->isVisible()) dialog_->reject();
    });
  }
  // Opens the dialog with "Databáza" and no line selected.
  void InDialog(std::function<void()> script) {
    Expect(std::move(script));
    List()->clearSelection();
    QVERIFY(window_->TriggerAction("Zobraz1"));
    QVERIFY(ran_);
    QVERIFY(!dialog_->isVisible());
  }
  // A key that types the text, as a keyboard layout with that letter does.
  static void Type(QWidget* field, const QString& text) {
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, text, Qt::NoModifier);
  }

  QListWidget* List() const { return window_->List(); }
  QLineEdit* Edit(const char* name) const { return dialog_->findChild<QLineEdit*>(name); }
  QPushButton* Button(const char* name) const { return dialog_->findChild<QPushButton*>(name); }
  QComboBox* School() const { return dialog_->findChild<QComboBox*>("ComboBox1"); }
  QButtonGroup* Grades() const { return dialog_->findChild<QButtonGroup*>(); }
  QAbstractButton* Grade(int item) const { return Grades()->button(item); }

  std::unique_ptr<SeminarFolder> folder_;
  std::unique_ptr<Window> window_;
  TForm2* dialog_ = nullptr;
  bool ran_ = false;
};

QTEST_MAIN(Form2Test)
#include "form2_test.moc"
