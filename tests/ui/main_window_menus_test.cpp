// The main window's menus "Sústredenie", "TeX" and "Text": each item reaches
// its command, asks for its file through the shared save dialog and writes
// exactly what the report writers produce.
#include <fstream>
#include <functional>
#include <sstream>

#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QListView>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "app/state.h"
#include "files/textfile.h"
#include "records/cp1250.h"
#include "reports/publish.h"
#include "reports/reports.h"
#include "ui_support.h"

namespace {

std::string Bytes(const std::function<void(TextWriter&)>& write) {
  std::ostringstream bytes;
  TextWriter out(bytes);
  write(out);
  return bytes.str();
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

class MainWindowMenusTest : public QObject, public WindowTest {
  Q_OBJECT

 private slots:
  void init() {
    startFolder();
    folder_->copyDemo();
    QVERIFY(openWindow());
    QCOMPARE(List().count(), 40);
  }
  void cleanup() { closeAll(); }

  void theCampItemsMarkAndUnmark() {
    QVERIFY(window_->triggerAction("markCampByRules"));
    const QString panel = window_->panel(2);
    QVERIFY2(panel.startsWith(QString::fromUtf8("Sústredenie: ")) && panel != QString::fromUtf8("Sústredenie: 0"),
             qPrintable(panel));
    const int marked = panel.section(' ', 1).toInt();
    QVERIFY(marked >= 20);
    int stars = 0;
    for (int i = 0; i < List().count(); ++i) stars += List().text(i).at(4) == '*';
    QCOMPARE(stars, marked);

    QVERIFY(window_->triggerAction("unmarkAllCamp"));
    QCOMPARE(window_->panel(2), QString::fromUtf8("Sústredenie: 0"));
    for (int i = 0; i < List().count(); ++i) QCOMPARE(List().text(i).at(4), QChar(' '));
  }

  // Each report that asks for its file writes what its writer produces from
  // the view the list shows; a cancelled dialog writes nothing.
  void theReportItemsWriteTheirReportsToTheChosenFile() {
    Semester& semester = *appState().semester;
    struct Item {
      const char* action;
      std::function<std::string()> expected;
    };
    const Item items[] = {
        {"saveShownTexRanking",
         [&] { return Bytes([&](TextWriter& out) { writeTexRanking(reportContext(semester), out); }); }},
        {"saveSolverAddresses", [&] { return Bytes([&](TextWriter& out) { writeSolverAddresses(semester, out); }); }},
        {"saveSchoolAddresses",
         [&] { return Bytes([](TextWriter& out) { writeSchoolAddresses(appState().schools, out); }); }},
        {"saveShownListing",
         [&] { return Bytes([&](TextWriter& out) { writeListing(reportContext(semester), out); }); }},
        {"saveShownHtmlRanking",
         [&] { return Bytes([&](TextWriter& out) { writeHtmlRanking(reportContext(semester), "zoln.csv", out); }); }},
        {"saveShownCsvRanking",
         [&] { return Bytes([&](TextWriter& out) { writeCsvRanking(reportContext(semester), out); }); }},
        // These two set their own choices before asking for the file.
        {"saveSchoolSheets",
         [&] { return Bytes([&](TextWriter& out) { writeSchoolSheets(reportContext(semester), out); }); }},
        {"saveCampList", [&] { return Bytes([&](TextWriter& out) { writeCampList(reportContext(semester), out); }); }},
    };
    for (const Item& item : items) {
      const std::filesystem::path file = folder_->path() / (std::string(item.action) + ".out");
      window_->dialogs.nextSaveAnswers = {QString()};
      QVERIFY2(window_->triggerAction(item.action), item.action);
      QVERIFY2(!std::filesystem::exists(file), item.action);

      window_->dialogs.nextSaveAnswers = {QString::fromStdString(file.string())};
      QVERIFY2(window_->triggerAction(item.action), item.action);
      const std::string written = FileBytes(file);
      QVERIFY2(!written.empty(), item.action);
      QVERIFY2(written == item.expected(), item.action);
    }
    QVERIFY(window_->messages.isEmpty());
  }

  // The batches write six files each into out/ and put the list back as it
  // was; without out/ the message box says so and the program goes on.
  void theAllRankingsItemsWriteSixFilesEach() {
    const QString firstLine = List().text(0);
    for (const char* action : {"saveAllTexRankings", "saveAllListings"})
      QVERIFY2(window_->triggerAction(action), action);
    for (const char* kind : {"name", "nick"})
      for (int series = 1; series <= 3; ++series)
        for (const char* extension : {".tex", ".txt"}) {
          const auto file = folder_->path() / "out" / (kind + std::to_string(series) + extension);
          QVERIFY2(std::filesystem::file_size(file) > 0, qPrintable(QString::fromStdString(file.string())));
        }
    QCOMPARE(List().text(0), firstLine);

    std::filesystem::remove_all(folder_->path() / "out");
    QVERIFY(window_->triggerAction("saveAllTexRankings"));
    QCOMPARE(window_->messages, QStringList{"Invalid filename"});
  }

  // After a command that sets its own choices the radio buttons show them,
  // and choosing with a button works from there.
  void theRadioButtonsShowTheChoicesACommandMade() {
    Radio("seriesGroup", 1)->click();
    Radio("identificationGroup", 1)->click();
    QCOMPARE(Checked(), (QList<int>{1, 0, 1}));
    window_->dialogs.nextSaveAnswers = {QString()};
    QVERIFY(window_->triggerAction("saveCampList"));  // series 3 by points by names
    QCOMPARE(Checked(), (QList<int>{2, 1, 0}));
    QCOMPARE(appState().series, 3);
    QVERIFY(window_->triggerAction("saveAllListings"));  // puts them back as they were
    QCOMPARE(Checked(), (QList<int>{2, 1, 0}));
    window_->dialogs.nextSaveAnswers = {QString()};
    QVERIFY(window_->triggerAction("saveSchoolSheets"));
    Radio("orderGroup", 0)->click();
    QVERIFY(!appState().byPoints);
    QCOMPARE(Checked(), (QList<int>{2, 0, 0}));
    QVERIFY(List().text(0).startsWith(QStringLiteral("  1.")));
  }

  // The semester's "Uložiť ako..." offers its own last name, never a
  // report's; a report aimed at the semester's file is refused with a
  // message, and the file stays.
  void theSemesterAndTheReportsRememberTheirOwnNames() {
    const std::string before = FileBytes("data/zoln.csv");
    window_->dialogs.nextSaveAnswers = {QStringLiteral("out/copy.csv")};
    QVERIFY(window_->triggerAction("saveSemesterAs"));
    window_->dialogs.nextSaveAnswers = {QStringLiteral("out/zoln.txt")};
    QVERIFY(window_->triggerAction("saveShownListing"));
    QCOMPARE(window_->dialogs.lastSaveName(SaveFor::Semester), QStringLiteral("out/copy.csv"));
    QCOMPARE(window_->dialogs.lastSaveName(SaveFor::Report), QStringLiteral("out/zoln.txt"));
    window_->dialogs.nextSaveAnswers = {QStringLiteral("out/copy.csv")};
    QVERIFY(window_->triggerAction("saveShownListing"));
    QCOMPARE(window_->messages,
             QStringList{QString::fromUtf8("Výpis nemožno uložiť do súboru semestra 'out/copy.csv'.")});
    QCOMPARE(FileBytes("out/copy.csv"), before);
    window_->dialogs.nextSaveAnswers = {QStringLiteral("data/zoln.csv")};
    QVERIFY(window_->triggerAction("saveShownListing"));
    QCOMPARE(FileBytes("data/zoln.csv"), before);
    QCOMPARE(window_->messages.size(), 2);
  }

  // The real file dialogs: read-only, so that their own commands cannot
  // delete a file; the save dialog asks before replacing one.
  void theFileDialogsAreReadOnlyAndTheSaveDialogConfirmsReplacing() {
    window_->dialogs.unexpectedDialogHook = nullptr;
    for (const char* action : {"openSemester", "saveSemesterAs"}) {
      QList<bool> readOnly, confirms;
      QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        readOnly << dialog->testOption(QFileDialog::ReadOnly);
        confirms << !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        dialog->reject();
      });
      QVERIFY2(window_->triggerAction(action), action);
      QCOMPARE(readOnly, QList<bool>{true});
      QCOMPARE(confirms, QList<bool>{true});
    }
    QCOMPARE(List().count(), 40);  // both cancelled: nothing changed
  }

 private:
  // The checked button of series, order and identification.
  QList<int> Checked() const {
    QList<int> checked;
    for (const char* group : {"seriesGroup", "orderGroup", "identificationGroup"}) {
      const auto buttons = window_->form->findChild<QGroupBox*>(group)->findChildren<QRadioButton*>();
      int which = -1;
      for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked()) which = i;
      checked << which;
    }
    return checked;
  }
};

QTEST_MAIN(MainWindowMenusTest)
#include "main_window_menus_test.moc"
