// The preview of points taken back from correctors' sheets: the changes it
// lists and leaves out, a conflict chosen, an unmatched row assigned, the
// invalid values and refused files it shows, and "Zrušiť"; and the round
// trip through the main window, from "Hárok pre opravovateľov (CSV)..." to
// "Načítať body z hárkov (CSV)...", F2 and undo.
#include "ui/sheet_import_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <sstream>

#include "records/cp1250.h"
#include "support/sheet_cells.h"
#include "ui/points_entry_dialog.h"
#include "ui/qt_text.h"
#include "ui_support.h"

namespace {

Sheet ReadSheet(const std::string& utf8) {
  std::istringstream in(utf8);
  return readSheet(in);
}

// The texts of a table's rows, cells holding a control left out.
QStringList Rows(const QTableView* table) {
  const QAbstractItemModel& model = *table->model();
  QStringList rows;
  for (int row = 0; row < model.rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
      if (const QVariant text = model.index(row, column).data(); text.isValid()) cells << text.toString();
    rows << cells.join(" | ");
  }
  return rows;
}

QString CellsText(const std::vector<PointChange>& cells) {
  QStringList texts;
  for (const PointChange& cell : cells)
    texts << QString("%1/%2=%3").arg(cell.solver).arg(cell.problem).arg(cell.newValue);
  return texts.join(' ');
}

}  // namespace

class SheetImportDialogTest : public QObject, public WindowTest {
  Q_OBJECT

  SchoolList schools_{School("GAB", "", "", "", "", ""), School("ZSK", "", "", "", "", "")};
  Semester semester_;
  std::unique_ptr<SheetImportDialog> dialog_;

  // Abel and Bors; two sheets of series 1 that agree on Abel's 1, disagree
  // on Bors's 2, one with a row for nobody, one with a value out of range;
  // and a sheet of series 2.
  void open() {
    semester_ = Semester();
    for (const auto& [surname, first, school] : {std::tuple{"Abel", "Ema", 0}, std::tuple{"Bors", "Ivan", 1}}) {
      Solver solver = Solver::blank();
      solver.setSurname(surname);
      solver.setFirstName(first);
      solver.schoolIndex = school;
      semester_.solvers.push_back(solver);
    }
    const std::string abel = sheetKey(0, semester_.solvers[0]);
    const std::string bors = sheetKey(1, semester_.solvers[1]);
    const std::string head = "Kľúč (1. séria);Priezvisko;Meno;Škola;1;2;3\r\n";
    std::vector<std::pair<std::filesystem::path, Sheet>> sheets;
    sheets.emplace_back("prvý.csv", ReadSheet(head + abel + ";Abel;Ema;GAB;5;;\r\n" + bors + ";Bors;Ivan;ZSK;;7;\r\n" +
                                              ";Cyril;Nový;GAB;;3;4\r\n"));
    sheets.emplace_back("druhý.csv", ReadSheet(head + abel + ";Abel;Ema;GAB;5;;x\r\n;Bors;Ivan;ZSK;;8;\r\n"));
    sheets.emplace_back("tretí.csv", ReadSheet("Kľúč (2. séria);1\r\n" + abel + ";1\r\n"));
    dialog_ = std::make_unique<SheetImportDialog>(matchSheets(semester_, schools_, 1, std::move(sheets)), semester_,
                                                  schools_, nullptr);
    dialog_->show();
  }
  QTableWidget* Table(const char* name) { return dialog_->findChild<QTableWidget*>(name); }
  QTableView* Changes() { return dialog_->findChild<QTableView*>("changes"); }
  // A tick of the changes' first column set or cleared, as a click does.
  void Tick(int row, Qt::CheckState state) {
    QVERIFY(Changes()->model()->setData(Changes()->model()->index(row, 0), state, Qt::CheckStateRole));
  }
  QPushButton* Button(const char* name) { return dialog_->findChild<QPushButton*>(name); }

  // The main window on the sample seminar, showing series 2, where nobody
  // has points yet.
  void openSeminar() {
    QVERIFY(openOn(kSchools, kSemester));
    Radio("seriesGroup", 1)->click();
  }
  // "Hárok pre opravovateľov (CSV)...": the bytes written.
  std::string handOut() {
    window_->dialogs.nextSaveAnswers = {QStringLiteral("out/harok.csv")};
    if (!window_->triggerAction("saveShownPointsSheet")) return {};
    return readBytes("out/harok.csv");
  }
  // "Načítať body z hárkov (CSV)..." with these files; the preview is
  // handed to act.
  void takeBack(const QStringList& files, std::function<void(SheetImportDialog&)> act) {
    window_->dialogs.nextOpenFilesAnswers = {files};
    window_->dialogs.nextSheetActions = {std::move(act)};
    QVERIFY(window_->triggerAction("importPointsSheets"));
    QVERIFY(window_->dialogs.nextSheetActions.isEmpty());
  }
  // Enter in the list on the solver's line, the points typed into the
  // points entry dialog's box, "ok".
  void typePoints(int line, int problem, const char* text) {
    List().setCurrentRow(line);
    window_->key(Qt::Key_Return);
    auto* dialog = window_->form->findChild<PointsEntryDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("problem%1Edit").arg(problem));
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::fromUtf8(text));
    dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    QVERIFY(!dialog->isVisible());
  }

 private slots:
  void cleanup() {
    dialog_.reset();
    closeAll();
  }

  void showsEveryChangeWhereItCameFromAndHowItWasMatched() {
    open();
    QCOMPARE(Rows(Changes()), (QStringList{qtText("Abel Ema, GAB | 1 | - → 5 | prvý.csv, riadok 2 | kľúč")}));
    QCOMPARE(Changes()->accessibleName(), qtText("Zmeny"));
    QCOMPARE(Rows(Table("invalid")), (QStringList{qtText("druhý.csv, riadok 2 | G | 3 | x")}));
    QCOMPARE(Rows(Table("refused")).size(), 1);
    QVERIFY(Rows(Table("refused"))[0].contains(qtText("tretí.csv' je pre 2. sériu")));
    QCOMPARE(dialog_->findChild<QLabel*>("summary")->text(),
             qtText("Hárky: 2. Zmeny: 1, konflikty: 1, riadky bez riešiteľa: 1, neplatné hodnoty: 1."));
    // Unticked, a change is left out.
    Tick(0, Qt::Unchecked);
    QCOMPARE(CellsText(dialog_->chosen()), QString());
    Tick(0, Qt::Checked);
    QCOMPARE(CellsText(dialog_->chosen()), QString("0/1=5"));
  }

  void aConflictGivesNothingUntilOneValueIsChosen() {
    open();
    QTableWidget* conflicts = Table("conflicts");
    QCOMPARE(Rows(conflicts), (QStringList{qtText("Bors Ivan, ZSK | 2 | -")}));
    auto* choice = qobject_cast<QComboBox*>(conflicts->cellWidget(0, 3));
    QVERIFY(choice);
    QCOMPARE(choice->accessibleName(), qtText("Použiť hodnotu"));
    QCOMPARE(choice->count(), 3);
    QCOMPARE(choice->itemText(1), qtText("7 – prvý.csv, riadok 3 (kľúč)"));
    QCOMPARE(choice->itemText(2), qtText("8 – druhý.csv, riadok 3 (meno a škola)"));
    QCOMPARE(CellsText(dialog_->chosen()), QString("0/1=5"));
    choice->setCurrentIndex(2);
    QCOMPARE(CellsText(dialog_->chosen()), QString("0/1=5 1/2=8"));
    QTest::mouseClick(Button("apply"), Qt::LeftButton);
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
  }

  void anUnmatchedRowAssignedAddsItsValues() {
    open();
    QTableWidget* unmatched = Table("unmatched");
    QCOMPARE(Rows(unmatched), (QStringList{qtText("prvý.csv, riadok 4 | Cyril Nový, GAB | 2: 3, 3: 4")}));
    auto* choice = qobject_cast<QComboBox*>(unmatched->cellWidget(0, 3));
    QVERIFY(choice);
    QCOMPARE(choice->currentText(), qtText("— vynechať —"));
    choice->setCurrentIndex(1);  // Abel
    QCOMPARE(Rows(Changes()),
             (QStringList{qtText("Abel Ema, GAB | 1 | - → 5 | prvý.csv, riadok 2 | kľúč"),
                          qtText("Abel Ema, GAB | 2 | - → 3 | prvý.csv, riadok 4 | priradený ručne"),
                          qtText("Abel Ema, GAB | 3 | - → 4 | prvý.csv, riadok 4 | priradený ručne")}));
    QCOMPARE(CellsText(dialog_->chosen()), QString("0/1=5 0/2=3 0/3=4"));
    choice->setCurrentIndex(0);  // left out again
    QCOMPARE(CellsText(dialog_->chosen()), QString("0/1=5"));
  }

  void cancelChangesNothing() {
    open();
    const ScoreGrid before = semester_.solvers[0].scores;
    QTest::mouseClick(Button("cancel"), Qt::LeftButton);
    QCOMPARE(dialog_->result(), int(QDialog::Rejected));
    QVERIFY(dialog_->isHidden());
    QVERIFY(semester_.solvers[0].scores == before);
  }

  // A sheet filled in elsewhere (its bytes edited), taken back with
  // "Použiť" and saved with F2, gives the file that typing the same points
  // into the points entry dialog gives; undone, the list and the file are
  // as before.
  void theRoundTripSavesWhatThePointsEntryDialogWould() {
    openSeminar();
    const std::string original = readBytes("data/zoln.csv");
    const QStringList linesBefore = List().texts();
    std::string sheet = handOut();
    QVERIFY(fillSheetCell(sheet, "Abel", 1, "7"));
    QVERIFY(fillSheetCell(sheet, "Bors", 3, "5"));
    QVERIFY(fillSheetCell(sheet, "Šťastný", 9, "0"));
    writeBytes("out/vyplneny.csv", sheet);
    QStringList changes;
    takeBack({QStringLiteral("out/vyplneny.csv")}, [&](SheetImportDialog& dialog) {
      changes = Rows(dialog.findChild<QTableView*>("changes"));
      dialog.findChild<QPushButton*>("apply")->click();
    });
    QCOMPARE(changes, (QStringList{qtText("Abel Ema, GAB | 1 | - → 7 | vyplneny.csv, riadok 2 | kľúč"),
                                   qtText("Šťastný Ján, ZSK | 9 | - → 0 | vyplneny.csv, riadok 3 | kľúč"),
                                   qtText("Bors Ivan, .ZS | 3 | - → 5 | vyplneny.csv, riadok 4 | kľúč")}));
    QVERIFY(Line(0).contains(QStringLiteral(" 7 - - - - - - - -   7  35")));
    QCOMPARE(window_->action("undo")->text(), qtText("Späť: body z hárkov – 2. séria"));
    window_->key(Qt::Key_F2);
    const std::string imported = readBytes("data/zoln.csv");
    QVERIFY(imported != original);

    window_->key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(List().texts(), linesBefore);
    window_->key(Qt::Key_F2);
    QVERIFY(readBytes("data/zoln.csv") == original);

    typePoints(0, 1, "7");
    typePoints(2, 3, "5");
    typePoints(1, 9, "0");
    window_->key(Qt::Key_F2);
    QVERIFY(readBytes("data/zoln.csv") == imported);
    QVERIFY(window_->messages.isEmpty());
  }

  // Two sheets that disagree on one cell show that conflict and nothing
  // else; the value chosen is the one stored.
  void twoSheetsThatDisagreeGiveTheirConflictAndTheChoiceIsApplied() {
    openSeminar();
    const std::string sheet = handOut();
    std::string first = sheet;
    std::string second = sheet;
    QVERIFY(fillSheetCell(first, "Bors", 2, "6"));
    QVERIFY(fillSheetCell(second, "Bors", 2, "8"));
    writeBytes("out/prvy.csv", first);
    writeBytes("out/druhy.csv", second);
    QStringList changes, conflicts, offers;
    takeBack({QStringLiteral("out/prvy.csv"), QStringLiteral("out/druhy.csv")}, [&](SheetImportDialog& dialog) {
      changes = Rows(dialog.findChild<QTableView*>("changes"));
      auto* table = dialog.findChild<QTableWidget*>("conflicts");
      conflicts = Rows(table);
      auto* choice = qobject_cast<QComboBox*>(table->cellWidget(0, 3));
      for (int i = 0; i < choice->count(); ++i) offers << choice->itemText(i);
      choice->setCurrentIndex(2);
      dialog.findChild<QPushButton*>("apply")->click();
    });
    QCOMPARE(changes, QStringList());
    QCOMPARE(conflicts, QStringList{qtText("Bors Ivan, .ZS | 2 | -")});
    QCOMPARE(offers, (QStringList{qtText("— nevybraté —"), qtText("6 – prvy.csv, riadok 4 (kľúč)"),
                                  qtText("8 – druhy.csv, riadok 4 (kľúč)")}));
    QCOMPARE(session().semester->solvers[2].cell(2, 2), 8);
    QCOMPARE(session().history.size(), size_t{1});
  }
};

QTEST_MAIN(SheetImportDialogTest)
#include "sheet_import_dialog_test.moc"
