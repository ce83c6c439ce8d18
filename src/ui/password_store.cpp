/*
 * Keeps mail passwords in two layers: a map that lasts for this run and, behind it, a store that
 * may outlast it. Lookups try the map first and copy what the store returns into it; saving fills
 * the map before it touches the store. Whether the store reaches the system's keyring is decided
 * at build time by SEMINAR_KEYCHAIN.
 */
#include "ui/password_store.h"

#include <QEventLoop>

#include "records/cp1250.h"
#include "records/error.h"
#include "ui/qt_text.h"

#ifdef SEMINAR_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

namespace {

#ifdef SEMINAR_KEYCHAIN
const QString kService = QStringLiteral("seminar-smtp");

// A keyring job run to its end: QtKeychain answers asynchronously, and a
// password is asked for only when the user sends or saves the settings.
template <class Job>
bool finished(Job& job) {
  // The job lives on the caller's stack, so it must not delete itself when it finishes.
  job.setAutoDelete(false);
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job.start();
  // The nested loop keeps delivering the program's events, so other slots can run before this
  // returns.
  loop.exec();
  return job.error() == QKeychain::NoError;
}

class Keyring : public PasswordStore {
 public:
  std::optional<QString> read(const QString& key) override {
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(key);
    // A missing entry and a failed keyring look the same to the caller: no password.
    if (!finished(job)) return std::nullopt;
    return job.textData();
  }
  void write(const QString& key, const QString& password) override {
    QKeychain::WritePasswordJob job(kService);
    job.setKey(key);
    job.setTextData(password);
    if (!finished(job))
      throw SeminarError(win1250("Heslo sa nepodarilo uložiť do kľúčenky systému: ") + fromQt(job.errorString()));
  }
  void remove(const QString& key) override {
    QKeychain::DeletePasswordJob job(kService);
    job.setKey(key);
    // The result is dropped, since keep() also calls this when there may be no entry to delete.
    finished(job);
  }
};
#else
class Keyring : public PasswordStore {
 public:
  std::optional<QString> read(const QString&) override { return std::nullopt; }
  void write(const QString&, const QString&) override {
    throw SeminarError(win1250("Táto zostava programu nemá prístup ku kľúčenke systému: heslo platí len do konca behu."));
  }
  void remove(const QString&) override {}
};
#endif

}  // namespace

std::unique_ptr<PasswordStore> systemKeyring() { return std::make_unique<Keyring>(); }

// User u, server s and port 25 give "u@s:25"; changing any of the three leads to a different
// entry.
QString MailPasswords::keyOf(const MailSettings& settings) {
  return toQt(settings.user) + QLatin1Char('@') + toQt(settings.server) + QLatin1Char(':') +
         QString::number(settings.port);
}

std::optional<QString> MailPasswords::find(const MailSettings& settings) {
  const QString key = keyOf(settings);
  if (const auto found = thisRun_.find(key); found != thisRun_.end()) return *found;
  std::optional<QString> stored = keyring_->read(key);
  // Only a hit is copied, so after a miss the next call asks the store again.
  if (stored) thisRun_.insert(key, *stored);
  return stored;
}

void MailPasswords::keep(const MailSettings& settings, const QString& password, bool remember) {
  const QString key = keyOf(settings);
  // Comes before the store because write() may throw: the password then still works for this run.
  thisRun_.insert(key, password);
  // Not remembering also deletes an entry saved earlier under the same key.
  if (remember) keyring_->write(key, password);
  else keyring_->remove(key);
}

// Asks the store alone, so a password kept just for this run does not count.
bool MailPasswords::remembered(const MailSettings& settings) { return keyring_->read(keyOf(settings)).has_value(); }
