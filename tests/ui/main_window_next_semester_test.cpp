// The main window's "Semester → Nový z aktuálneho...": the real dialogs, the
// file written and the semester shown afterwards.
#include <fstream>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "records/cp1250.h"
#include "ui/next_semester_dialog.h"
#include "ui/qt_text.h"
#include "ui_support.h"

namespace fs = std::filesystem;

namespace {

// A spring semester of its own: grades 9 and 1 to 4, two finishing solvers
// and a grade to look at, points of every kind. As UTF-8.
const QStringList kSpring = {
    QString::fromUtf8("Adam;Kováč;0;9;adko;Hlavná 1, Ábelová;;adam@kovac.sk;;;;0903 000 001;"
                      "9;9;9;9;9;9;9;9;9;45;45;1;-;0;-;2;-;3;-;4;10;55;-;-;-;-;-;-;-;-;-;0;55"),
    QString::fromUtf8("Beáta;Hrušková;1;1;bea;;Školská 2;;;;;;"
                      "-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;5;5;5;5;5;5;-;-;-;25;25"),
    QString::fromUtf8("Cyril;Mráz;2;2;;;;;;0201019999;;;"
                      "1;2;3;4;5;6;7;8;9;35;35;-;-;-;-;-;-;-;-;-;0;35;-;-;-;-;-;-;-;-;-;0;35"),
    QString::fromUtf8("Eva;Dubová;1;4;evka;;;eva@dub.sk;;;;;"
                      "7;7;7;-;-;-;-;-;-;21;21;-;-;-;-;-;-;-;-;-;0;21;-;-;-;-;-;-;-;-;-;0;21"),
    QString::fromUtf8("Dana;Lipová;0;3;;;;;;;;;"
                      "-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0"),
    QString::fromUtf8("František;Jarný;2;4;fero;;;;www.jarny.sk;;;;"
                      "2;-;-;-;-;-;-;-;-;2;2;-;-;-;-;-;-;-;-;-;0;2;-;-;-;-;-;-;-;-;-;0;2"),
    QString::fromUtf8("Gabriel;Zimný;0;0;;;;;;;;;"
                      "3;-;-;-;-;-;-;-;-;3;3;-;-;-;-;-;-;-;-;-;0;3;-;-;-;-;-;-;-;-;-;0;3"),
};

// The next school year's file by the rule alone, from the lines as they
// stand: grades 9, 1, 2, 3 one year on, the finishing solvers named in
// `leftOut` dropped, every score cell as a new solver has it.
std::string nextYear(const QStringList& lines, const QStringList& leftOut) {
  const QMap<QString, QString> raised = {{"9", "1"}, {"1", "2"}, {"2", "3"}, {"3", "4"}};
  QString text;
  for (const QString& line : lines) {
    QStringList fields = line.split(QLatin1Char(';'));
    if (fields[3] == QLatin1String("4") && leftOut.contains(fields[0])) continue;
    fields[3] = raised.value(fields[3], fields[3]);
    fields = fields.mid(0, 12);
    for (int series = 0; series < 3; ++series) {
      for (int problem = 0; problem < 9; ++problem) fields << QStringLiteral("-");
      fields << QStringLiteral("0") << QStringLiteral("0");
    }
    text += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
  }
  return text.toStdString();
}

// The file's bytes as they are.
std::string bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A click on the box itself: the widget reaches across the dialog, and
// only its box and caption take a click.
void clickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2)); }

}  // namespace

class MainWindowNextSemesterTest : public QObject, public WindowTest {
  Q_OBJECT

 private slots:
  void init() {
    startFolder();
    folder_->write("data/zoln.sko", kSchools);
    folder_->write("data/jar2025.csv", (kSpring.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toStdString());
    QVERIFY(openWindow());
    window_->dialogs.nextOpenAnswers = {QStringLiteral("data/jar2025.csv")};
    window_->key(Qt::Key_F3);
    QCOMPARE(List().count(), kSpring.size());
  }
  void cleanup() { closeAll(); }

  // A new school year with Eva Dubová left out and František Jarný kept:
  // the dialogs as the user meets them, the save dialog at "jar2026.csv"
  // beside the open file, the file by the rule, and the program on it.
  void aNewSchoolYearWithAGraduateLeftOut() {
    const fs::path spring = fs::absolute("data/jar2025.csv");
    const std::string springBytes = bytes(spring);
    window_->dialogs.unexpectedDialogHook = {};
    QString proposed;
    QStringList listed;
    QTimer driver;
    driver.setInterval(10);
    connect(&driver, &QTimer::timeout, this, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* dialog = qobject_cast<NextSemesterDialog*>(modal)) {
        clickBox(dialog->findChild<QCheckBox*>());
        auto* list = dialog->findChild<QListWidget*>();
        for (int row = 0; row < list->count(); ++row) {
          listed << list->item(row)->text();
          if (list->item(row)->text().startsWith(QString::fromUtf8("Jarný František")))
            list->item(row)->setCheckState(Qt::Unchecked);
        }
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
          if (button->text() == QStringLiteral("OK")) button->click();
      } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        proposed = files->selectedFiles().value(0);
        QMetaObject::invokeMethod(files, "accept");
      }
    });
    driver.start();
    QVERIFY(window_->triggerAction("newSemesterFromCurrent"));
    driver.stop();

    QCOMPARE(listed, QStringList({QString::fromUtf8("Dubová Eva, ZSK: 4. ročník"),
                                  QString::fromUtf8("Jarný František, .ZS: 4. ročník"),
                                  QString::fromUtf8("Zimný Gabriel, GAB: ročník 0 ostáva, skontrolujte ho")}));
    const fs::path autumn = fs::absolute("data/jar2026.csv");
    QCOMPARE(proposed, pathToQt(autumn));
    QVERIFY(window_->messages.isEmpty());
    const std::string expected = win1250(nextYear(kSpring, {QStringLiteral("Eva")}));
    QCOMPARE(bytes(autumn), expected);
    QCOMPARE(bytes(spring), springBytes);

    // The program shows the new semester, as fresh as if just opened.
    QCOMPARE(window_->panel(StatusPanel::Semester), QStringLiteral("Semester: ") + pathToQt(autumn));
    QCOMPARE(window_->panel(StatusPanel::Solvers), QString::fromUtf8("Riešitelia: 6"));
    QCOMPARE(List().count(), 6);
    const char* names[] = {"Kováč Adam",  "Hrušková Beáta",  "Mráz Cyril",
                           "Lipová Dana", "Jarný František", "Zimný Gabriel"};
    for (int row = 0; row < 6; ++row)
      QVERIFY2(Line(row).contains(QString::fromUtf8(names[row])), qPrintable(Line(row)));
    QVERIFY(!window_->form->isWindowModified());
    QVERIFY(!window_->action("undo"));
    // "Ulož" leaves the file as it is.
    window_->key(Qt::Key_F2);
    QCOMPARE(bytes(autumn), expected);
  }

  // The open semester's own file is refused with a message, and the program
  // stays on it.
  void theOpenFileIsRefused() {
    window_->dialogs.nextSemesterChoices = {NextSemesterChoice{true, {}}};
    window_->dialogs.nextSaveAnswers = {QStringLiteral("data/jar2025.csv")};
    QVERIFY(window_->triggerAction("newSemesterFromCurrent"));
    QCOMPARE(window_->messages,
             QStringList{QString::fromUtf8("Nový semester nemožno uložiť do súboru otvoreného semestra '") +
                         QStringLiteral("data/jar2025.csv'.")});
    QCOMPARE(window_->panel(StatusPanel::Semester), QStringLiteral("Semester: data/jar2025.csv"));
    QCOMPARE(List().count(), kSpring.size());
  }
};

QTEST_MAIN(MainWindowNextSemesterTest)
#include "main_window_next_semester_test.moc"
