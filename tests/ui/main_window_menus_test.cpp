// The main window's menus "Sústredenie", "TeX" and "Text": each item reaches
// its command, asks for its file through the shared save dialog and writes
// exactly what the report writers produce.
#include <fstream>
#include <functional>
#include <sstream>

#include <QListView>
#include <QTest>

#include "app/state.h"
#include "files/textfile.h"
#include "records/cp1250.h"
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

class MainWindowMenusTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    resetProgramState();
    folder_ = std::make_unique<SeminarFolder>();
    folder_->copyDemo();
    window_ = std::make_unique<Window>();
    QVERIFY(window_->show());
    QCOMPARE(List().count(), 40);
  }
  void cleanup() {
    window_.reset();
    folder_.reset();
    resetProgramState();
  }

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

 private:
  ShownList List() const { return window_->list(); }

  std::unique_ptr<SeminarFolder> folder_;
  std::unique_ptr<Window> window_;
};

QTEST_MAIN(MainWindowMenusTest)
#include "main_window_menus_test.moc"
