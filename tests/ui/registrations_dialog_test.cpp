// "Prihlášky": the columns guessed and changed, the preview of each row
// with its school, grade and problems, a school and an action chosen in
// the preview's cells as a person chooses them, the solver already there
// with its ticks, "Zrušiť"; and the way through the main window, from
// "Načítať prihlášky..." to "Pridať", F2 and undo.
#include "ui/registrations_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <sstream>

#include "app/registration_form.h"
#include "records/cp1250.h"
#include "ui/qt_text.h"
#include "ui_support.h"

namespace {

QStringList Rows(const QTableWidget* table) {
  QStringList rows;
  for (int row = 0; row < table->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column)
      if (const QTableWidgetItem* item = table->item(row, column)) cells << item->text();
    rows << cells.join(" | ");
  }
  return rows;
}

// A form's export, UTF-8 with "," and quotes.
const char* const kForm =
    "Časová pečiatka,Meno a priezvisko,Škola,Ročník,E-mail\r\n"
    "2026/09/01,Peter Malý,\"Gymnázium, Ábelová\",kvinta,peter@example.sk\r\n"
    "2026/09/01,Ema Abel,Gymnázium Ábelová,1.,ema@example.sk\r\n"
    "2026/09/02,Ivo Neznámy,Súkromná škola Prešov,II.,\r\n";

}  // namespace

class RegistrationsDialogTest : public QObject, public WindowTest {
  Q_OBJECT

  SchoolList schools_{School("GAB", win1250("Gymnázium"), "", win1250("Dlhá 1"), win1250("Ábelová"), "98765"),
                      School("ZSK", win1250("Základná škola"), "", win1250("Krátka 2"), win1250("Košice"), "04001")};
  Semester semester_;
  Table table_;
  std::unique_ptr<SchoolMatcher> matcher_;
  std::unique_ptr<RegistrationsRequest> request_;
  std::unique_ptr<RegistrationsDialog> dialog_;

  void open() {
    semester_ = Semester();
    Solver ema = Solver::blank();
    ema.setTexts({"Ema", "Abel", "ema"});
    ema.grade = 1;
    ema.schoolIndex = 1;
    semester_.solvers.push_back(ema);
    std::istringstream in(kForm);
    table_ = readTable(in);
    matcher_ = std::make_unique<SchoolMatcher>(schools_);
    request_.reset(new RegistrationsRequest{
        table_, semester_, schools_, *matcher_,
        previewRegistrations(table_, guessColumns(table_.rows[0]), false, semester_, *matcher_)});
    dialog_ = std::make_unique<RegistrationsDialog>(*request_, nullptr);
    dialog_->show();
  }
  QTableWidget* Widget(const char* name) { return dialog_->findChild<QTableWidget*>(name); }
  QString Summary() { return dialog_->findChild<QLabel*>("summary")->text(); }

  // The cell's editor opened as a double click opens it, the choice made
  // and Enter pressed.
  void ChooseInCell(int row, int column, const QString& choice) {
    QTableWidget* preview = Widget("preview");
    preview->setCurrentCell(row, column);
    preview->editItem(preview->item(row, column));
    auto* editor = qobject_cast<QComboBox*>(preview->indexWidget(preview->model()->index(row, column)));
    QVERIFY(editor);
    const int at = editor->findText(choice);
    QVERIFY2(at >= 0, qPrintable(choice));
    editor->setCurrentIndex(at);
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits what its editor holds once the key's event is over.
    QCoreApplication::processEvents();
    QVERIFY(!preview->indexWidget(preview->model()->index(row, column)));
  }

 private slots:
  void cleanup() {
    dialog_.reset();
    closeAll();
  }

  void showsTheGuessedColumnsAndEveryRowAsItWillBeStored() {
    open();
    QCOMPARE(dialog_->windowTitle(), qtText("Prihlášky"));
    auto* mapping = Widget("mapping");
    QCOMPARE(mapping->rowCount(), 5);
    auto* field = qobject_cast<QComboBox*>(mapping->cellWidget(1, 1));
    QCOMPARE(field->accessibleName(), qtText("Meno a priezvisko"));
    QCOMPARE(field->currentText(), qtText("Meno a priezvisko"));
    QCOMPARE(qobject_cast<QComboBox*>(mapping->cellWidget(0, 1))->currentText(), qtText("(nepoužiť)"));
    QCOMPARE(Rows(Widget("preview")),
             (QStringList{
                 qtText("2 | Pridať | Peter | Malý | GAB – Gymnázium, Dlhá 1, Ábelová | 1 | peter@example.sk | "),
                 qtText("3 | Preskočiť | Ema | Abel | GAB – Gymnázium, Dlhá 1, Ábelová | 1 | ema@example.sk | "
                        "už je: Abel Ema (rovnaké meno)"),
                 qtText("4 | Pridať | Ivo | Neznámy | ? Súkromná škola Prešov | 2 |  | "
                        "neznáma škola: Súkromná škola Prešov")}));
    QCOMPARE(Summary(), qtText("Riadkov: 3. Pridá sa: 1, aktualizuje sa: 0, preskočí sa: 1, čaká na voľbu: 1."));
  }

  void aSchoolChosenInTheCellTakesTheRow() {
    open();
    ChooseInCell(2, RegistrationsDialog::kSchool, qtText("ZSK – Základná škola, Krátka 2, Košice"));
    QCOMPARE(Widget("preview")->item(2, RegistrationsDialog::kSchool)->text(),
             qtText("ZSK – Základná škola, Krátka 2, Košice"));
    QCOMPARE(Widget("preview")->item(2, RegistrationsDialog::kProblems)->text(), QString());
    QCOMPARE(dialog_->registrations().rows[2].solver.schoolIndex, 1);
    QCOMPARE(Summary(), qtText("Riadkov: 3. Pridá sa: 2, aktualizuje sa: 0, preskočí sa: 1, čaká na voľbu: 0."));
    // A grade taken away leaves the row waiting again.
    ChooseInCell(2, RegistrationsDialog::kGrade, qtText("?"));
    QCOMPARE(Widget("preview")->item(2, RegistrationsDialog::kProblems)->text(), qtText("nečitateľný ročník: II."));
    // Choices survive a change of the mapping.
    qobject_cast<QComboBox*>(Widget("mapping")->cellWidget(4, 1))->setCurrentIndex(0);
    QCOMPARE(Widget("preview")->item(0, RegistrationsDialog::kEmail)->text(), QString());
    QCOMPARE(dialog_->registrations().rows[2].solver.schoolIndex, 1);
    QCOMPARE(dialog_->registrations().mapping[4], FormField::None);
  }

  void theSolverAlreadyThereIsShownWithItsTicks() {
    open();
    Widget("preview")->setCurrentCell(1, RegistrationsDialog::kFirstName);
    auto* duplicate = dialog_->findChild<QLabel*>("duplicate");
    QVERIFY(duplicate->isVisible());
    QVERIFY2(duplicate->text().contains(qtText("už ako Ema Abel, 1. ročník, Základná škola")),
             qPrintable(duplicate->text()));
    // Only the filled fields that differ have a tick: the school (the
    // e-mail was empty and is filled anyway, the grade is the same); it
    // counts once the row updates.
    auto ticks = [&] { return dialog_->findChild<QWidget*>("replaceFields")->findChildren<QCheckBox*>(); };
    QCOMPARE(ticks().size(), 1);
    QCOMPARE(ticks()[0]->text(), qtText("Zmeniť školu: „Základná škola, Krátka 2, Košice“ → „Gymnázium, Dlhá 1, Ábelová“"));
    QVERIFY(!ticks()[0]->isEnabled());
    ChooseInCell(1, RegistrationsDialog::kAction, qtText("Aktualizovať"));
    QCOMPARE(dialog_->registrations().rows[1].action, RowAction::Update);
    QVERIFY(ticks()[0]->isEnabled());
    ticks()[0]->click();
    QVERIFY(dialog_->registrations().rows[1].replace[kMergeSchool]);
    QCOMPARE(Summary(), qtText("Riadkov: 3. Pridá sa: 1, aktualizuje sa: 1, preskočí sa: 0, čaká na voľbu: 1."));
    dialog_->findChild<QPushButton*>("add")->click();
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
  }

  void zrusitRejects() {
    open();
    dialog_->findChild<QPushButton*>("cancel")->click();
    QCOMPARE(dialog_->result(), int(QDialog::Rejected));
  }

  // Through the main window: the unknown school chosen, "Pridať", F2: the
  // new solvers at the end of the file; Ctrl+Z and F2 give the file back.
  void theTableThroughTheMainWindowIsOneUndoableChange() {
    QVERIFY(openOn(kSchools, kSemester));
    const std::string original = readBytes("data/zoln.csv");
    writeBytes("prihlasky.csv", kForm);
    window_->dialogs.nextRegistrationTables = {QStringLiteral("prihlasky.csv")};
    window_->dialogs.nextRegistrationActions = {[&](RegistrationsDialog& dialog) {
      auto* preview = dialog.findChild<QTableWidget*>("preview");
      QCOMPARE(preview->item(1, RegistrationsDialog::kAction)->text(), qtText("Preskočiť"));
      dialog.choose(2, RegistrationsDialog::kSchool, 2);
      dialog.findChild<QPushButton*>("add")->click();
    }};
    QVERIFY(window_->triggerAction("importRegistrations"));
    QVERIFY(window_->dialogs.nextRegistrationActions.isEmpty());
    QCOMPARE(List().count(), 5);
    QCOMPARE(window_->action("undo")->text(), qtText("Späť: prihlášky – 2 riešitelia"));
    window_->key(Qt::Key_F2);
    const std::string saved = readBytes("data/zoln.csv");
    QCOMPARE(cp1250ToUtf8(saved.substr(original.size())),
             std::string("Peter;Malý;0;1;;;;peter@example.sk;;;;;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0\r\n"
                         "Ivo;Neznámy;2;2;;;;;;;;;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0\r\n"));
    window_->key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(List().count(), 3);
    window_->key(Qt::Key_F2);
    QVERIFY(readBytes("data/zoln.csv") == original);
    QVERIFY(window_->messages.isEmpty());
  }
};

QTEST_MAIN(RegistrationsDialogTest)
#include "registrations_dialog_test.moc"
