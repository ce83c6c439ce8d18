// The program's own windows, killed without warning and started again, in
// the working folder's seminar (data/zoln.sko, data/zoln.csv):
//
//   window_crash_driver edit       the main window on the folder; points
//                                  typed into the points entry dialog for
//                                  several solvers (one of them taken back
//                                  with Ctrl+Z); writes the list to
//                                  list.txt, prints "ready" and waits to
//                                  be killed
//   window_crash_driver recover    the main window started again: the
//                                  recovery question answered with Enter
//                                  ("Obnoviť" is its default button); the
//                                  question goes to stdout, the list to
//                                  list.txt; checks that the semester is
//                                  marked changed and its file untouched,
//                                  then F2, and checks the journal is gone
//   window_crash_driver reference  the same points as "edit", then F2
//   window_crash_driver second     another copy started while "edit" holds
//                                  its unsaved changes: no recovery
//                                  question, no semester open, the message
//                                  saying why to stdout
//
// Exit 0 when everything went as described; what went wrong is on stderr.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

#include <QApplication>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "answering_dialogs.h"
#include "app/session.h"
#include "files/journal.h"
#include "ui/error_handler.h"
#include "ui/key_focus.h"
#include "ui/main_window.h"
#include "ui/points_entry_dialog.h"
#include "ui/window_display.h"
#include "ui_support.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWaitMs = 20000;

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int fail(const std::string& why) {
  std::cerr << why << '\n';
  return 1;
}

// The main window as main.cpp makes it.
struct Program {
  AnsweringDialogs dialogs;
  WindowDisplay display;
  Session session{display};
  std::unique_ptr<MainWindow> window;
  QStringList messages;

  // Without `realQuestions`, a question the run does not expect is
  // cancelled and noted among the messages instead of blocking the run.
  explicit Program(bool realQuestions = false) {
    dialogs.messageHook = [this](const QString& text) { messages << text; };
    if (!realQuestions)
      dialogs.unexpectedDialogHook = [this](const char* kind) {
        messages << QStringLiteral("unexpected question: %1").arg(QLatin1String(kind));
      };
  }
  bool start() {
    window = std::make_unique<MainWindow>(session, dialogs, display);
    if (window->ended()) return false;
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window.get());
  }
  ShownList list() const { return ShownList(window->findChild<QListView*>(QStringLiteral("solverList"))); }
  // The list as shown, one line each, to compare between the runs.
  void writeList() const {
    std::ofstream out("list.txt", std::ios::binary);
    for (const QString& line : list().texts()) out << line.toStdString() << '\n';
  }
  // Keys as the window system delivers them, each once the program is back
  // in its event loop.
  void type(const QList<QKeyCombination>& keys) const { typeAhead(window->windowHandle(), keys); }
  bool pointsEntryOpen() const {
    const auto* dialog = window->findChild<PointsEntryDialog*>();
    return dialog && dialog->isVisible();
  }
};

// The points typed for the k-th solver: nine boxes, each a digit or "-".
QList<QKeyCombination> pointsKeys(int k) {
  QList<QKeyCombination> keys{Qt::Key_Return};
  for (int problem = 0; problem < 9; ++problem) {
    const int value = (k * 3 + problem * 7) % 11;  // 10 stands for "-"
    keys << (value == 10 ? Qt::Key_Minus : Qt::Key(Qt::Key_0 + value));
    keys << (problem < 8 ? Qt::Key_Tab : Qt::Key_Return);
  }
  return keys;
}

// Points confirmed through the points entry dialog for several solvers of
// the list, the last of them undone with Ctrl+Z and points confirmed for
// one more: each step waits until the window has taken it into the
// history, so that nothing is under way when the caller goes on.
bool enterPoints(Program& program) {
  const int rows[] = {0, 3, 7, 12, 20};
  size_t steps = 0;
  const auto done = [&](size_t position) {
    return QTest::qWaitFor([&] { return program.session.history.position() == position && !program.pointsEntryOpen(); },
                           kWaitMs);
  };
  for (int k = 0; k < 5; ++k) {
    if (k == 4) {
      program.type({QKeyCombination(Qt::ControlModifier, Qt::Key_Z)});
      if (!done(--steps)) return false;
    }
    program.list().setCurrentRow(rows[k]);
    program.type(pointsKeys(k));
    if (!done(++steps)) return false;
  }
  return program.session.history.size() == steps;
}

int edit() {
  Program program;
  if (!program.start()) return fail("the window did not come up");
  if (!enterPoints(program)) return fail("the points did not reach the history");
  if (!program.messages.isEmpty()) return fail("message: " + program.messages.join('\n').toStdString());
  program.writeList();
  std::printf("ready\n");
  std::fflush(stdout);
  // Until the test kills it.
  return QApplication::exec();
}

int reference() {
  Program program;
  if (!program.start()) return fail("the window did not come up");
  if (!enterPoints(program)) return fail("the points did not reach the history");
  program.writeList();
  program.type({Qt::Key_F2});
  if (!QTest::qWaitFor([&] { return !program.window->isWindowModified(); }, kWaitMs)) return fail("F2 did not save");
  if (!program.messages.isEmpty()) return fail("message: " + program.messages.join('\n').toStdString());
  return 0;
}

int recover() {
  const std::string before = fileBytes(kDefaultSemesterFile);
  Program program(true);
  // The question is a modal box shown while the window starts; Enter
  // takes its default button.
  QString question;
  QString defaultButton;
  QTimer answer;
  answer.setInterval(5);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(activeModalDialog());
    if (!box || !question.isEmpty()) return;
    question = box->text();
    if (box->defaultButton()) defaultButton = box->defaultButton()->text();
    QTest::keyClick(box, Qt::Key_Return);
  });
  answer.start();
  if (!program.start()) return fail("the window did not come up");
  answer.stop();
  std::printf("%s\n", question.toStdString().c_str());
  std::fflush(stdout);
  if (question.isEmpty()) return fail("no recovery question");
  if (defaultButton != QString::fromUtf8("Obnoviť"))
    return fail("the default answer is " + defaultButton.toStdString());
  if (!program.messages.isEmpty()) return fail("message: " + program.messages.join('\n').toStdString());
  program.writeList();
  if (!program.window->isWindowModified()) return fail("the recovered semester is not marked changed");
  if (fileBytes(kDefaultSemesterFile) != before) return fail("the file changed before F2");
  program.type({Qt::Key_F2});
  if (!QTest::qWaitFor([&] { return !program.window->isWindowModified(); }, kWaitMs)) return fail("F2 did not save");
  if (fs::exists(journalPathOf(kDefaultSemesterFile))) return fail("the journal is still there after the save");
  if (!program.messages.isEmpty()) return fail("message: " + program.messages.join('\n').toStdString());
  return 0;
}

int second() {
  Program program;
  if (!program.start()) return fail("the window did not come up");
  std::printf("%s\n", program.messages.join('\n').toStdString().c_str());
  std::fflush(stdout);
  if (program.session.semester) return fail("the semester of the running copy was opened");
  if (program.messages.size() != 1 || !program.messages[0].contains(QString::fromUtf8("je otvorený v inej kópii programu")))
    return fail("not one message saying that another copy has it open");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 2 ? argv[1] : "";
  SeminarApplication application(argc, argv);
  if (mode == "edit") return edit();
  if (mode == "recover") return recover();
  if (mode == "reference") return reference();
  if (mode == "second") return second();
  std::cerr << "usage: window_crash_driver edit | recover | reference | second\n";
  return 2;
}
