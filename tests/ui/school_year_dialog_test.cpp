// "Školský rok": the two parts' boxes with their "..." buttons, the pairs'
// list with "Ten istý" and "Iný", and the menu "Rok" on two semesters
// through the real dialogs.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "files/file_read.h"
#include "ui/qt_text.h"
#include "ui/school_year_dialog.h"
#include "ui_support.h"

namespace {

// A caption matches either the button's text without its "&" mnemonic marks or its accessible
// name; the first match wins, and null comes back when there is none, which most callers here
// dereference unchecked.
QPushButton* button(QWidget& dialog, const QString& caption) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text().remove('&') == caption || button->accessibleName() == caption) return button;
  return nullptr;
}

QLineEdit* box(QWidget& dialog, const char* caption) {
  for (QLineEdit* box : dialog.findChildren<QLineEdit*>())
    if (box->accessibleName() == QString::fromUtf8(caption)) return box;
  return nullptr;
}

// A semester line, UTF-8: names, school, grade, the final total.
QString line(const char* first, const char* surname, int school, int grade, int total) {
  // Twelve fields, the last eight empty. Both names go in with one arg() call, so a "%" in a name
  // is not taken for a marker; the numbers then fill %3 and %4 in turn.
  QString text = QString::fromUtf8("%1;%2;%3;%4;;;;;;;;")
                     .arg(QString::fromUtf8(first), QString::fromUtf8(surname))
                     .arg(school)
                     .arg(grade);
  // Each of the three series adds nine unfilled problems, a 0 and the same total, so a total of 30
  // ends every series with ";0;30".
  for (int series = 0; series < 3; ++series) text += QStringLiteral(";-;-;-;-;-;-;-;-;-;0;%1").arg(total);
  return text;
}

}  // namespace

class SchoolYearDialogTest : public QObject, public WindowTest {
  Q_OBJECT

 private slots:
  void cleanup() { closeAll(); }

  void partsTypedOrChosen() {
    SchoolYearDialog dialog;
    QCOMPARE(dialog.windowTitle(), QString::fromUtf8("Školský rok"));
    QLineEdit* winter = box(dialog, "Zimná časť");
    QLineEdit* summer = box(dialog, "Letná časť");
    QVERIFY(winter && summer);
    dialog.setParts({std::filesystem::path("data") / "zima.csv", {}});
    QCOMPARE(winter->text(), QStringLiteral("data/zima.csv"));
    QLineEdit* browsed = nullptr;
    // Stands in for the file chooser: the dialog only reports which box wants a path, and the slot
    // writes it there. parts() must then read it back from the box.
    connect(&dialog, &SchoolYearDialog::browse, this, [&](QLineEdit* which) {
      browsed = which;
      which->setText(QStringLiteral("/tmp/leto.csv"));
    });
    button(dialog, QString::fromUtf8("Letná časť ..."))->click();
    QCOMPARE(browsed, summer);
    QCOMPARE(dialog.parts(), (YearParts{std::filesystem::path("data") / "zima.csv", "/tmp/leto.csv"}));
    QVERIFY(button(dialog, QStringLiteral("OK")) && button(dialog, QString::fromUtf8("Zrušiť")));
  }

  // Each selected line takes the choice; a line not chosen stays so.
  void pairsChosenOneByOne() {
    // The last two pairs have identical texts, so a choice has to be kept by row: answering row 1
    // must leave row 2 without a value. Row 1 also starts as false, which shows that an earlier
    // answer can be replaced.
    YearChoicesDialog dialog({{"Novák Ján", "Novák Ján", "iná škola", std::nullopt},
                              {"Malá Eva", "Malá Eva", "viac možností", false},
                              {"Malá Eva", "Malá Eva", "viac možností", std::nullopt}});
    auto* table = dialog.findChild<QTableWidget*>();
    QCOMPARE(table->item(1, 3)->text(), QString::fromUtf8("Iný"));
    table->selectRow(0);
    button(dialog, QString::fromUtf8("Ten istý"))->click();
    table->selectRow(1);
    button(dialog, QString::fromUtf8("Ten istý"))->click();
    QCOMPARE(table->item(0, 3)->text(), QString::fromUtf8("Ten istý"));
    QCOMPARE(dialog.choices(), (std::vector<std::optional<bool>>{true, true, std::nullopt}));
  }

  // "Rok → Školský rok..." with the summer file typed into "Letná časť:",
  // "OK", then "Rok → Poradie za rok..." as rok.csv.
  void theMenuThroughTheRealDialog() {
    startFolder();
    folder_->write("data/zoln.sko", "GAB;Gymnázium;;Dlhá 1;Ábelová;98765\r\n");
    // School 0 is the only line of zoln.sko. Ema is spelled differently in the two files but has
    // the same school and grade, and is joined without a question; Ján and Ivo each appear in one
    // part only.
    folder_->write("data/zoln.csv",
                   (line("Ema", "Ábelová", 0, 1, 30) + "\r\n" + line("Ján", "Novák", 0, 2, 20) + "\r\n").toStdString());
    folder_->write("data/leto.csv",
                   (line("Ema", "Abelova", 0, 1, 25) + "\r\n" + line("Ivo", "Nový", 0, 9, 60) + "\r\n").toStdString());
    QVERIFY(openWindow());
    window_->dialogs.unexpectedDialogHook = nullptr;
    // Queued before the action is triggered, because the modal dialog holds triggerAction() until
    // it closes; the lambda runs inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<SchoolYearDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      QTest::keyClicks(box(*dialog, "Letná časť"), QStringLiteral("data/leto.csv"));
      button(*dialog, QStringLiteral("OK"))->click();
    });
    QVERIFY(window_->triggerAction("openSchoolYear"));
    QVERIFY(fileExists(std::filesystem::path("data") / "zoln.csv.rok"));
    window_->dialogs.nextSaveAnswers = {QStringLiteral("out/rok.csv")};
    QVERIFY(window_->triggerAction("saveYearRanking"));
    // Ranked by the sum of both parts: Ivo 60, Ema 30 + 25 = 55, Ján 20. A part somebody missed
    // stays empty rather than 0, and Ema's name is written as in the summer file.
    QCOMPARE(QString::fromStdString(readWholeFile(std::filesystem::path("out") / "rok.csv")),
             QString::fromUtf8(
                 "\xEF\xBB\xBFporadie;priezvisko;meno;škola;ročník;zimná časť;letná časť;spolu;úspešný riešiteľ\r\n"
                 "1;Nový;Ivo;GAB;9;;60;60;áno\r\n"
                 "2;Abelova;Ema;GAB;1;30;25;55;áno\r\n"
                 "3;Novák;Ján;GAB;2;20;;20;\r\n"));
    QVERIFY(window_->messages.isEmpty());
  }
};

// Q_OBJECT stands in a .cpp here, so the generated moc code has to be included after the class.
QTEST_MAIN(SchoolYearDialogTest)
#include "school_year_dialog_test.moc"
