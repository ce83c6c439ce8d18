#pragma once
// The SMTP password: in the system's keyring (QtKeychain: the Secret
// Service on Linux, the Credential Manager on Windows) when the user ticks
// "Zapamätať heslo", otherwise kept in memory for this run only. Never in a
// file. The store is an interface so that the window tests keep their
// passwords in memory.

#include <memory>
#include <optional>

#include <QHash>
#include <QString>

#include "mail/mail_settings.h"

class PasswordStore {
 public:
  virtual ~PasswordStore() = default;
  // The password the keyring keeps under the key, or nothing.
  virtual std::optional<QString> read(const QString& key) = 0;
  // Raises a SeminarError when the keyring refuses.
  virtual void write(const QString& key, const QString& password) = 0;
  virtual void remove(const QString& key) = 0;
};

// The system's keyring; without QtKeychain in the build, nothing is kept.
std::unique_ptr<PasswordStore> systemKeyring();

// The passwords of this run and the keyring behind them.
class MailPasswords {
 public:
  explicit MailPasswords(std::unique_ptr<PasswordStore> keyring) : keyring_(std::move(keyring)) {}
  static QString keyOf(const MailSettings& settings);
  // This run's, else the keyring's; nothing when neither has one.
  std::optional<QString> find(const MailSettings& settings);
  // Kept for the run, and in the keyring when remember is set (else taken
  // out of it).
  void keep(const MailSettings& settings, const QString& password, bool remember);
  bool remembered(const MailSettings& settings);

 private:
  std::unique_ptr<PasswordStore> keyring_;
  QHash<QString, QString> thisRun_;
};
