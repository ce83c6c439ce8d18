#pragma once
// "Nastavenia pošty": the SMTP server, its security, the login and the
// sender, the limit of messages a minute, and the password, which goes to
// the system's keyring with "Zapamätať heslo" ticked and otherwise lasts
// until the program ends. "OK" writes posta.ini beside the semester.

#include <filesystem>

#include <QDialog>

#include "mail/mail_settings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class MailPasswords;

class MailSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  MailSettingsDialog(std::filesystem::path settingsFile, MailPasswords& passwords, QWidget* parent);

  MailSettings settings() const;
  // Writes the file and keeps the password; raises what fails.
  void store();

 private:
  void build();
  void show(const MailSettings& settings);

  std::filesystem::path settingsFile_;
  MailPasswords& passwords_;
  QLineEdit* server_ = nullptr;
  QSpinBox* port_ = nullptr;
  QComboBox* security_ = nullptr;
  QLineEdit* user_ = nullptr;
  QLineEdit* password_ = nullptr;
  QCheckBox* remember_ = nullptr;
  QLineEdit* senderName_ = nullptr;
  QLineEdit* senderAddress_ = nullptr;
  QSpinBox* perMinute_ = nullptr;
  QLineEdit* caFile_ = nullptr;
};
