// The main window: start-up, the "Semester" menu, the layout and the one
// error handler.
#include <cerrno>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "app/session.h"
#include "files/safe_save.h"
#include "records/cp1250.h"
#include "support/scratch_folder.h"
#include "ui/elided_label.h"
#include "ui/qt_text.h"
#include "ui_support.h"

namespace fs = std::filesystem;

namespace {

// The first column from the left with a dark pixel in the area, or -1.
int FirstInk(const QImage& image, const QRect& area) {
  // Columns are the outer loop, so the first hit is the leftmost dark column whatever row it is
  // in. QRect's right() and bottom() are the last column and row inside the area, hence <=: an
  // area at x 10 of width 5 is scanned from 10 to 14. The area must lie inside the image.
  for (int x = area.left(); x <= area.right(); ++x)
    for (int y = area.top(); y <= area.bottom(); ++y)
      if (qGray(image.pixel(x, y)) < 128) return x;
  // No dark pixel was found, or the area is empty. A caller has to rule this out before it
  // subtracts two results, or two blank areas would compare as equal.
  return -1;
}

}  // namespace

// Each test builds its own SeminarFolder and Window instead of sharing them through init(),
// because the files on disk when the Window is constructed decide what it starts with. The order
// of declaration matters: the folder comes first, so its files are there for the window, and it is
// destroyed last. Relative paths such as data/zoln.csv mean the same file to the folder, to the
// program and to the fs calls, so the tests depend on the current directory. Answers for the
// dialogs are queued before the key or action that uses them, since that call runs the whole
// command before it returns.
class MainWindowLifecycleTest : public QObject {
  Q_OBJECT

 private slots:
  // Only the semester is written, so the missing schools alone end the program, already during
  // construction: ended() is true without show() or an event loop.
  void withoutTheSchoolDatabaseTheProgramEnds() {
    SeminarFolder folder;
    folder.write("data/zoln.csv", kSemester);
    Window window;
    QVERIFY(window.form->ended());
    QCOMPARE(window.messages.size(), 1);
    // The message names the folder with its links resolved, so the expected path is resolved in
    // the same way before the texts are compared.
    const QString folderText = QString::fromStdString(utf8Text(fs::weakly_canonical(folder.path())));
    QVERIFY2(window.messages[0].startsWith(QString::fromUtf8("Databáza škôl 'data/zoln.sko' nenájdená. Hľadaná v "
                                                             "priečinku '") +
                                           folderText + "'."),
             qPrintable(window.messages[0]));
  }

  // The window opens with the schools alone, and the semester stays null. The commands are still
  // sent, by key and by action, and must neither create a file nor open a dialog.
  void withSchoolsOnlyNothingIsOpenAndTheSemesterCommandsDoNothing() {
    SeminarFolder folder;
    folder.write("data/zoln.sko", kSchools);
    Window window;
    QVERIFY(!window.form->ended());
    QVERIFY(window.show());
    QCOMPARE(window.panel(StatusPanel::Solvers), QString::fromUtf8("Riešitelia:"));
    QCOMPARE(window.panel(StatusPanel::Schools), QString::fromUtf8("Školy: 3"));
    QCOMPARE(window.panel(StatusPanel::Camp), QString::fromUtf8("Sústredenie: "));
    QCOMPARE(window.panel(StatusPanel::Semester), QString::fromUtf8("Semester:"));
    QCOMPARE(window.list().count(), 0);
    CheckSemesterControls(window, false);
    // This answer is bait: had "Uložiť ako..." opened its dialog, it would have been taken from
    // the queue and data/new.csv written. The queue still holding one entry at the end shows that
    // the dialog never came.
    window.dialogs.nextSaveAnswers = {QStringLiteral("data/new.csv")};
    window.key(Qt::Key_F2);
    QVERIFY(window.triggerAction("saveSemesterAs"));
    window.key(Qt::Key_F9);
    QVERIFY(!fs::exists("data/zoln.csv"));
    QVERIFY(!fs::exists("data/new.csv"));
    QCOMPARE(window.dialogs.nextSaveAnswers.size(), 1);  // never asked
  }

  void withBothFilesTheSemesterIsShown() {
    SeminarFolder folder;
    folder.write("data/zoln.sko", kSchools);
    folder.write("data/zoln.csv", kSemester);
    Window window;
    QVERIFY(window.show());
    QCOMPARE(window.list().count(), 3);
    // Sixteen characters are the place number and the name: five for "  2. ", seven for the
    // surname, a space and three for the first name. The rest of the line is left out of the
    // comparison.
    QCOMPARE(window.list().text(1).left(16), QString::fromUtf8("  2. Šťastný Ján"));
    QCOMPARE(window.panel(StatusPanel::Solvers), QString::fromUtf8("Riešitelia: 3"));
    QCOMPARE(window.panel(StatusPanel::Semester), QStringLiteral("Semester: ") + pathToQt(kDefaultSemesterFile));
    // The bar keeps the shown list's length and, the work done, is empty.
    QCOMPARE(window.form->findChild<QProgressBar*>()->maximum(), 2);
    QCOMPARE(window.form->findChild<QProgressBar*>()->value(), 0);
    CheckSemesterControls(window, true);
    // "Ulož" rewrites the same bytes and says so in the status bar.
    fs::remove("data/zoln.csv");
    // The file has just been removed, so reading it back shows that F2 writes even when nothing
    // has changed. A save skipped for an unmodified semester would fail here.
    window.key(Qt::Key_F2);
    QCOMPARE(SeminarFolder::read("data/zoln.csv"), std::string(kSemester));
    QCOMPARE(window.form->statusBar()->currentMessage(), QString::fromUtf8("Semester uložený do súboru '") +
                                                             pathToQt(kDefaultSemesterFile) +
                                                             QString::fromUtf8("': 3 riešitelia."));
  }

  // The parts are put together by hand instead of through Window, because this test needs
  // QtDialogs with its real message boxes. A semester that can't be read is not fatal: the schools
  // stay loaded, the semester is null and the list is disabled.
  void aBadDefaultSemesterIsShownInAMessageBoxAndTheWindowOpens() {
    SeminarFolder folder;
    folder.write("data/zoln.sko", kSchools);
    folder.write("data/zoln.csv", kBadSemester);
    QtDialogs dialogs;  // real message boxes
    // The closer has to exist before the form, since the message box comes up inside MainWindow's
    // constructor and would otherwise wait there for a user.
    ModalCloser closer;
    WindowDisplay display;
    Session session(display);
    MainWindow form(session, dialogs, display);
    // For a message box the closer records the text, so this one comparison checks both that
    // exactly one box came up and what it said, including the number of the bad record.
    QCOMPARE(closer.seen, QStringList{QString::fromUtf8("Záznam 2 v súbore '") + pathToQt(kDefaultSemesterFile) +
                                      QString::fromUtf8("': 'x7' nie je celé číslo ('x7' is not a valid integer "
                                                        "value).")});
    QVERIFY(!form.ended());
    QCOMPARE(session.semester, nullptr);
    QCOMPARE(session.schools.size(), 3u);
    QVERIFY(!form.findChild<QListView*>()->isEnabled());
  }

  void openCloseAndSaveThroughTheirShortcuts() {
    SeminarFolder folder;
    folder.write("data/zoln.sko", kSchools);
    folder.write("data/zoln.csv", kSemester);
    // The name has a space and letters outside ASCII, so opening the file and showing its name
    // also test the conversion between fs::path and QString.
    const fs::path other = folder.path() / fs::path(u8"jeseň ľúbivá.csv");
    // Only the first line of the semester with its newline, which is one solver. A list of one
    // line therefore tells this file from the default one with three.
    folder.write(other.filename(), std::string(kSemester).substr(0, std::string(kSemester).find('\n') + 1));
    Window window;
    QVERIFY(window.show());
    const QString otherName = pathToQt(other);

    window.dialogs.nextOpenAnswers = {otherName};
    window.key(Qt::Key_F3);
    QCOMPARE(window.list().count(), 1);
    QCOMPARE(window.panel(StatusPanel::Semester), QStringLiteral("Semester: ") + otherName);

    window.key(Qt::Key_F9);
    QCOMPARE(window.list().count(), 0);
    QCOMPARE(window.panel(StatusPanel::Semester), QStringLiteral("Semester: "));
    CheckSemesterControls(window, false);

    // An empty name is how a cancelled file dialog answers. With nothing open, the semester must
    // stay null.
    window.dialogs.nextOpenAnswers = {QString()};  // cancelled
    window.key(Qt::Key_F3);
    QCOMPARE(window.session.semester, nullptr);

    window.dialogs.nextOpenAnswers = {QStringLiteral("data/zoln.csv")};
    window.key(Qt::Key_F3);
    QCOMPARE(window.list().count(), 3);
    window.dialogs.nextSaveAnswers = {QString::fromUtf8("out/kópia.csv")};
    QVERIFY(window.triggerAction("saveSemesterAs"));
    QCOMPARE(window.panel(StatusPanel::Semester), QString::fromUtf8("Semester: out/kópia.csv"));
    // After a successful save under a new name, that file becomes the one the save dialog
    // proposes, as an absolute path.
    QCOMPARE(window.dialogs.saveDialogSetup(SaveFor::Semester).proposed,
             QDir::current().absoluteFilePath(QString::fromUtf8("out/kópia.csv")));
    // With the copy gone, F2 has to create it again. That shows the semester now belongs to the
    // new file and not to data/zoln.csv, from which it was opened.
    fs::remove(fs::path(u8"out/kópia.csv"));
    window.key(Qt::Key_F2);
    QCOMPARE(SeminarFolder::read(fs::path(u8"out/kópia.csv")), std::string(kSemester));
  }

  // A failed "Uložiť ako..." leaves the semester with its own file: the
  // title keeps its "*", the status bar its name, and F2 then writes the
  // file the semester came from, without a message.
  void aFailedSaveAsKeepsTheSemesterWithItsFile() {
    SeminarFolder folder;
    folder.write("data/zoln.sko", kSchools);
    folder.write("data/zoln.csv", kSemester);
    Window window;
    QVERIFY(window.show());
    // Insert works at the current line, so a row is chosen first. The added solver makes the
    // semester modified, with four solvers, and that state has to survive every failure below.
    window.list().setCurrentRow(0);
    window.key(Qt::Key_Insert);
    QVERIFY(window.form->isWindowModified());
    // One way for a save to fail: the file asked for, the step at which the save is made to fail,
    // the errno it then reports and the whole message expected.
    struct Failure {
      const char* name;
      SaveStep step;
      int error;
      const char* message;
    };
    // The first two rows fail by force, on a full disk while writing and on a read-only file
    // system while opening. The third forces nothing (SaveStep::None): its folder doesn't exist,
    // so the save fails by itself.
    const Failure failures[] = {
        {"out/full.csv", SaveStep::Write, ENOSPC, "Disk je plný pri zápise 'out/full.csv' (Disk full)."},
        {"out/ro.csv", SaveStep::Open, EROFS, "Prístup k súboru 'out/ro.csv' bol zamietnutý (File access denied)."},
        {"missing/x.csv", SaveStep::None, 0, "Priečinok súboru 'missing/x.csv' neexistuje (Invalid filename)."},
    };
    for (const Failure& f : failures) {
      // The comparison below expects a list of exactly one message, so the one from the previous
      // round must go first.
      window.messages.clear();
      window.dialogs.nextSaveAnswers = {QString::fromUtf8(f.name)};
      {
        // The inner block limits the forced failure to this one save; the seam is gone before the
        // checks, before the next round and before the F2 that has to succeed.
        ScopedSaveTestSeam seam({.failingStep = f.step, .error = f.error});
        QVERIFY(window.triggerAction("saveSemesterAs"));
      }
      QCOMPARE(window.messages, QStringList{QString::fromUtf8(f.message)});
      QVERIFY(window.form->isWindowModified());
      QCOMPARE(window.form->windowHandle()->title(), QStringLiteral(":: seminar [tulo]*"));
      QCOMPARE(window.panel(StatusPanel::Semester), QStringLiteral("Semester: ") + pathToQt(kDefaultSemesterFile));
      // A failed save must not leave a partly written file under the new name.
      QVERIFY(!fs::exists(fs::path(f.name)));
    }
    window.messages.clear();
    window.key(Qt::Key_F2);
    QVERIFY(window.messages.isEmpty());
    QVERIFY(!window.form->isWindowModified());
    QVERIFY(SeminarFolder::read("data/zoln.csv").find("_nový_") != std::string::npos);
    QCOMPARE(window.list().count(), 4);
    // Nothing unsaved is left: F10 ends without a question.
    window.key(Qt::Key_F10);
    QVERIFY(!window.form->isVisible());
    QVERIFY(window.dialogs.questions.isEmpty());
  }

  // F3 onto a folder says what it is and keeps the open semester and its
  // changes, without asking about them.
  void openingAFolderKeepsTheOpenSemester() {
    SeminarFolder folder;
    folder.write("data/zoln.sko", kSchools);
    folder.write("data/zoln.csv", kSemester);
    // The folder has to exist, since the message tested is the one for a path that is there but is
    // no file.
    fs::create_directory("data/old");
    Window window;
    QVERIFY(window.show());
    window.list().setCurrentRow(0);
    window.key(Qt::Key_Insert);
    window.dialogs.nextOpenAnswers = {QStringLiteral("data/old")};
    window.key(Qt::Key_F3);
    QCOMPARE(window.messages, QStringList{QString::fromUtf8("'data/old' je priečinok, nie súbor.")});
    // The path is checked before the question about unsaved changes. In the other order the user
    // could discard the changes for a file that can't be opened at all.
    QVERIFY(window.dialogs.questions.isEmpty());
    QCOMPARE(window.list().count(), 4);
    QVERIFY(window.form->isWindowModified());
    QCOMPARE(window.panel(StatusPanel::Solvers), QString::fromUtf8("Riešitelia: 4"));
    QCOMPARE(window.panel(StatusPanel::Semester), QStringLiteral("Semester: ") + pathToQt(kDefaultSemesterFile));
    CheckSemesterControls(window, true);
  }

  void exitWithoutChangesEndsWithoutAskingAndReleasesEverything() {
    SeminarFolder folder;
    folder.write("data/zoln.sko", kSchools);
    folder.write("data/zoln.csv", kSemester);
    Window window;
    QVERIFY(window.show());
    // This changes the solvers in memory without making the semester modified, so the F10 below
    // must still end without a question and leave the file as it was.
    QVERIFY(window.triggerAction("markCampByRules"));  // camp marks are never stored
    window.key(Qt::Key_F10);
    QVERIFY(!window.form->isVisible());
    // The session belongs to Window and outlives the closed form, so it can still be asked whether
    // closing released the semester and the schools.
    QCOMPARE(window.session.semester, nullptr);
    QVERIFY(window.session.schools.empty());
    QVERIFY(window.messages.isEmpty());
    QVERIFY(window.dialogs.questions.isEmpty());
    QCOMPARE(SeminarFolder::read("data/zoln.csv"), std::string(kSemester));
  }

  // F10, closing the window, "Zavri" and F3 ask before unsaved changes go;
  // Cancel keeps everything, Discard drops the changes, Save writes them.
  // The title shows the changed state.
  void unsavedChangesAreAskedAboutFirst() {
    SeminarFolder folder;
    folder.write("data/zoln.sko", kSchools);
    folder.write("data/zoln.csv", kSemester);
    folder.write("data/other.csv", kSemester);
    Window window;
    QVERIFY(window.show());
    const QString question = QString::fromUtf8("Uložiť zmeny v data/zoln.csv?");
    // The title is read from the native window, where Qt has already put "*" or nothing in place
    // of the modified mark. The widget's own windowTitle() would still return the placeholder.
    QCOMPARE(window.form->windowHandle()->title(), QStringLiteral(":: seminar [tulo]"));
    QTest::mouseClick(window.list()->viewport(), Qt::LeftButton, {}, window.list().center(0));
    window.key(Qt::Key_Insert);
    QVERIFY(window.form->isWindowModified());
    QCOMPARE(window.form->windowHandle()->title(), QStringLiteral(":: seminar [tulo]*"));

    // One Cancel for each of the three ways out tried next: F10, closing the window and F9. Each
    // of them must ask exactly once, so the same question is expected three times.
    window.dialogs.nextUnsavedAnswers = {UnsavedAnswer::Cancel, UnsavedAnswer::Cancel, UnsavedAnswer::Cancel};
    window.key(Qt::Key_F10);
    window.form->close();
    window.key(Qt::Key_F9);
    QCOMPARE(window.dialogs.questions, QStringList(3, question));
    QVERIFY(window.form->isVisible());
    QCOMPARE(window.list().count(), 4);
    // F3 asks for the file first: cancelled, nothing is asked or changed.
    window.dialogs.nextOpenAnswers = {QString()};
    window.key(Qt::Key_F3);
    QCOMPARE(window.dialogs.questions.size(), 3);
    QCOMPARE(window.list().count(), 4);
    QVERIFY(window.form->isWindowModified());

    // Now a file is chosen, so the question does come, and its answer is Save. The old semester
    // has to reach data/zoln.csv before the new one replaces it; the new list has three lines and
    // is unmodified.
    window.dialogs.nextOpenAnswers = {QStringLiteral("data/other.csv")};
    window.dialogs.nextUnsavedAnswers = {UnsavedAnswer::Save};
    window.key(Qt::Key_F3);
    QCOMPARE(window.list().count(), 3);
    QVERIFY(!window.form->isWindowModified());
    QVERIFY(SeminarFolder::read("data/zoln.csv").find("_nový_") != std::string::npos);

    // A second change, this time in data/other.csv, for the Discard answer: the window closes and
    // that file keeps its three solvers.
    window.list().setCurrentRow(1);
    window.key(Qt::Key_Insert);
    QCOMPARE(window.list().count(), 4);
    window.dialogs.nextUnsavedAnswers = {UnsavedAnswer::Discard};
    window.key(Qt::Key_F10);
    QVERIFY(!window.form->isVisible());
    QCOMPARE(SeminarFolder::read("data/other.csv"), std::string(kSemester));
  }

  // The real question: Slovak captions, Escape cancels.
  void theUnsavedChangesQuestionHasSlovakButtons() {
    SeminarFolder folder;
    folder.write("data/zoln.sko", kSchools);
    folder.write("data/zoln.csv", kSemester);
    Window window;
    QVERIFY(window.show());
    window.list().setCurrentRow(0);
    QVERIFY(window.triggerAction("addSolver"));
    // With no answer queued and the hook cleared, the command reaches the real QMessageBox instead
    // of failing the test.
    window.dialogs.unexpectedDialogHook = nullptr;
    QStringList captions;
    // The timer is set before the key is sent, because the key doesn't return until the box is
    // answered. The box's own event loop fires the timer, which reads the captions and presses
    // Escape.
    QTimer::singleShot(0, [&captions] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      for (QAbstractButton* button : box->buttons()) captions << button->text();
      QTest::keyClick(box, Qt::Key_Escape);
    });
    window.key(Qt::Key_F9);
    // The order of the buttons in a message box depends on the platform, so the captions are
    // sorted before the comparison.
    captions.sort();
    QCOMPARE(captions, QString::fromUtf8("Neukladať,Uložiť,Zrušiť").split(','));
    QCOMPARE(window.list().count(), 4);
    QVERIFY(window.form->isWindowModified());
  }

  // "Nový": an empty semester under a name from the save dialog, ready for
  // its first solver.
  void newStartsAnEmptySemester() {
    SeminarFolder folder;
    folder.write("data/zoln.sko", kSchools);
    Window window;
    QVERIFY(window.show());
    window.dialogs.nextSaveAnswers = {QStringLiteral("data/jar.csv")};
    QVERIFY(window.triggerAction("newSemester"));
    // An empty semester is not the same as none: the list has no lines, yet all controls are
    // enabled.
    CheckSemesterControls(window, true);
    QCOMPARE(window.list().count(), 0);
    QCOMPARE(window.panel(StatusPanel::Semester), QStringLiteral("Semester: data/jar.csv"));
    // There is no line to click, so the list gets the focus directly before Insert.
    window.list()->setFocus();
    window.key(Qt::Key_Insert);
    QCOMPARE(window.list().count(), 1);
    QVERIFY(window.list().text(0).contains(QString::fromUtf8("_nový_")));
    window.key(Qt::Key_F2);
    QVERIFY(fs::exists("data/jar.csv"));
    QVERIFY(!window.form->isWindowModified());
  }

  void theWindowHasItsCaptionSizeAndControls() {
    SeminarFolder folder;
    folder.write("data/zoln.sko", kSchools);
    Window window;
    QVERIFY(window.show());
    QCOMPARE(window.form->windowHandle()->title(), QStringLiteral(":: seminar [tulo]"));
    QCOMPARE(window.form->size(), QSize(655, 519));
    // The form leaves 145 pixels of its height to everything but the list: 519 - 374 here, and the
    // same for the sizes in theWidthStaysAndTheListFollowsTheHeight.
    QCOMPARE(window.list()->height(), 374);
    QCOMPARE(BandUnderList(window), 29);
    // The columns are laid out by counting characters, so the header and the lines stay aligned
    // only in a font of fixed pitch.
    QVERIFY(QFontInfo(window.list()->font()).fixedPitch());
    struct Group {
      const char* name;
      const char* caption;
      QStringList items;
      // The index of the button checked at the start, or -1 for none. No index equals -1, so the
      // one comparison in the loop also covers a group with nothing checked.
      int checked;
    };
    const Group groups[] = {
        {"seriesGroup", "Séria:", {"&1. séria", "&2. séria", "&3. séria"}, 0},
        {"orderGroup", "Zoradené podľa:", {"&mena", "&počtu bodov"}, 0},
        {"identificationGroup", "Identifikácia:", {"mená", "prezývky"}, 0},
        {"problemGroup", "Úloha:", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, -1},
    };
    for (const Group& g : groups) {
      auto* box = window.form->findChild<QGroupBox*>(QString::fromUtf8(g.name));
      QVERIFY(box);
      QCOMPARE(box->title(), QString::fromUtf8(g.caption));
      // findChildren returns the buttons in the order in which they were added to the box, so
      // position i here is item i of the table. The sizes are compared first, which keeps
      // g.items[i] in range.
      const auto buttons = box->findChildren<QRadioButton*>();
      QCOMPARE(buttons.size(), g.items.size());
      for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons[i]->text(), g.items[i]);
        QCOMPARE(buttons[i]->isChecked(), i == g.checked);
      }
    }
  }

  // The captions stand over the list's columns in the list's font, their
  // text starting where the lines' text starts, and follow the names or
  // nicknames the list shows.
  void theListHasAHeaderOverItsColumns() {
    SeminarFolder folder;
    folder.write("data/zoln.sko", kSchools);
    folder.write("data/zoln.csv", kSemester);
    Window window;
    QVERIFY(window.show());
    const auto* header = window.form->findChild<QLabel*>(QStringLiteral("listHeader"));
    QVERIFY(header);
    QCOMPARE(header->font(), window.list()->font());
    const QString names = QString::fromUtf8("  p. meno                 r.   škola  1 2 3 4 5 6 7 8 9 sér súčet");
    QCOMPARE(header->text(), names);
    // The highlight of the selected line could be dark enough to count as ink and hide where the
    // text starts. Clearing the model also removes the current line and its focus frame.
    window.list()->selectionModel()->clear();
    const QImage shot = window.form->grab().toImage();
    // The header and the line have different parents, so both areas are mapped to the form, whose
    // picture is the one searched. The line's rectangle starts out in coordinates of the list's
    // viewport.
    const QRect headerArea(header->mapTo(window.form.get(), QPoint(0, 0)), header->size());
    const QRect line = window.list().rect(0);
    const QRect lineArea(window.list()->viewport()->mapTo(window.form.get(), line.topLeft()), line.size());
    const int headerInk = FirstInk(shot, headerArea);
    const int lineInk = FirstInk(shot, lineArea);
    QVERIFY2(headerInk >= 0 && lineInk >= 0, "no text drawn");
    // Both start with the third character: two pixels of the glyphs' own
    // difference, not the eight of a character's width.
    QVERIFY2(std::abs(headerInk - lineInk) <= 2, qPrintable(QStringLiteral("%1 %2").arg(headerInk).arg(lineInk)));
    QTest::mouseClick(window.form->findChild<QGroupBox*>("identificationGroup")->findChildren<QRadioButton*>()[1],
                      Qt::LeftButton);
    // "meno" with four spaces and "prezývka" are both eight characters long, so the captions after
    // them keep their columns.
    QCOMPARE(header->text(), QString(names).replace(QStringLiteral("meno    "), QString::fromUtf8("prezývka")));
  }

  // Nothing being built, the bar is empty: after the start and after a
  // redisplay.
  void theProgressBarIsEmptyWhenIdle() {
    SeminarFolder folder;
    folder.write("data/zoln.sko", kSchools);
    folder.write("data/zoln.csv", kSemester);
    Window window;
    QVERIFY(window.show());
    const auto* bar = window.form->findChild<QProgressBar*>();
    QCOMPARE(window.list().count(), 3);
    QCOMPARE(bar->value(), bar->minimum());
    QTest::mouseClick(window.form->findChild<QGroupBox*>("seriesGroup")->findChildren<QRadioButton*>()[1],
                      Qt::LeftButton);
    // The line's new ending shows that the list really was redisplayed for the second series.
    // Without this check the bar could be found empty just because nothing had happened.
    QVERIFY(window.list().text(0).endsWith(QStringLiteral("0  28")));
    QCOMPARE(bar->value(), bar->minimum());
  }

  // The semester's panel shows the whole name when it fits, else its start
  // and end around an ellipsis; the tooltip is the whole absolute path.
  void theSemesterPanelShowsTheNameWholeOrWithoutItsMiddle() {
    SeminarFolder folder;
    folder.write("data/zoln.sko", kSchools);
    folder.write("data/zoln.csv", kSemester);
    // The folder's name is long on purpose, so that the whole path can't fit in the panel.
    const fs::path deep = folder.path() / fs::path(u8"semestre seminára z rokov dávno minulých a ešte starších");
    fs::create_directories(deep);
    const fs::path other = deep / fs::path(u8"jeseň ľúbivá.csv");
    writeBytes(other, win1250(kSemester));
    Window window;
    QVERIFY(window.show());
    // The label is looked up directly because its text() is what is drawn, shortened if need be,
    // while window.panel() returns the whole text. The test compares the two.
    const auto* panel = window.form->findChild<ElidedLabel*>(QStringLiteral("Panel3"));
    QVERIFY(panel);
    QCOMPARE(panel->text(), QStringLiteral("Semester: data/zoln.csv"));
    QCOMPARE(panel->toolTip(), pathToQt(fs::absolute("data/zoln.csv").make_preferred()));

    window.dialogs.nextOpenAnswers = {pathToQt(other)};
    window.key(Qt::Key_F3);
    QCOMPARE(window.panel(StatusPanel::Semester), QStringLiteral("Semester: ") + pathToQt(other));
    const QString shown = panel->text();
    QVERIFY2(shown.startsWith(QStringLiteral("Semester: ")) && shown.endsWith(QString::fromUtf8("ľúbivá.csv")) &&
                 shown.contains(QChar(0x2026)),
             qPrintable(shown));
    // The shortened text, ellipsis included, must itself fit the label, or its end would be cut
    // off after all.
    QVERIFY(panel->fontMetrics().horizontalAdvance(shown) <= panel->contentsRect().width());
    // make_preferred() changes the path in place to the platform's separators, so it is given a
    // copy of the constant one.
    QCOMPARE(panel->toolTip(), pathToQt(fs::path(other).make_preferred()));
  }

  // A radio button's caption keeps a gap to the next button of its row and
  // is not cut; the groups of the top row keep apart too.
  void radioCaptionsKeepApartFromTheNextButton() {
    SeminarFolder folder;
    folder.write("data/zoln.sko", kSchools);
    Window window;
    QVERIFY(window.show());
    const char* groups[] = {"seriesGroup", "orderGroup", "identificationGroup", "problemGroup"};
    // Three pairs of neighbours from four groups. right() is the last pixel inside a group, so
    // "less than the next left()" means that they don't overlap.
    for (int g = 0; g + 1 < 4; ++g)
      QVERIFY2(window.form->findChild<QGroupBox*>(groups[g])->geometry().right() <
                   window.form->findChild<QGroupBox*>(groups[g + 1])->geometry().left(),
               groups[g]);
    for (const char* group : {"seriesGroup", "orderGroup", "identificationGroup"}) {
      const auto* box = window.form->findChild<QGroupBox*>(group);
      const auto buttons = box->findChildren<QRadioButton*>();
      for (int i = 0; i < buttons.size(); ++i) {
        const QRect at = buttons[i]->geometry();
        QVERIFY2(at.width() >= buttons[i]->sizeHint().width(), group);
        QVERIFY2(at.right() <= box->contentsRect().right(), group);
        // The gap is measured from the width the caption needs, not from the button's own width,
        // which may be larger. A button at 10 that needs 60 pixels requires the next one at 74 or
        // further. The last button has no neighbour to compare with.
        if (i + 1 < buttons.size())
          QVERIFY2(at.left() + buttons[i]->sizeHint().width() + 4 <= buttons[i + 1]->geometry().left(), group);
      }
    }
  }

  void theMenuHasItsCaptionsAndShortcuts() {
    SeminarFolder folder;
    folder.write("data/zoln.sko", kSchools);
    Window window;
    struct Item {
      const char* name;
      const char* caption;
      // The key with its modifiers as one number, as QKeySequence takes it; 0 means that the
      // action has no shortcut.
      int key;
    };
    // The order of the rows is tested too: it is the order of the menus and of the items in them.
    // In "Body\tEnter" the part after the tab is only text that the menu shows in its shortcut
    // column, so the key of that row is 0.
    const Item items[] = {
        {"newSemester", "Nový", 0},
        {"newSemesterFromCurrent", "Nový z aktuálneho...", 0},
        {"openSemester", "Otvor ...", Qt::Key_F3},
        {"saveSemester", "Ulož", Qt::Key_F2},
        {"saveSemesterAs", "Uložiť ako...", 0},
        {"saveAnonymizedCopy", "Anonymizovaná kópia...", 0},
        {"importPointsSheets", "Načítať body z hárkov (CSV)...", 0},
        {"editSemesterProperties", "Vlastnosti...", 0},
        {"closeShownSeries", "Uzavrieť výsledky série...", 0},
        {"reopenShownSeries", "Znovu otvoriť sériu...", 0},
        {"closeSemester", "Zavri", Qt::Key_F9},
        {"quit", "Koniec", Qt::Key_F10},
        {"undo", "Späť", (Qt::CTRL | Qt::Key_Z).toCombined()},
        {"redo", "Znova", (Qt::CTRL | Qt::Key_Y).toCombined()},
        {"showHistory", "História zmien...", 0},
        {"openSolverDatabase", "Databáza", Qt::Key_F4},
        {"findSolver", "Hľadať...", (Qt::CTRL | Qt::Key_F).toCombined()},
        {"openPointsEntry", "Body\tEnter", 0},
        {"addSolver", "Pridaj", Qt::Key_Insert},
        {"deleteSolver", "Zmaž !", Qt::Key_Delete},
        {"openDuplicates", "Možné duplikáty...", 0},
        {"importRegistrations", "Načítať prihlášky...", 0},
        {"openStatistics", "Štatistika série", 0},
        {"markCampByRules", "Označ účastníkov podľa pravidiel ", 0},
        {"unmarkAllCamp", "Odznač všetkých", 0},
        {"saveCampList", "Generuj zoznam ", 0},
        {"saveInvitations", "Pozvánky...", 0},
        {"toggleCampMark", "Označ / odznač riešiteľa (Alt+klik)", Qt::Key_F6},
        {"openSchoolYear", "Školský rok...", 0},
        {"saveYearRanking", "Poradie za rok...", 0},
        {"editSuccessfulSolvers", "Úspešní riešitelia...", 0},
        {"saveShownTexRanking", "Zobrazený výpis *", (Qt::KeypadModifier | Qt::Key_Asterisk).toCombined()},
        {"saveAllTexRankings", "Všetky poradia (mená + prezývky) ", 0},
        {"saveSchoolSheets", "Informácie pre školy", 0},
        {"saveSolverAddresses", "Adresy riešiteľov", 0},
        {"saveSchoolAddresses", "Adresy škôl ", 0},
        {"saveShownPdfRanking", "PDF zobrazeného výpisu...", 0},
        {"saveDiplomas", "Diplomy...", 0},
        {"saveShownListing", "Zobrazený výpis", 0},
        {"saveAllListings", "Všetky poradia (mená + prezývky)", 0},
        {"saveShownHtmlRanking", "Výsledky ako webová stránka...", 0},
        {"saveShownCsvRanking", "Tabuľka pre tabuľkový procesor (CSV)...", 0},
        {"saveShownPointsSheet", "Hárok pre opravovateľov (CSV)...", 0},
        {"editCategories", "Kategórie...", 0},
        {"sendMail", "Poslať e-maily...", 0},
        {"mailSettings", "Nastavenia pošty...", 0},
    };
    // Collected from the menus themselves, because the loop over the table finds only the actions
    // it already names. An added, missing or moved item shows up when the two lists are compared.
    QStringList order;
    for (const QMenu* menu : window.form->findChildren<QMenu*>())
      for (const QAction* action : menu->actions())
        if (!action->isSeparator()) order << action->objectName();
    QStringList expected;
    for (const Item& item : items) {
      expected << QString::fromUtf8(item.name);
      auto* action = window.form->findChild<QAction*>(QString::fromUtf8(item.name));
      QVERIFY2(action, item.name);
      QCOMPARE(action->text(), QString::fromUtf8(item.caption));
      QCOMPARE(action->shortcut(), item.key ? QKeySequence(item.key) : QKeySequence());
    }
    QCOMPARE(order, expected);
    QStringList menus;
    for (const QAction* action : window.form->menuBar()->actions()) menus << action->text();
    QCOMPARE(menus, QString::fromUtf8("&Semester,&Úpravy,&Riešiteľ,Sústre&denie,R&ok,&TeX,Te&xt,Pošt&a").split(','));
  }

  void theWidthStaysAndTheListFollowsTheHeight() {
    SeminarFolder folder;
    folder.write("data/zoln.sko", kSchools);
    Window window;
    QVERIFY(window.show());
    // The width asked for is ignored both when larger and when smaller than 655, and the height
    // has a minimum of 300. The list gets the height less 145: 300 - 145 = 155 and 600 - 145 =
    // 455.
    const struct {
      QSize asked;
      QSize got;
      int list;
    } cases[] = {{{700, 250}, {655, 300}, 155}, {{600, 600}, {655, 600}, 455}};
    for (const auto& c : cases) {
      window.form->resize(c.asked);
      QCOMPARE(window.form->size(), c.got);
      QCOMPARE(window.list()->height(), c.list);
      QCOMPARE(BandUnderList(window), 29);
    }
  }

 private:
  // The pixels between the list's lower edge and the status bar, where the
  // search box stands.
  static int BandUnderList(const Window& window) {
    const QWidget* list = window.list().view();
    // The point at y = height() is the first row below the list, not its last one. It is mapped to
    // the form, in which the status bar's geometry is given as well.
    const int listBottom = list->mapTo(window.form.get(), QPoint(0, list->height())).y();
    const int statusTop = window.form->statusBar()->geometry().top();
    const auto* box = window.form->findChild<QWidget*>(QStringLiteral("searchBox"));
    const QRect boxInForm(box->mapTo(window.form.get(), QPoint(0, 0)), box->size());
    // The box must lie wholly inside the band, else -1 is returned and the callers' comparison
    // with 29 fails. bottom() is the last row inside, so with the status bar at 429 the box may
    // reach 428 but not 429.
    if (boxInForm.top() < listBottom || boxInForm.bottom() >= statusTop) return -1;
    return statusTop - listBottom;
  }

  // Checks that what needs a semester is enabled or disabled as a whole. A failed QCOMPARE returns
  // only from this helper: the test is marked as failed, but its remaining lines still run.
  static void CheckSemesterControls(const Window& window, bool enabled) {
    QCOMPARE(window.list()->isEnabled(), enabled);
    for (const char* group : {"seriesGroup", "orderGroup", "identificationGroup", "problemGroup"})
      QCOMPARE(window.form->findChild<QGroupBox*>(group)->isEnabled(), enabled);
    // Both the menu in the menu bar and each of its items are checked, because a disabled menu
    // alone would not stop an item's shortcut.
    for (const char* menu : {"solverMenu", "campMenu", "texMenu", "textMenu"}) {
      QCOMPARE(window.form->findChild<QMenu*>(menu)->menuAction()->isEnabled(), enabled);
      for (const QAction* action : window.form->findChild<QMenu*>(menu)->actions())
        QCOMPARE(action->isEnabled(), enabled);
    }
    // The items of this menu stay enabled even with no semester open, so commands such as saving
    // have to cope with a null semester themselves.
    for (const QAction* action : window.form->findChild<QMenu*>("semesterMenu")->actions())
      QVERIFY(action->isEnabled());
  }
};

// QTEST_MAIN creates the QApplication and runs the private slots as tests. The moc file is
// included below because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(MainWindowLifecycleTest)
#include "main_window_lifecycle_test.moc"
