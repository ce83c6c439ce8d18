#pragma once
// "E-maily": whom ("Komu"), what ("Čo": "Výsledky série", "Pozvánka na
// sústredenie", "Diplom", a message of one's own) with its subject and text
// as a template kept beside the semester, a preview of every message, and
// then "Odoslať" through the SMTP server or "Uložiť ako súbory..." as .eml
// files. The messages are made whole on the window's thread before the
// sending starts on a thread of its own, which reads only them: the dialog
// and the main window stay usable, and "Zastaviť" stops after the current
// message. A batch left unfinished is offered again with "Pokračovať".

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <QDialog>

#include "app/mail_messages.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class Dialogs;
class MailPasswords;
class Session;

class MailDialog : public QDialog {
  Q_OBJECT

 public:
  using TransportMaker = std::function<std::unique_ptr<MailTransport>(const MailSettings&, const std::string& password)>;

  MailDialog(Session& session, Dialogs& dialogs, MailPasswords& passwords, std::filesystem::path programFolder,
             QWidget* parent);
  ~MailDialog() override;

  // What the dialog asks besides: the folder of the .eml files, the
  // password, and the transport made for a batch; the tests set their own.
  std::function<QString()> chooseFolder;
  std::function<std::optional<QString>()> askPassword;
  TransportMaker makeTransport;

  bool sending() const { return worker_.joinable(); }
  // Made from the choices now: the messages and who is left out.
  const MailPlan& plan() const { return plan_; }

 signals:
  // A batch ended: its result is shown.
  void batchFinished();

 private:
  void build();
  void kindChosen();
  MailChoice choice() const;
  std::filesystem::path semesterFolder() const;
  // Makes the messages again and shows them; false after an error was shown.
  bool preview();
  void showMessage(int row);
  void showUnfinished();
  void saveTemplate();
  void saveAsFiles();
  void send(bool continueLast);
  void progressed(size_t done, size_t total, const QString& label);
  void finished(const BatchResult& result);
  void enableControls(bool enabled);

  Session& session_;
  Dialogs& dialogs_;
  MailPasswords& passwords_;
  std::filesystem::path programFolder_;
  MailPlan plan_;
  std::optional<LoggedBatch> unfinished_;
  std::thread worker_;
  std::atomic<bool> stop_{false};
  std::unique_ptr<MailTransport> transport_;
  std::unique_ptr<SendLog> log_;
  MailRun run_;

  QComboBox* whom_ = nullptr;
  QSpinBox* places_ = nullptr;
  QComboBox* kind_ = nullptr;
  QLineEdit* subject_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QLineEdit* link_ = nullptr;
  QListWidget* messages_ = nullptr;
  QPlainTextEdit* shown_ = nullptr;
  QLabel* leftOut_ = nullptr;
  QLabel* unfinishedLabel_ = nullptr;
  QCheckBox* uncertain_ = nullptr;
  QPushButton* continue_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* progressLabel_ = nullptr;
  QPushButton* stopButton_ = nullptr;
  QPlainTextEdit* result_ = nullptr;
  QPushButton* sendButton_ = nullptr;
  QPushButton* filesButton_ = nullptr;
  QPushButton* previewButton_ = nullptr;
  QPushButton* saveTemplateButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
};
