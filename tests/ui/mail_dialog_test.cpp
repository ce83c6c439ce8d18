// "Pošta": the dialog "E-maily" opened from the main window, its preview,
// a batch sent on its own thread while the windows stay usable, stopped
// and taken up again with "Pokračovať", .eml files; and "Nastavenia pošty"
// with the password kept out of the file.
#include <condition_variable>
#include <mutex>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "files/file_read.h"
#include "ui/mail_dialog.h"
#include "ui/mail_settings_dialog.h"
#include "ui/password_store.h"
#include "ui_support.h"

namespace {

// Ema and Ivan share the first place after series 1; Ján has no e-mail.
const char* const kMailSemester =
    "Ema;Abel;0;1;ema;;;ema@example.org;;;;;5;3;-;9;0;7;-;2;4;28;28;-;-;-;-;-;-;-;-;-;0;28;-;-;-;-;-;-;-;-;-;0;28\r\n"
    "Ján;Šťastný;1;2;jano;;;;;;;;-;-;-;9;-;-;-;-;-;9;9;-;-;-;-;-;-;-;-;-;0;9;-;-;-;-;-;-;-;-;-;0;9\r\n"
    "Ivan;Bors;2;3;ivan;;;ivan@example.org;;;;;-;-;-;9;9;9;1;-;-;28;28;-;-;-;-;-;-;-;-;-;0;28;-;-;-;-;-;-;-;-;-;0;28\r\n"
    "Eva;Malá;1;4;;;;eva@example.org;;;;;1;-;-;-;-;-;-;-;-;1;1;-;-;-;-;-;-;-;-;-;0;1;-;-;-;-;-;-;-;-;-;0;1\r\n";

// The literals here hold Slovak letters as UTF-8 bytes, so they are decoded explicitly before
// being compared with what widgets show.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

// The passwords live in the caller's map, not in the store. A store is handed over by unique_ptr
// and dies with its owner, while the map stays for the test to inspect and for a later store to
// read. The map must outlive each store built on it.
class MemoryKeyring : public PasswordStore {
 public:
  explicit MemoryKeyring(QHash<QString, QString>& kept) : kept_(kept) {}
  std::optional<QString> read(const QString& key) override {
    // A missing key gives nullopt, which keeps "nothing remembered" distinct from a remembered
    // empty password.
    if (!kept_.contains(key)) return std::nullopt;
    return kept_.value(key);
  }
  void write(const QString& key, const QString& password) override { kept_.insert(key, password); }
  void remove(const QString& key) override { kept_.remove(key); }

 private:
  QHash<QString, QString>& kept_;
};

// A server that takes each message only when the test lets it.
struct GatedServer {
  // Guards allowed and received, which the sending thread changes while the test thread grants
  // permits.
  std::mutex mutex;
  std::condition_variable changed;
  // Permits not yet used up. Each send takes one, and permits granted before a send starts are
  // kept for it.
  int allowed = 0;
  QStringList received;  // recipients
  std::string password;

  void allow(int more) {
    std::lock_guard lock(mutex);
    allowed += more;
    changed.notify_all();
  }
  // Takes back permits left by the previous test, such as the 1000 granted in cleanup(); with them
  // a batch would run through without stopping at the gate.
  void reset() {
    std::lock_guard lock(mutex);
    allowed = 0;
    received.clear();
  }
};

class GatedTransport : public MailTransport {
 public:
  explicit GatedTransport(GatedServer& server) : server_(server) {}
  SendOutcome send(std::string_view, std::string_view to, std::string_view) override {
    std::unique_lock lock(server_.mutex);
    // The wait releases the mutex while it blocks, so allow() can get in. The predicate covers
    // both a permit granted before the wait began and a spurious wakeup.
    server_.changed.wait(lock, [&] { return server_.allowed > 0; });
    --server_.allowed;
    // Recorded before the outcome is returned, so an accepted message is already in the list when
    // the batch reports its end.
    server_.received << QString::fromStdString(std::string(to));
    return {SendStatus::Accepted, "250 OK"};
  }

 private:
  GatedServer& server_;
};

}  // namespace

// Qt Test runs all the slots on one object, with init() and cleanup() around each test, so
// keyring_ and server_ carry over between tests unless these two reset them.
class MailDialogTest : public QObject, public WindowTest {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(openOn(kSchools, kMailSemester));
    window_->form->keepPasswordsIn(std::make_unique<MemoryKeyring>(keyring_));
    server_.reset();
    folder_->write("data/posta.ini",
                   "server=smtp.example.org\r\nport=587\r\nzabezpecenie=starttls\r\npouzivatel=org\r\n"
                   "odosielatel=Seminár\r\nadresa=seminar@example.org\r\nsprav_za_minutu=0\r\n");
  }
  void cleanup() {
    // A failed check leaves no batch waiting on the server.
    server_.allow(1000);
    keyring_.clear();
    closeAll();
  }

  void theMenuFollowsTextAndOpensTheDialogBesideTheWindow() {
    QStringList menus;
    // The ampersand marks the mnemonic letter in a menu title. It is removed from a copy, so the
    // menu itself is unchanged.
    for (QAction* action : window_->form->menuBar()->actions()) menus << action->text().remove('&');
    QCOMPARE(menus.mid(menus.indexOf("Text"), 2), QStringList({"Text", Utf8("Pošta")}));
    QVERIFY(window_->action("sendMail"));
    QCOMPARE(window_->action("sendMail")->text(), Utf8("Poslať e-maily..."));
    QCOMPARE(window_->action("mailSettings")->text(), Utf8("Nastavenia pošty..."));
    MailDialog* dialog = Open();
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->windowTitle(), Utf8("E-maily"));
    // The places are the list's: it now shows the ranking.
    QVERIFY(Line(0).contains(Utf8("Abel")) && Line(0).startsWith("  1."));
  }

  void thePreviewShowsEveryMessageAndWhoIsLeftOut() {
    MailDialog* dialog = Open();
    Find<QLineEdit>(dialog, "linkEdit")->setText("https://seminar.example.org/1");
    QTest::mouseClick(Find<QPushButton>(dialog, "previewButton"), Qt::LeftButton);
    auto* list = Find<QListWidget>(dialog, "messageList");
    // Four solvers less Ján, who has no address.
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->text(), Utf8("Ema Abel <ema@example.org> — Výsledky 1. série: zoln"));
    QCOMPARE(Find<QLabel>(dialog, "leftOutLabel")->text(), Utf8("Správ: 3. Vynechaní: Ján Šťastný (bez e-mailu)"));
    // Row 1 counts messages, not solvers: Ivan is third in the semester file but second here,
    // because Ján gets no message.
    list->setCurrentRow(1);
    const QString text = Find<QPlainTextEdit>(dialog, "messageText")->toPlainText();
    QVERIFY2(text.startsWith(Utf8("Od: Seminár <seminar@example.org>\nKomu: Ivan Bors <ivan@example.org>\n")),
             qPrintable(text));
    // Ivan's 9 + 9 + 9 + 1 make 28, the same total as Ema's, so the message gives the shared range
    // of places 1 to 2 instead of a single place.
    QVERIFY(text.contains(Utf8("(1 až 9): - - - 9 9 9 1 - -\nSúčet série: 28\nPriebežný súčet: 28\n"
                               "Miesto v poradí: 1.–2.\n\nhttps://seminar.example.org/1\n")));
    // The first N places: the two sharing place 1.
    Find<QComboBox>(dialog, "whomBox")->setCurrentIndex(1);
    Find<QSpinBox>(dialog, "placesBox")->setValue(1);
    QTest::mouseClick(Find<QPushButton>(dialog, "previewButton"), Qt::LeftButton);
    QCOMPARE(list->count(), 2);
    // An unknown macro is named.
    Find<QLineEdit>(dialog, "subjectEdit")->setText("\\bodz");
    QTest::mouseClick(Find<QPushButton>(dialog, "previewButton"), Qt::LeftButton);
    // Exactly one message also proves that the two earlier previews raised none.
    QCOMPARE(window_->messages.size(), 1);
    QVERIFY(window_->messages[0].contains(Utf8("\\bodz nepozná")));
  }

  void aBatchSendsWhileTheWindowsStayUsableAndGoesOnAfterAStop() {
    MailDialog* dialog = Open();
    GatedServer& server = server_;
    dialog->askPassword = [] { return std::optional<QString>(QStringLiteral("tajne")); };
    dialog->makeTransport = [&](const MailSettings&, const std::string& password) {
      server.password = password;
      return std::make_unique<GatedTransport>(server);
    };
    // The spy has to be connected before the click that starts the batch, so that no end of a
    // batch can be missed.
    QSignalSpy ended(dialog, &MailDialog::batchFinished);
    QTest::mouseClick(Find<QPushButton>(dialog, "sendButton"), Qt::LeftButton);
    QVERIFY(dialog->sending());
    QCOMPARE(server.password, std::string("tajne"));
    // Waiting on the server, the window still answers: the list moves.
    QTRY_COMPARE(Find<QLabel>(dialog, "progressLabel")->text(), Utf8("1 z 3: Ema Abel"));
    QVERIFY(!Find<QPushButton>(dialog, "sendButton")->isEnabled());
    QApplication::setActiveWindow(window_->form.get());
    window_->key(Qt::Key_Down);
    QCOMPARE(List().currentRow(), 1);
    // One permit lets Ema's message through; the sender then blocks on Ivan's, which is the state
    // the label must show.
    server.allow(1);
    QTRY_COMPARE(Find<QLabel>(dialog, "progressLabel")->text(), Utf8("2 z 3: Ivan Bors"));
    // Stop is pressed while Ivan's message is held at the server, and only then is it let through.
    // It still counts as accepted, giving 2 of 3. With the permit granted first, the sender could
    // already be on Eva's message, waiting for a permit that never comes.
    QTest::mouseClick(Find<QPushButton>(dialog, "stopButton"), Qt::LeftButton);
    server.allow(1);
    QVERIFY(ended.wait(5000));
    QCOMPARE(server.received, QStringList({"ema@example.org", "ivan@example.org"}));
    QVERIFY(Find<QPlainTextEdit>(dialog, "resultText")->toPlainText().startsWith(
        Utf8("Server prijal 2 z 3 správ. Odosielanie ste zastavili.")));
    // The password is asked once per run; the file never holds it.
    QVERIFY(readWholeFile("data/posta.ini").find("tajne") == std::string::npos);
    // From here the question yields no password, so the continued run can succeed only with the
    // one given earlier.
    dialog->askPassword = [] { return std::optional<QString>(); };

    auto* continueButton = Find<QPushButton>(dialog, "continueButton");
    QVERIFY(continueButton->isVisible());
    QCOMPARE(Find<QLabel>(dialog, "unfinishedLabel")->text(),
             Utf8("Posledné odosielanie tohto druhu (1. séria) neskončilo: prijatých 2 z 3."));
    // More permits than the one message left. If the batch wrongly started over, the repeated
    // recipients would show up in received instead of hanging the test.
    server.allow(5);
    QTest::mouseClick(continueButton, Qt::LeftButton);
    QVERIFY(ended.wait(5000));
    QCOMPARE(server.received, QStringList({"ema@example.org", "ivan@example.org", "eva@example.org"}));
    QVERIFY(!continueButton->isVisible());
  }

  void theMessagesAsFiles() {
    MailDialog* dialog = Open();
    const QString folder = QString::fromStdString((folder_->path() / "out").string());
    dialog->chooseFolder = [&] { return folder; };
    QTest::mouseClick(Find<QPushButton>(dialog, "filesButton"), Qt::LeftButton);
    // The number is the message's position in the batch and the @ of the address becomes an
    // underscore.
    QVERIFY(fileExists(folder_->path() / "out" / "001-ema_example.org.eml"));
    QVERIFY(fileExists(folder_->path() / "out" / "003-eva_example.org.eml"));
    const std::string eml = readWholeFile(folder_->path() / "out" / "002-ivan_example.org.eml");
    QVERIFY(eml.find("To: \"Ivan Bors\" <ivan@example.org>\r\n") != std::string::npos);
  }

  void theSettingsKeepThePasswordInTheKeyringOnly() {
    // The rounds depend on each other: the first stores a new server and remembers the password,
    // the second must find both and then forget the password. So remember also tells which round
    // it is.
    for (const bool remember : {true, false}) {
      // Built anew in each round, so only keyring_ and the settings file can carry anything over.
      MailPasswords passwords(std::make_unique<MemoryKeyring>(keyring_));
      MailSettingsDialog dialog("data/posta.ini", passwords, nullptr);
      QCOMPARE(Find<QLineEdit>(&dialog, "serverEdit")->text(),
               remember ? QStringLiteral("smtp.example.org") : QStringLiteral("mail.example.org"));
      // The password remembered before shows.
      QCOMPARE(Find<QLineEdit>(&dialog, "passwordEdit")->text(), remember ? QString() : QStringLiteral("heslo 1"));
      Find<QLineEdit>(&dialog, "serverEdit")->setText("mail.example.org");
      Find<QLineEdit>(&dialog, "passwordEdit")->setText("heslo 1");
      auto* box = Find<QCheckBox>(&dialog, "rememberBox");
      QCOMPARE(box->text(), Utf8("Zapamätať heslo"));
      box->setChecked(remember);
      dialog.store();
      const std::string file = readWholeFile("data/posta.ini");
      QVERIFY(file.find("server=mail.example.org\r\n") != std::string::npos);
      QVERIFY(file.find("heslo 1") == std::string::npos);
      // The key is made of user, server and port, here with the server just typed in. A missing
      // key gives an empty string, which is what the second round expects.
      QCOMPARE(keyring_.value("org@mail.example.org:587"), remember ? QStringLiteral("heslo 1") : QString());
    }
  }

 private:
  // Waits until the dialog is exposed, since the tests click its buttons with real mouse events
  // and check their visibility.
  MailDialog* Open() {
    if (!window_->triggerAction("sendMail")) return nullptr;
    MailDialog* dialog = window_->form->mailDialog();
    if (dialog && !QTest::qWaitForWindowExposed(dialog)) return nullptr;
    return dialog;
  }
  // Looks through all descendants and matches both type and object name; a widget of another type
  // under that name gives null.
  template <class Widget>
  static Widget* Find(QWidget* parent, const char* name) {
    return parent->findChild<Widget*>(QString::fromLatin1(name));
  }
  QHash<QString, QString> keyring_;
  GatedServer server_;
};

QTEST_MAIN(MailDialogTest)
#include "mail_dialog_test.moc"
