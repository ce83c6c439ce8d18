// The main window's "Pošta": the dialog "E-maily", not modal, and the mail
// settings beside the semester.
#include <QCoreApplication>

#include "app/session.h"
#include "ui/error_handler.h"
#include "ui/key_focus.h"
#include "ui/mail_dialog.h"
#include "ui/mail_settings_dialog.h"
#include "ui/main_window.h"
#include "ui/password_store.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_text.h"

// Replaces the whole MailPasswords, so passwords held only for this run go with the old one.
void MainWindow::keepPasswordsIn(std::unique_ptr<PasswordStore> store) {
  mailPasswords_ = std::make_unique<MailPasswords>(std::move(store));
}

void MainWindow::openMail() {
  if (!session_.semester) return;
  // The system keyring is only the default: a store handed to keepPasswordsIn() earlier stays in
  // use.
  if (!mailPasswords_) keepPasswordsIn(systemKeyring());
  if (mailDialog_) {
    mailDialog_->show();
    giveKeys(mailDialog_);
    return;
  }
  // The messages name the places the list shows: the ranking by points.
  if (!session_.view.byPoints) commands_.chooseOrder(1);
  // The pointer is a QPointer and the dialog deletes itself on close, so it turns null by itself
  // and the next call builds a new dialog.
  mailDialog_ = new MailDialog(session_, dialogs_, *mailPasswords_,
                               pathFromQt(QCoreApplication::applicationDirPath()), this);
  mailDialog_->setAttribute(Qt::WA_DeleteOnClose);
  mailDialog_->show();
  giveKeys(mailDialog_);
}

void MainWindow::openMailSettings() {
  if (!mailPasswords_) keepPasswordsIn(systemKeyring());
  // A semester file named without a folder has an empty parent path; "." then stands for the
  // current directory.
  const std::filesystem::path folder =
      session_.file.name.parent_path().empty() ? std::filesystem::path(".") : session_.file.name.parent_path();
  MailSettingsDialog dialog(folder / std::string(kMailSettingsFile), *mailPasswords_, this);
  // Nothing is stored on Cancel; what store() throws is handled by guarded().
  if (runModal(dialog) == QDialog::Accepted) guarded(dialogs_, [&] { dialog.store(); });
}

MailDialog* MainWindow::mailDialog() const { return mailDialog_; }
