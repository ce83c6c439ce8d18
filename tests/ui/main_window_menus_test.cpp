// The main window's menus "Sústredenie", "TeX" and "Text": each item reaches
// its command, asks for its file through the shared save dialog and writes
// exactly what the report writers produce; the file dialogs themselves.
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include "app/commands.h"
#include "app/session.h"
#include "files/textfile.h"
#include "records/cp1250.h"
#include "reports/letters.h"
#include "reports/publish.h"
#include "reports/reports.h"
#include "ui/file_dialog_look.h"
#include "ui/qt_text.h"
#include "ui/qt_translations.h"
#include "ui_support.h"

namespace {

std::string Bytes(const std::function<void(TextWriter&)>& write) {
  std::ostringstream bytes;
  TextWriter out(bytes);
  write(out);
  return bytes.str();
}

// A path in the working directory (the test's seminar folder), as the file
// dialogs give it.
QString InFolder(const char* path) { return QDir::current().absoluteFilePath(QString::fromUtf8(path)); }

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text of each page of a PDF as pdftotext gives it, without blanks and
// with accents composed, so that a text found on it does not depend on
// where TeX broke or placed it.
QStringList PdfPages(const QString& pdf) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf});
  info.waitForFinished();
  const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
  const int pages = infoText.section(QStringLiteral("Pages:"), 1).trimmed().section('\n', 0, 0).toInt();
  QStringList texts;
  for (int page = 1; page <= pages; ++page) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    text.waitForFinished();
    QString shown = QString::fromUtf8(text.readAllStandardOutput()).normalized(QString::NormalizationForm_C);
    shown.remove(QRegularExpression(QStringLiteral("\\s")));
    texts << shown;
  }
  return texts;
}

// Every page of the PDF is A4 (pdfinfo's points, to its rounding).
bool AllA4(const QString& pdf) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"),
             {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("100000"), pdf});
  info.waitForFinished();
  const QStringList sizes = QString::fromUtf8(info.readAllStandardOutput())
                                .split('\n')
                                .filter(QRegularExpression(QStringLiteral("^Page .* size:")));
  for (const QString& line : sizes)
    if (!line.contains(QStringLiteral("595.276 x 841.89"))) return false;
  return !sizes.isEmpty();
}

QString Compact(const std::string& cp1250) {
  QString text = toQt(cp1250);
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  return text;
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
    const QString panel = window_->panel(StatusPanel::Camp);
    QVERIFY2(panel.startsWith(QString::fromUtf8("Sústredenie: ")) && panel != QString::fromUtf8("Sústredenie: 0"),
             qPrintable(panel));
    const int marked = panel.section(' ', 1).toInt();
    QVERIFY(marked >= 20);
    int stars = 0;
    for (int i = 0; i < List().count(); ++i) stars += List().text(i).at(4) == '*';
    QCOMPARE(stars, marked);

    QVERIFY(window_->triggerAction("unmarkAllCamp"));
    QCOMPARE(window_->panel(StatusPanel::Camp), QString::fromUtf8("Sústredenie: 0"));
    for (int i = 0; i < List().count(); ++i) QCOMPARE(List().text(i).at(4), QChar(' '));
  }

  // Each report that asks for its file writes what its writer produces from
  // the view the list shows; a cancelled dialog writes nothing.
  void theReportItemsWriteTheirReportsToTheChosenFile() {
    Semester& semester = *session().semester;
    struct Item {
      const char* action;
      std::function<std::string()> expected;
    };
    const Item items[] = {
        {"saveShownTexRanking",
         [&] { return Bytes([&](TextWriter& out) { writeTexRanking(session().reportContext(), out); }); }},
        {"saveSolverAddresses", [&] { return Bytes([&](TextWriter& out) { writeSolverAddresses(semester, out); }); }},
        {"saveSchoolAddresses",
         [&] { return Bytes([&](TextWriter& out) { writeSchoolAddresses(session().schools, out); }); }},
        {"saveShownListing",
         [&] { return Bytes([&](TextWriter& out) { writeListing(session().reportContext(), out); }); }},
        {"saveShownHtmlRanking",
         [&] {
           return Bytes([&](TextWriter& out) {
             writeHtmlRanking(session().reportContext(), {"zoln", ResultsPage::Kind::Preliminary, todaysDate()}, out);
           });
         }},
        {"saveShownCsvRanking",
         [&] { return Bytes([&](TextWriter& out) { writeCsvRanking(session().reportContext(), out); }); }},
        {"saveShownPointsSheet",
         [&] { return Bytes([&](TextWriter& out) { writePointsSheet(session().reportContext(), out); }); }},
        // These two set their own choices before asking for the file.
        {"saveSchoolSheets",
         [&] { return Bytes([&](TextWriter& out) { writeSchoolSheets(session().reportContext(), out); }); }},
        {"saveCampList",
         [&] { return Bytes([&](TextWriter& out) { writeCampList(session().reportContext(), out); }); }},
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
    QCOMPARE(window_->messages,
             QStringList{QString::fromUtf8("Priečinok súboru '") +
                         pathToQt(std::filesystem::path("out") / "name1.tex") + "' neexistuje (Invalid filename)."});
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
    QCOMPARE(session().view.series, 3);
    QVERIFY(window_->triggerAction("saveAllListings"));  // puts them back as they were
    QCOMPARE(Checked(), (QList<int>{2, 1, 0}));
    window_->dialogs.nextSaveAnswers = {QString()};
    QVERIFY(window_->triggerAction("saveSchoolSheets"));
    Radio("orderGroup", 0)->click();
    QVERIFY(!session().view.byPoints);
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
    QCOMPARE(Proposed(SaveFor::Semester), InFolder("out/copy.csv"));
    QCOMPARE(Proposed(SaveFor::Listing), InFolder("out/zoln.txt"));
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
    for (const char* action : {"openSemester", "saveSemesterAs", "importPointsSheets"}) {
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
    QVERIFY(window_->messages.isEmpty());
    QCOMPARE(List().count(), 40);  // both cancelled: nothing changed
  }

  // Each real file dialog names what it saves and proposes that file's usual
  // name: semesters in data/, reports in out/ until the user chose a folder;
  // a save offers that kind of file first, then every file.
  void theFileDialogsNameWhatTheySaveAndProposeItsUsualName() {
    window_->dialogs.unexpectedDialogHook = nullptr;
    const struct {
      const char* action;
      const char* title;
      const char* proposed;  // a folder: no name proposed
      const char* filter;    // the first of a save's filters; none for an open
    } cases[] = {
        {"openSemester", "Otvoriť semester", "data/", nullptr},
        {"newSemester", "Nový semester", "data/semester.csv", "Tabuľka (*.csv)"},
        {"saveSemesterAs", "Uložiť semester ako", "data/semester.csv", "Tabuľka (*.csv)"},
        {"saveCampList", "Uložiť zoznam na sústredenie v TeX-u", "out/sustredenie.tex", "TeX (*.tex)"},
        {"saveShownTexRanking", "Uložiť poradie v TeX-u", "out/poradie.tex", "TeX (*.tex)"},
        {"saveShownPdfRanking", "Uložiť poradie ako PDF", "out/poradie.pdf", "PDF (*.pdf)"},
        {"saveSchoolSheets", "Uložiť informácie pre školy v TeX-u", "out/skoly.tex", "TeX (*.tex)"},
        {"saveSolverAddresses", "Uložiť adresy riešiteľov v TeX-u", "out/adresy-riesitelov.tex", "TeX (*.tex)"},
        {"saveSchoolAddresses", "Uložiť adresy škôl v TeX-u", "out/adresy-skol.tex", "TeX (*.tex)"},
        {"saveShownListing", "Uložiť výpis ako text", "out/vypis.txt", "Text (*.txt)"},
        {"saveShownHtmlRanking", "Uložiť výsledky ako webovú stránku", "out/vysledky.html", "Webová stránka (*.html)"},
        {"saveShownCsvRanking", "Uložiť tabuľku pre tabuľkový procesor (CSV)", "out/tabulka.csv", "Tabuľka (*.csv)"},
        {"saveShownPointsSheet", "Uložiť hárok pre opravovateľov (CSV)", "out/harok.csv", "Tabuľka (*.csv)"},
    };
    for (const auto& c : cases) {
      QString title, folder, selected;
      QStringList filters;
      QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        title = dialog->windowTitle();
        folder = dialog->directory().absolutePath();
        selected = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        filters = dialog->nameFilters();
        dialog->reject();
      });
      QVERIFY2(window_->triggerAction(c.action), c.action);
      const QFileInfo proposed(InFolder(c.proposed));
      QCOMPARE(title, QString::fromUtf8(c.title));
      QCOMPARE(folder, proposed.absolutePath());
      if (!proposed.fileName().isEmpty()) QCOMPARE(selected, proposed.fileName());
      if (c.filter)
        QCOMPARE(filters, (QStringList{QString::fromUtf8(c.filter), QString::fromUtf8("Všetky súbory (*)")}));
    }
    QCOMPARE(List().count(), 40);  // all cancelled: nothing changed
  }

  // The file list speaks the language of Qt's texts, Slovak here, whatever
  // the system's locale: sizes as "73 bajtov", dates by the day first; its
  // columns are as wide as their texts.
  void theFileListShowsSizesAndDatesInSlovakInColumnsThatFit() {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Slovak, QLocale::Slovakia));
    const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
    const struct {
      qint64 bytes;
      const char* text;
    } sizes[] = {{1, "1 bajt"}, {3, "3 bajty"}, {73, "73 bajtov"}, {52531, "51,3 kB"}};
    for (const auto& size : sizes) QCOMPARE(fileSizeText(size.bytes), QString::fromUtf8(size.text));

    QFile file(InFolder("out/listok.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(73, 'x'));
    file.close();
    window_->dialogs.unexpectedDialogHook = nullptr;
    QString size, date;
    bool fits = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
      QVERIFY(list);
      QModelIndex row;
      QTRY_VERIFY((row = RowNamed(list, QStringLiteral("listok.txt"))).isValid());
      size = row.siblingAtColumn(1).data().toString();
      date = row.siblingAtColumn(3).data().toString();
      const int dateEnd = list->header()->sectionViewportPosition(3) + list->columnWidth(3);
      fits = dateEnd <= list->viewport()->width();
      for (int column = 1; column <= 3; ++column) {
        const QString text = row.siblingAtColumn(column).data().toString();
        fits = fits && list->header()->sectionResizeMode(column) == QHeaderView::ResizeToContents &&
               list->columnWidth(column) > list->fontMetrics().horizontalAdvance(text);
      }
      dialog->reject();
    });
    QVERIFY(window_->triggerAction("saveShownListing"));
    QCOMPARE(size, QString::fromUtf8("73 bajtov"));
    QCOMPARE(date, QLocale().toString(QFileInfo(InFolder("out/listok.txt")).lastModified(), QLocale::ShortFormat));
    QVERIFY2(date.startsWith(QString::number(QDate::currentDate().day()) + QLatin1Char('.')), qPrintable(date));
    QVERIFY(fits);
  }

  // Through the window on the demo seminar: diplomas for the first 10
  // places of series 3 (places 10 to 12 shared) compile to one A4 page per
  // solver with its name, school and place; the invitations to one letter
  // per marked solver and per school of theirs. The templates are the
  // shipped ones, copied beside the semester, where the window takes them
  // from; pdfTeX finds the macros through TEXINPUTS, as the PDF test's do.
  void diplomasAndInvitationsCompileToAPagePerSolverAndSchool() {
    const QByteArray path = qgetenv("PATH");
    const QByteArray texInputs = qgetenv("TEXINPUTS");
    const auto restore = qScopeGuard([&] {
      qputenv("PATH", path);
      qputenv("TEXINPUTS", texInputs);
    });
    qputenv("TEXINPUTS", QFile::encodeName(QStringLiteral(SEMINAR_DEMO "/../tex:")));
    const QString tools = InFolder("tools");
    QVERIFY(QDir().mkpath(tools));
    QFile opener(tools + "/xdg-open");
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\nexit 0\n");
    opener.close();
    opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    qputenv("PATH", QFile::encodeName(tools) + ":" + path);
    for (const char* name : {"diplom.tex", "pozvanka.tex", "pozvanka_skola.tex"})
      QVERIFY(QFile::copy(QStringLiteral(SEMINAR_DEMO "/../tex/") + name, InFolder("data/") + name));

    Radio("seriesGroup", 2)->click();
    window_->dialogs.nextDiplomaChoices = {DiplomaChoice{}};
    window_->dialogs.nextSaveAnswers = {InFolder("out/diplomy.pdf")};
    QVERIFY(window_->triggerAction("saveDiplomas"));
    QCOMPARE(window_->messages, QStringList());
    const Semester& semester = *session().semester;
    const std::vector<std::string> places = placeTexts(semester.view, win1250("–"));
    QStringList pages = PdfPages(InFolder("out/diplomy.pdf"));
    QVERIFY(AllA4(InFolder("out/diplomy.pdf")));
    QCOMPARE(pages.size(), 12);
    QCOMPARE(toQt(places[11]), QString::fromUtf8("10.–12."));
    for (int i = 0; i < pages.size(); ++i) {
      const Solver& solver = *semester.view[static_cast<size_t>(i)];
      const School* school = schoolAt(session().schools, solver.schoolIndex);
      QVERIFY(school);
      // The school's long label fills one line, cut with an ellipsis where
      // it is longer; its name always shows.
      for (const QString& shown : {Compact(std::string(solver.firstName()) + std::string(solver.surname())),
                                   Compact(std::string(school->name())), Compact(places[static_cast<size_t>(i)])})
        QVERIFY2(pages[i].contains(shown), qPrintable(QString::number(i + 1) + ": " + shown + " in " + pages[i]));
    }

    QVERIFY(window_->triggerAction("markCampByRules"));
    std::vector<const Solver*> marked;
    std::set<int32_t> schools;
    for (const Solver* solver : semester.view)
      if (solver->campMark) {
        marked.push_back(solver);
        if (schoolAt(session().schools, solver->schoolIndex)) schools.insert(solver->schoolIndex);
      }
    QVERIFY(!marked.empty());
    window_->dialogs.nextSaveAnswers = {InFolder("out/pozvanky.pdf")};
    QVERIFY(window_->triggerAction("saveInvitations"));
    QCOMPARE(window_->messages, QStringList());
    pages = PdfPages(InFolder("out/pozvanky.pdf"));
    QVERIFY(AllA4(InFolder("out/pozvanky.pdf")));
    QCOMPARE(pages.size(), static_cast<int>(marked.size() + schools.size()));
    for (size_t i = 0; i < marked.size(); ++i)
      QVERIFY(pages[static_cast<int>(i)].contains(
          Compact(std::string(marked[i]->firstName()) + std::string(marked[i]->surname()))));
    QVERIFY(pages.last().contains(QString::fromUtf8("Kabinetmatematiky")));
  }

  // The reports share the folder last used; each kind keeps the name last
  // chosen for it. The semester keeps its own name and folder.
  void aReportProposesTheFolderLastUsedAndItsOwnLastName() {
    QVERIFY(QDir().mkpath(QStringLiteral("out/web")));
    window_->dialogs.nextSaveAnswers = {QStringLiteral("out/jar.txt")};
    QVERIFY(window_->triggerAction("saveShownListing"));
    window_->dialogs.nextSaveAnswers = {QStringLiteral("out/web/index.html")};
    QVERIFY(window_->triggerAction("saveShownHtmlRanking"));
    QCOMPARE(Proposed(SaveFor::HtmlRanking), InFolder("out/web/index.html"));
    QCOMPARE(Proposed(SaveFor::Listing), InFolder("out/web/jar.txt"));
    QCOMPARE(Proposed(SaveFor::CsvRanking), InFolder("out/web/tabulka.csv"));
    QCOMPARE(Proposed(SaveFor::Semester), InFolder("data/semester.csv"));

    window_->dialogs.nextSaveAnswers = {QStringLiteral("out/kopia.csv")};
    QVERIFY(window_->triggerAction("saveSemesterAs"));
    QCOMPARE(Proposed(SaveFor::Semester), InFolder("out/kopia.csv"));
    // A new semester starts in the same folder but never under that name.
    QCOMPARE(Proposed(SaveFor::NewSemester), InFolder("out/semester.csv"));
    QCOMPARE(Proposed(SaveFor::TexRanking), InFolder("out/web/poradie.tex"));
  }

  // The PDF command names the files it wrote in the status bar and opens
  // the PDF with xdg-open, whose complaints never reach the terminal: when
  // it finds no viewer, or is not there at all, one message names the PDF.
  void thePdfOpensInTheViewerOrOneMessageSaysThereIsNone() {
    const QByteArray path = qgetenv("PATH");
    const QByteArray texInputs = qgetenv("TEXINPUTS");
    const auto restore = qScopeGuard([&] {
      qputenv("PATH", path);
      qputenv("TEXINPUTS", texInputs);
    });
    qputenv("TEXINPUTS", QFile::encodeName(QStringLiteral(SEMINAR_DEMO "/../tex:")));
    const QString tools = InFolder("tools");
    QVERIFY(QDir().mkpath(tools));
    const QString pdf = InFolder("out/poradie.pdf");
    const QStringList noViewer{QString::fromUtf8("PDF je uložené v súbore '") + pdf +
                               QString::fromUtf8("'. Otvoriť ho nemožno: nenašiel sa prehliadač PDF.")};
    const struct {
      const char* name;
      const char* opener;  // the script standing in for xdg-open
      bool opens;
    } cases[] = {
        // The note appears whole, since the test reads it as soon as it exists.
        {"viewer", "#!/bin/sh\necho \"$1\" >opened.part && mv opened.part opened\n", true},
        {"no viewer", "#!/bin/sh\necho 'xdg-open: no method available' >&2\nexit 3\n", false},
    };
    for (const auto& c : cases) {
      QFile::remove(QStringLiteral("opened"));
      QFile script(tools + "/xdg-open");
      script.remove();
      QVERIFY(script.open(QIODevice::WriteOnly));
      script.write(c.opener);
      script.close();
      script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
      // pdftex stays reachable; xdg-open is the stand-in.
      qputenv("PATH", QFile::encodeName(tools) + ":" + path);
      window_->messages.clear();
      window_->dialogs.nextSaveAnswers = {pdf};
      QVERIFY2(window_->triggerAction("saveShownPdfRanking"), c.name);
      QVERIFY2(QFileInfo::exists(pdf), c.name);
      QCOMPARE(window_->form->statusBar()->currentMessage(),
               QString::fromUtf8("Zapísané súbory '") + InFolder("out/poradie.tex") + "', '" + pdf + "'.");
      if (c.opens) {
        QTRY_VERIFY2(QFileInfo::exists(QStringLiteral("opened")), c.name);
        QCOMPARE(SeminarFolder::read("opened"), pdf.toStdString() + "\n");
        QTest::qWait(50);
        QCOMPARE(window_->messages, QStringList());
      } else {
        QTRY_COMPARE(window_->messages, noViewer);
      }
    }

    // No xdg-open at all.
    QFile::remove(tools + "/xdg-open");
    qputenv("PATH", QFile::encodeName(tools));
    window_->messages.clear();
    window_->form->openPdf(pdf.toStdString());
    QTRY_COMPARE(window_->messages, noViewer);
  }

  // With Qt's Slovak translation the file dialog has no English text left:
  // the buttons, the labels and the columns of the file list.
  void theFileDialogSpeaksSlovak() {
    if (!QFileInfo::exists(qtTranslationsFolder() + QStringLiteral("/qtbase_sk.qm")))
      QSKIP("Qt's translations are not installed (qt6-translations-l10n)");
    QTranslator* translator = installQtTranslations(QLocale::c());
    QVERIFY(translator);
    const auto removeTranslator = qScopeGuard([translator] {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    });
    // The change of language reaches the widgets as it does at start-up,
    // before any dialog exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    window_->dialogs.unexpectedDialogHook = nullptr;
    for (const char* action : {"openSemester", "saveShownListing"}) {
      QStringList texts;
      QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
          if (button->isVisible()) texts << button->text() << button->toolTip();
        for (const QLabel* label : dialog->findChildren<QLabel*>())
          if (label->isVisible()) texts << label->text();
        for (const QHeaderView* header : dialog->findChildren<QHeaderView*>())
          for (int i = 0; i < header->count(); ++i) texts << header->model()->headerData(i, Qt::Horizontal).toString();
        dialog->reject();
      });
      QVERIFY2(window_->triggerAction(action), action);
      QVERIFY2(!texts.isEmpty(), action);
      const QStringList english{"Cancel",
                                "&Cancel",
                                "Open",
                                "&Open",
                                "Save",
                                "&Save",
                                "Look in:",
                                "File &name:",
                                "Files of type:",
                                "Back",
                                "Forward",
                                "Parent Directory",
                                "Create New Folder",
                                "List View",
                                "Detail View",
                                "Name",
                                "Size",
                                "Type",
                                "Date Modified"};
      for (const QString& text : texts) QVERIFY2(!english.contains(text), qPrintable(action + (": " + text)));
    }
  }

  // Qt's own texts speak Slovak, the language of the program's captions,
  // unless the system asks for another language that Qt has translated.
  void qtsOwnTextsSpeakSlovakUnlessTheSystemChoseAnotherTranslatedLanguage() {
    const QString folder = qtTranslationsFolder();
    if (!QFileInfo::exists(folder + QStringLiteral("/qtbase_sk.qm")))
      QSKIP("Qt's translations are not installed (qt6-translations-l10n)");
    const struct {
      const char* system;
      QLocale::Language expected;
    } cases[] =
        {
            {"C", QLocale::Slovak},     {"en_US", QLocale::Slovak}, {"en_GB", QLocale::Slovak},
            {"sk_SK", QLocale::Slovak}, {"de_DE", QLocale::German}, {"cs_CZ", QLocale::Czech},
            {"sw_KE", QLocale::Slovak},  // Swahili: Qt has no translation
        };
    for (const auto& c : cases)
      QVERIFY2(qtTranslationLocale(QLocale(QLatin1String(c.system)), folder).language() == c.expected, c.system);

    const QString open = QStringLiteral("&Open");
    QCOMPARE(QCoreApplication::translate("QFileDialog", "&Open"), open);
    QTranslator* translator = installQtTranslations(QLocale::c());
    QVERIFY(translator);
    QCOMPARE(QCoreApplication::translate("QFileDialog", "&Open"), QString::fromUtf8("&Otvoriť"));
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }

 private:
  static QModelIndex RowNamed(const QTreeView* list, const QString& name) {
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
      const QModelIndex index = model->index(row, 0, list->rootIndex());
      if (index.data().toString() == name && !index.siblingAtColumn(1).data().toString().isEmpty()) return index;
    }
    return {};
  }
  QString Proposed(SaveFor purpose) const { return window_->dialogs.saveDialogSetup(purpose).proposed; }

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
