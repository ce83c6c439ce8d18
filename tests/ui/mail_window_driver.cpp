// "Pošta" through the program's own windows against a real SMTP server, in
// the working folder's seminar (data/zoln.sko, data/zoln.csv, data/posta.ini):
//
//   mail_window_driver send       the main window; series 1 shown;
//                                 "Poslať e-maily...", "Výsledky série",
//                                 "Odoslať"; the list's lines go to
//                                 list.txt, "progress K" to stdout as the
//                                 dialog shows them, "done" at the end
//   mail_window_driver continue   the same, with "Pokračovať"
//
// The password comes from SEMINAR_TEST_SMTP_PASSWORD as if typed into the
// program's question. Exit 0 when the batch ended; what went wrong is on
// stderr.

#include <fstream>
#include <iostream>

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "answering_dialogs.h"
#include "app/session.h"
#include "ui/error_handler.h"
#include "ui/mail_dialog.h"
#include "ui/main_window.h"
#include "ui/password_store.h"
#include "ui/window_display.h"
#include "ui_support.h"

namespace {

class NoKeyring : public PasswordStore {
 public:
  std::optional<QString> read(const QString&) override { return std::nullopt; }
  void write(const QString&, const QString&) override {}
  void remove(const QString&) override {}
};

int fail(const std::string& why) {
  std::cerr << why << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string mode = argv[1];
  SeminarApplication application(argc, argv);
  AnsweringDialogs dialogs;
  QStringList messages;
  dialogs.messageHook = [&](const QString& text) { messages << text; };
  WindowDisplay display;
  Session session(display);
  MainWindow window(session, dialogs, display);
  if (window.ended()) return fail("the window did not start");
  window.keepPasswordsIn(std::make_unique<NoKeyring>());
  window.show();
  if (!QTest::qWaitForWindowActive(&window)) return fail("the window did not come up");
  QAction* send = window.findChild<QAction*>(QStringLiteral("sendMail"));
  if (!send) return fail("no Pošta → Poslať e-maily...");
  send->trigger();
  MailDialog* dialog = window.mailDialog();
  if (!dialog) return fail("no dialog E-maily");
  {
    std::ofstream list("list.txt", std::ios::binary);
    ShownList shown(window.findChild<QListView*>(QStringLiteral("solverList")));
    for (const QString& line : shown.texts()) list << line.toStdString() << '\n';
  }
  const char* password = std::getenv("SEMINAR_TEST_SMTP_PASSWORD");
  dialog->askPassword = [password] { return std::optional<QString>(QString::fromUtf8(password ? password : "")); };
  dialog->findChild<QComboBox*>(QStringLiteral("kindBox"))->setCurrentIndex(0);
  auto* label = dialog->findChild<QLabel*>(QStringLiteral("progressLabel"));
  QObject::connect(dialog->findChild<QProgressBar*>(QStringLiteral("mailProgress")), &QProgressBar::valueChanged,
                   [](int value) { std::cout << "progress " << value << std::endl; });
  QSignalSpy finished(dialog, &MailDialog::batchFinished);
  auto* button = dialog->findChild<QPushButton*>(mode == "continue" ? QStringLiteral("continueButton")
                                                                      : QStringLiteral("sendButton"));
  if (!button->isVisible()) return fail("no button " + button->text().toStdString());
  QTest::mouseClick(button, Qt::LeftButton);
  if (!dialog->sending()) return fail("nothing is sent: " + messages.join(" | ").toStdString());
  if (!finished.wait(120000)) return fail("the batch did not end; shown: " + label->text().toStdString());
  std::cout << dialog->findChild<QPlainTextEdit*>(QStringLiteral("resultText"))->toPlainText().toStdString()
            << "\ndone" << std::endl;
  return 0;
}
