/*
 * Prepares messages for solvers, shows them, and sends them through a mail transport or writes
 * them as .eml files. choice reads the controls and preview turns them into plan_; sending and
 * saving both run preview first, so they use the controls as they stand at that moment. send picks
 * the messages of this run and starts a worker thread, which reports back through queued calls to
 * progressed and finished. The thread works on plan_, run_, log_ and transport_, so the controls
 * that lead to changing them stay disabled until finished has joined it.
 */
#include "ui/mail_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <chrono>
#include <random>

#include "app/dialogs.h"
#include "app/session.h"
#include "files/file_errors.h"
#include "records/cp1250.h"
#include "records/error.h"
#include "ui/error_handler.h"
#include "ui/password_store.h"
#include "ui/qt_text.h"
#ifdef SEMINAR_MAIL_SMTP
#include "mail/smtp_transport.h"
#endif

namespace {

// Hands the widget back with its own type, so that it can be created, named and stored in one
// expression.
template <class Widget>
Widget* named(Widget* widget, const char* objectName, const char* caption) {
  widget->setObjectName(QString::fromLatin1(objectName));
  widget->setAccessibleName(qtText(caption));
  return widget;
}

QPushButton* button(QWidget* parent, const char* objectName, const char* caption) {
  auto* pushButton = new QPushButton(qtText(caption), parent);
  pushButton->setObjectName(QString::fromLatin1(objectName));
  return pushButton;
}

QString sizeText(size_t bytes) {
  // Kilobytes are rounded to the nearest: 1023 stays "1023 B", 1535 gives "1 kB" and 1536 gives "2
  // kB".
  return bytes < 1024 ? qtText("%1 B").arg(bytes) : qtText("%1 kB").arg((bytes + 512) / 1024);
}

// A folder of its own for the letters' TeX runs, gone with the object.
class WorkFolder {
 public:
  WorkFolder() {
    std::random_device random;
    // The random number keeps the folders of two previews apart, also when two copies of the
    // program run at once.
    path_ = std::filesystem::temp_directory_path() / ("seminar-mail-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~WorkFolder() {
    std::error_code ignored;
    // The overload with an error code does not throw for a file that cannot be deleted, which in a
    // destructor could end the program; what cannot be removed stays behind.
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

MailDialog::MailDialog(Session& session, Dialogs& dialogs, MailPasswords& passwords,
                       std::filesystem::path programFolder, QWidget* parent)
    : QDialog(parent),
      session_(session),
      dialogs_(dialogs),
      passwords_(passwords),
      programFolder_(std::move(programFolder)) {
  setObjectName(QStringLiteral("mailDialog"));
  setWindowTitle(qtText("E-maily"));
  chooseFolder = [this] {
    // A cancelled choice comes back as an empty string, which saveAsFiles takes as "do nothing".
    return QFileDialog::getExistingDirectory(this, qtText("Uložiť ako súbory"), toQt(pathText(semesterFolder())));
  };
  askPassword = [this]() -> std::optional<QString> {
    bool ok = false;
    const QString password = QInputDialog::getText(this, qtText("Heslo"), qtText("Heslo k serveru pošty:"),
                                                   QLineEdit::Password, QString(), &ok);
    // Cancel and an empty password are different answers: the first ends the sending, the second
    // is used as typed.
    if (!ok) return std::nullopt;
    return password;
  };
  makeTransport = [](const MailSettings& settings, const std::string& password) -> std::unique_ptr<MailTransport> {
#ifdef SEMINAR_MAIL_SMTP
    return std::make_unique<SmtpTransport>(settings, password);
#else
    (void)settings;
    (void)password;
    // Thrown inside send before the log is opened and the run begun, so the refusal leaves no
    // started run behind.
    throw SeminarError(win1250("Táto zostava programu poštu neposiela: uložte správy ako súbory (.eml)."));
#endif
  };
  // Must come before everything below, which already uses the widgets made there.
  build();
#ifndef SEMINAR_MAIL_SMTP
  // A build without the SMTP transport writes the messages as files only.
  sendButton_->hide();
  continue_->setEnabled(false);
#endif
  // The kind box got its first entry before its signal was connected, so the first template has to
  // be loaded by hand.
  kindChosen();
  resize(820, 760);
}

// A std::thread still joinable when destroyed ends the program, and the worker uses members of
// this object. So it is told to stop and waited for; the wait lasts until sendBatch returns.
MailDialog::~MailDialog() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

// The signals are connected at the end, once the boxes are filled, so that filling them calls no
// handler on a half-built dialog.
void MailDialog::build() {
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  auto* whomRow = new QHBoxLayout;
  whom_ = named(new QComboBox(this), "whomBox", "Komu:");
  // The order is that of MailChoice::Whom: choice casts the index, so an entry inserted here
  // without its enumerator shifts the meaning of those after it.
  whom_->addItems({qtText("Všetkým v zozname s e-mailom"), qtText("Prvým miestam poradia"),
                   qtText("Vybraným na sústredenie")});
  places_ = named(new QSpinBox(this), "placesBox", "Počet miest:");
  places_->setRange(1, 100000);
  places_->setValue(10);
  places_->setEnabled(false);
  whomRow->addWidget(whom_, 1);
  whomRow->addWidget(new QLabel(qtText("Počet miest:"), this));
  whomRow->addWidget(places_);
  // A row of two widgets gets its label made here: the form's own label
  // would have no buddy and show the "&".
  auto* whomLabel = new QLabel(qtText("&Komu:"), this);
  whomLabel->setBuddy(whom_);
  form->addRow(whomLabel, whomRow);
  kind_ = named(new QComboBox(this), "kindBox", "Čo:");
  // As with the box above, the index is cast, here to MailKind.
  kind_->addItems({qtText("Výsledky série"), qtText("Pozvánka na sústredenie"), qtText("Diplom"),
                   qtText("Vlastná správa")});
  form->addRow(qtText("Č&o:"), kind_);
  subject_ = named(new QLineEdit(this), "subjectEdit", "Predmet:");
  form->addRow(qtText("&Predmet:"), subject_);
  text_ = named(new QPlainTextEdit(this), "textEdit", "Text:");
  // Tab leaves the field instead of typing a tab, so the dialog can be walked through by keyboard.
  text_->setTabChangesFocus(true);
  form->addRow(qtText("&Text:"), text_);
  link_ = named(new QLineEdit(this), "linkEdit", "Odkaz:");
  link_->setPlaceholderText(qtText("riadok za makrom \\odkaz, napríklad adresa výsledkov"));
  form->addRow(qtText("Od&kaz:"), link_);
  // The label lists the names alone and its tooltip adds the meanings; both come from mailMacros,
  // so a macro added there appears in both. The names are read with their length, not up to a
  // closing zero.
  QString macros = qtText("Makrá:");
  for (const MacroHelp& macro : mailMacros())
    macros += QStringLiteral("  \\") + QString::fromUtf8(macro.name.data(), qsizetype(macro.name.size()));
  auto* macroLabel = new QLabel(macros, this);
  macroLabel->setWordWrap(true);
  QString tips;
  for (const MacroHelp& macro : mailMacros())
    tips += QStringLiteral("\\") + QString::fromUtf8(macro.name.data(), qsizetype(macro.name.size())) +
            QStringLiteral(" – ") + QString::fromUtf8(macro.meaning.data(), qsizetype(macro.meaning.size())) +
            QLatin1Char('\n');
  macroLabel->setToolTip(tips.trimmed());
  form->addRow(QString(), macroLabel);
  layout->addLayout(form);

  auto* templateRow = new QHBoxLayout;
  saveTemplateButton_ = button(this, "saveTemplateButton", "Uložiť šablónu");
  previewButton_ = button(this, "previewButton", "Náhľad");
  templateRow->addWidget(saveTemplateButton_);
  templateRow->addStretch();
  templateRow->addWidget(previewButton_);
  layout->addLayout(templateRow);

  auto* previewRow = new QHBoxLayout;
  messages_ = named(new QListWidget(this), "messageList", "Správy");
  shown_ = named(new QPlainTextEdit(this), "messageText", "Správa");
  shown_->setReadOnly(true);
  previewRow->addWidget(messages_, 1);
  previewRow->addWidget(shown_, 1);
  layout->addLayout(previewRow, 1);
  leftOut_ = named(new QLabel(this), "leftOutLabel", "Vynechaní");
  leftOut_->setWordWrap(true);
  // Names and error texts are shown as they are; automatic detection could take a "<" in them for
  // markup.
  leftOut_->setTextFormat(Qt::PlainText);
  layout->addWidget(leftOut_);

  auto* continueRow = new QHBoxLayout;
  unfinishedLabel_ = named(new QLabel(this), "unfinishedLabel", "Nedokončené odosielanie");
  unfinishedLabel_->setWordWrap(true);
  uncertain_ = named(new QCheckBox(qtText("Poslať aj neisté"), this), "uncertainBox", "Poslať aj neisté");
  continue_ = button(this, "continueButton", "Pokračovať");
  continueRow->addWidget(unfinishedLabel_, 1);
  continueRow->addWidget(uncertain_);
  continueRow->addWidget(continue_);
  layout->addLayout(continueRow);

  auto* progressRow = new QHBoxLayout;
  progress_ = named(new QProgressBar(this), "mailProgress", "Priebeh");
  progressLabel_ = named(new QLabel(this), "progressLabel", "Práve odchádza");
  stopButton_ = button(this, "stopButton", "Zastaviť");
  stopButton_->setEnabled(false);
  progressRow->addWidget(progress_, 1);
  progressRow->addWidget(progressLabel_, 1);
  progressRow->addWidget(stopButton_);
  layout->addLayout(progressRow);
  result_ = named(new QPlainTextEdit(this), "resultText", "Výsledok");
  result_->setReadOnly(true);
  result_->setMaximumHeight(90);
  layout->addWidget(result_);

  auto* buttons = new QHBoxLayout;
  sendButton_ = button(this, "sendButton", "Odoslať");
  filesButton_ = button(this, "filesButton", "Uložiť ako súbory...");
  closeButton_ = button(this, "closeButton", "Zavrieť");
  buttons->addStretch();
  buttons->addWidget(sendButton_);
  buttons->addWidget(filesButton_);
  buttons->addWidget(closeButton_);
  layout->addLayout(buttons);

  // Index 1 is the choice by places, the only one for which the number is open. enableControls
  // repeats the test when a run ends.
  connect(whom_, &QComboBox::currentIndexChanged, this, [this](int index) { places_->setEnabled(index == 1); });
  connect(kind_, &QComboBox::currentIndexChanged, this, [this] { kindChosen(); });
  connect(messages_, &QListWidget::currentRowChanged, this, [this](int row) { showMessage(row); });
  // The only action here not wrapped in guarded, because preview does that itself and returns
  // whether it succeeded.
  connect(previewButton_, &QPushButton::clicked, this, [this] { preview(); });
  connect(saveTemplateButton_, &QPushButton::clicked, this, [this] { guarded(dialogs_, [this] { saveTemplate(); }); });
  connect(filesButton_, &QPushButton::clicked, this, [this] { guarded(dialogs_, [this] { saveAsFiles(); }); });
  connect(sendButton_, &QPushButton::clicked, this, [this] { guarded(dialogs_, [this] { send(false); }); });
  connect(continue_, &QPushButton::clicked, this, [this] { guarded(dialogs_, [this] { send(true); }); });
  // Only asks for the stop: the worker sees the flag through BatchControl, and the controls come
  // back when finished runs.
  connect(stopButton_, &QPushButton::clicked, this, [this] {
    stop_ = true;
    stopButton_->setEnabled(false);
  });
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);
}

std::filesystem::path MailDialog::semesterFolder() const {
  const std::filesystem::path folder = session_.file.name.parent_path();
  // A bare file name has no parent folder, and an empty path would not name a folder; "." stands
  // for the current one.
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// Replaces subject and text with the template of the kind now chosen, so wording not saved as a
// template is gone after a change of kind. The unfinished run is looked up again because it
// belongs to one kind.
void MailDialog::kindChosen() {
  const MailTemplate chosen = loadMailTemplate(semesterFolder(), choice().kind);
  subject_->setText(toQt(chosen.subject));
  text_->setPlainText(toQt(chosen.text));
  showUnfinished();
}

// A snapshot of the controls: later typing does not change what preview or saveTemplate is working
// with.
MailChoice MailDialog::choice() const {
  MailChoice chosen;
  chosen.whom = static_cast<MailChoice::Whom>(whom_->currentIndex());
  chosen.places = places_->value();
  chosen.kind = static_cast<MailKind>(kind_->currentIndex());
  chosen.mailTemplate = {fromQt(subject_->text()), fromQt(text_->toPlainText())};
  chosen.link = fromQt(link_->text());
  return chosen;
}

// Looks in the send log for an unfinished run of the chosen kind in the series now viewed. Without
// one, or without a semester, the whole row for continuing is hidden. send relies on the
// unfinished_ left here.
void MailDialog::showUnfinished() {
  unfinished_.reset();
  if (session_.semester)
    unfinished_ = unfinishedBatch(SendLog(sendLogFor(session_.file.name)), choice().kind, session_.view.series);
  if (unfinished_) {
    size_t uncertain = 0;
    // The comparison adds 1 for each message whose status is Started, that is, begun without a
    // confirmed answer.
    for (const auto& [recipient, message] : unfinished_->messages) uncertain += message.status == SendStatus::Started;
    QString text = qtText("Posledné odosielanie tohto druhu (%1. séria) neskončilo: prijatých %2 z %3.")
                       .arg(unfinished_->series)
                       .arg(unfinished_->accepted())
                       .arg(unfinished_->planned);
    if (uncertain > 0)
      text += qtText(" Neisté: %1 (odoslané bez potvrdenia servera; znova len ak zaškrtnete „Poslať aj neisté“).")
                  .arg(uncertain);
    unfinishedLabel_->setText(text);
  } else {
    unfinishedLabel_->clear();
  }
  continue_->setVisible(unfinished_.has_value());
  uncertain_->setVisible(unfinished_.has_value());
  unfinishedLabel_->setVisible(unfinished_.has_value());
}

// Rebuilds plan_ and its lists and returns true only if planning ran to its end. After an error
// plan_ still holds the former plan, so send and saveAsFiles must go by the result and not by
// plan_ alone.
bool MailDialog::preview() {
  bool made = false;
  guarded(dialogs_, [this, &made] {
    const MailChoice chosen = choice();
    const MailSettings settings = readMailSettings(semesterFolder() / std::string(kMailSettingsFile));
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const int64_t unixTime = std::chrono::duration_cast<std::chrono::seconds>(now).count();
    // Declared outside the branch so that the folder outlives planMail, which makes the letters in
    // it. It is deleted when this function ends.
    std::optional<WorkFolder> work;
    AttachmentMaker attachment;
    if (chosen.kind == MailKind::Invitation || chosen.kind == MailKind::Diploma) {
      work.emplace();
      // Captures local variables by reference, so it may be called only while planMail runs and
      // must not be kept in the plan.
      attachment = [&](size_t viewIndex) {
        return letterAttachment(session_, chosen.kind, viewIndex, programFolder_, work->path());
      };
    }
    plan_ = planMail(session_, chosen, settings, unixTime, attachment);
    // Reached only when nothing above has thrown.
    made = true;
  });
  messages_->clear();
  shown_->clear();
  for (const OutgoingMail& mail : plan_.mails) {
    QString line = QString::fromStdString(mail.label) + QStringLiteral(" <") +
                   QString::fromStdString(mail.message.to.address) + QStringLiteral("> — ") +
                   QString::fromStdString(mail.message.subject);
    for (const MailAttachment& attachment : mail.message.attachments)
      line += QStringLiteral(" — ") + QString::fromStdString(attachment.fileName) + QStringLiteral(" (") +
              sizeText(attachment.bytes.size()) + QLatin1Char(')');
    messages_->addItem(line);
  }
  // Selecting the first row shows its text through showMessage; with no messages the text stays
  // empty.
  if (!plan_.mails.empty()) messages_->setCurrentRow(0);
  QString left = qtText("Správ: %1.").arg(plan_.mails.size());
  if (!plan_.leftOut.empty()) {
    left += qtText(" Vynechaní: ");
    // The comma goes before every name but the first: two names give "A, B".
    for (size_t i = 0; i < plan_.leftOut.size(); ++i)
      left += (i ? QStringLiteral(", ") : QString()) + QString::fromStdString(plan_.leftOut[i]);
  }
  leftOut_->setText(left);
  // send reads unfinished_ right after preview, so it is brought up to date here, also when
  // planning failed.
  showUnfinished();
  return made;
}

void MailDialog::showMessage(int row) {
  // The list reports row -1 when it has no current row, as after being cleared.
  if (row < 0 || size_t(row) >= plan_.mails.size()) {
    shown_->clear();
    return;
  }
  const MailMessage& message = plan_.mails[size_t(row)].message;
  QString text = qtText("Od: ") + QString::fromStdString(message.from.name) + QStringLiteral(" <") +
                 QString::fromStdString(message.from.address) + QStringLiteral(">\n") + qtText("Komu: ") +
                 QString::fromStdString(message.to.name) + QStringLiteral(" <") +
                 QString::fromStdString(message.to.address) + QStringLiteral(">\n") + qtText("Predmet: ") +
                 QString::fromStdString(message.subject) + QLatin1Char('\n');
  for (const MailAttachment& attachment : message.attachments)
    text += qtText("Príloha: ") + QString::fromStdString(attachment.fileName) + QStringLiteral(" (") +
            sizeText(attachment.bytes.size()) + QStringLiteral(")\n");
  shown_->setPlainText(text + QLatin1Char('\n') + QString::fromStdString(message.text));
}

void MailDialog::saveTemplate() {
  const MailChoice chosen = choice();
  saveMailTemplate(semesterFolder(), chosen.kind, chosen.mailTemplate);
  result_->setPlainText(qtText("Šablóna uložená: ") +
                        toQt(pathText(semesterFolder() / mailTemplateFileName(chosen.kind))));
}

void MailDialog::saveAsFiles() {
  // Planning comes before the question for a folder, so nobody is asked when there is nothing to
  // write.
  if (!preview() || plan_.mails.empty()) return;
  const QString folder = chooseFolder();
  if (folder.isEmpty()) return;
  // Built from UTF-16, so that a folder name with characters outside the system's code page
  // survives.
  const auto files = writeEmlFiles(std::filesystem::path(folder.toStdU16String()), plan_.mails);
  result_->setPlainText(qtText("Uložené správy: %1 v priečinku %2.").arg(files.size()).arg(folder));
}

// Runs the preview, asks what has to be asked, and starts the worker; it returns while the
// messages are still going out. Every refusal by the user and every empty selection returns before
// beginRun, so none of them leaves a begun run.
void MailDialog::send(bool continueLast) {
  // The test for a running batch comes first: preview replaces plan_, which the worker is reading.
  if (sending() || !preview()) return;
  if (plan_.mails.empty()) {
    dialogs_.showMessage(win1250("Podľa tejto voľby nedostane e-mail nikto."));
    return;
  }
  if (!continueLast && unfinished_ &&
      !dialogs_.askYesNo(win1250("Posledné odosielanie tohto druhu neskončilo. Poslať všetkým znova od začiatku? "
                                 "(„Pokračovať“ pošle len tie, ktoré server ešte neprijal.)")))
    return;
  const MailKind kind = choice().kind;
  const MailSettings settings = readMailSettings(semesterFolder() / std::string(kMailSettingsFile));
  std::string password;
  // With no user name, or with security None, no password is asked for and the transport gets an
  // empty one.
  if (!settings.user.empty() && settings.security != MailSecurity::None) {
    std::optional<QString> known = passwords_.find(settings);
    if (!known) {
      known = askPassword();
      if (!known) return;
      passwords_.keep(settings, *known, false);
    }
    password = fromQt(*known);
  }
  transport_ = makeTransport(settings, password);
  log_ = std::make_unique<SendLog>(sendLogFor(session_.file.name));
  // Without an unfinished run to go by, planRun starts afresh; with one, the box for uncertain
  // messages decides whether those go out again.
  run_ = planRun(plan_, continueLast ? unfinished_ : std::nullopt, uncertain_->isChecked());
  if (run_.chosen.empty()) {
    dialogs_.showMessage(win1250("Všetky správy tohto odosielania server už prijal."));
    return;
  }
  // The run is recorded with the size of the whole plan, while the progress bar counts only the
  // chosen messages: when 15 of 40 are left to send, the bar ends at 15.
  beginRun(*log_, run_, kind, session_.view.series, plan_.mails.size());
  // Cleared before the thread starts, or a stop from the previous run would end this one at once.
  stop_ = false;
  enableControls(false);
  progress_->setRange(0, int(run_.chosen.size()));
  progress_->setValue(0);
  result_->clear();
  BatchControl control;
  control.stop = &stop_;
  control.gap = gapForRate(settings.perMinute);
  control.progress = [this](size_t done, size_t total, const std::string& label) {
    const QString name = QString::fromStdString(label);
    // Widgets may be touched only from the dialog's own thread, so the call is queued there. The
    // values are copied, since the label is only a reference and may be gone when the call runs.
    QMetaObject::invokeMethod(this, [this, done, total, name] { progressed(done, total, name); }, Qt::QueuedConnection);
  };
  worker_ = std::thread([this, control] {
    BatchResult result;
    // An exception leaving a thread's function would end the program. It becomes a failure with an
    // empty label instead, which finished shows by its reply text alone.
    try {
      result = sendBatch(*log_, run_.batchId, *transport_, plan_.mails, run_.chosen, control);
    } catch (const std::exception& error) {
      result.broken = true;
      result.failures.push_back({"", SendStatus::NotReached, cp1250ToUtf8(errorText(error))});
    }
    // Queued after the progress calls of the same thread, so the last progress is shown before the
    // result.
    QMetaObject::invokeMethod(this, [this, result] { finished(result); }, Qt::QueuedConnection);
  });
}

void MailDialog::progressed(size_t done, size_t total, const QString& label) {
  progress_->setValue(int(done));
  // done counts the messages already dealt with and the label names the one under way, hence the 1
  // added: done 2 of 5 with a label reads "3 z 5: ..." while the bar stands at 2. Without a label
  // the plain count is shown.
  progressLabel_->setText(label.isEmpty() ? qtText("%1 z %2").arg(done).arg(total)
                                          : qtText("%1 z %2: %3").arg(done + 1).arg(total).arg(label));
}

void MailDialog::finished(const BatchResult& result) {
  // The worker's last act was to post this call, so the wait is short. Only after it may the
  // transport be destroyed, and send needs worker_ joined before it can assign a new thread.
  if (worker_.joinable()) worker_.join();
  transport_.reset();
  QString text = qtText("Server prijal %1 z %2 správ.").arg(result.accepted).arg(run_.chosen.size());
  if (result.stopped) text += qtText(" Odosielanie ste zastavili.");
  for (const SendFailure& failure : result.failures)
    text += QLatin1Char('\n') + (failure.label.empty() ? QString::fromStdString(failure.reply)
                                                       : QString::fromStdString(failureText(failure)));
  result_->setPlainText(text);
  enableControls(true);
  // Reads the log again now that the worker is done with it, so a stopped or broken run can be
  // continued at once.
  showUnfinished();
  emit batchFinished();
}

void MailDialog::enableControls(bool enabled) {
  // The message list is not among them, so the letters can still be browsed during a run. The
  // close button is, and comes back with the rest.
  for (QWidget* widget : std::initializer_list<QWidget*>{whom_, kind_, subject_, text_, link_, sendButton_,
                                                         filesButton_, previewButton_, saveTemplateButton_,
                                                         continue_, uncertain_, closeButton_})
    widget->setEnabled(enabled);
  // Follows the recipients box too, or the end of a run would open the number for a choice that
  // does not use it.
  places_->setEnabled(enabled && whom_->currentIndex() == 1);
  stopButton_->setEnabled(!enabled);
}
