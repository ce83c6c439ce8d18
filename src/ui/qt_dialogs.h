#pragma once
// The file dialogs, the message box and the questions of the program. The
// save dialog's title names what is saved, and it proposes a name with that
// file's usual extension: for the semester its own last name, never a
// report's; for a report the name last chosen for the same kind, else the
// kind's usual name, in the folder a report was last saved in.
//
// Tests queue the next answers instead: a queued answer is taken without
// showing anything (an empty file name cancels), and a message hook
// receives the messages instead of a box. With the unexpected-dialog hook
// set, a dialog asked for with no answer queued calls it and cancels (No,
// Cancel) instead of showing a dialog that would block the test.

#include <array>
#include <functional>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "app/dialogs.h"

// What the save dialog shows for one kind of file: the title, and the file
// it proposes (an absolute path).
struct SaveDialogSetup {
  QString title;
  QString proposed;
};

// The modal message box with an OK button.
void showMessageBox(const QString& text);

class QtDialogs : public Dialogs {
 public:
  std::filesystem::path askOpenFile() override;
  std::filesystem::path askSaveFile(SaveFor purpose) override;
  std::filesystem::path askSaveResultsPage(ResultsPage::Kind& kind) override;
  std::optional<DiplomaChoice> askDiplomaChoice() override;
  std::vector<std::filesystem::path> askOpenFiles() override;
  void showMessage(const std::string& text) override;
  UnsavedAnswer askUnsavedChanges(const std::string& text) override;
  bool askYesNo(const std::string& text) override;
  bool askReplaceChangedFile(const std::string& text) override;
  bool askSaveWithoutBackup(const std::string& text) override;
  bool askRecoverChanges(const std::string& text) override;
  std::optional<NextSemesterChoice> askNextSemester(const std::vector<GraduateEntry>& graduates) override;
  std::filesystem::path askSaveNextSemester(const std::filesystem::path& proposed) override;

  QStringList nextOpenAnswers;
  QStringList nextSaveAnswers;
  // The kind of results given with the next queued answer of the web
  // page's save dialog; none queued keeps the one offered.
  QList<ResultsPage::Kind> nextResultsKinds;
  QList<std::optional<DiplomaChoice>> nextDiplomaChoices;  // nothing: "Zrušiť"
  QList<QStringList> nextOpenFilesAnswers;
  QList<UnsavedAnswer> nextUnsavedAnswers;
  QList<bool> nextYesNoAnswers;
  QList<bool> nextReplaceAnswers;        // true: replace
  QList<bool> nextWithoutBackupAnswers;  // true: save without the backup
  QList<bool> nextRecoverAnswers;        // true: restore the changes
  QStringList questions;                 // the questions answered from the queues
  std::function<void(const QString&)> messageHook;
  std::function<void(const char* kind)> unexpectedDialogHook;
  // "Nový semester z aktuálneho"; nothing: "Zrušiť".
  QList<std::optional<NextSemesterChoice>> nextSemesterChoices;

  // What the next save dialog for that purpose would show.
  SaveDialogSetup saveDialogSetup(SaveFor purpose) const;

 private:
  void remember(SaveFor purpose, const QString& chosen);

  QString lastOpen_;
  QString lastSemesterSave_;
  QString lastReportFolder_;
  QString lastSheetsFolder_;
  std::array<QString, static_cast<size_t>(SaveFor::Invitations) + 1> lastReportNames_;
  ResultsPage::Kind lastResultsKind_ = ResultsPage::Kind::Preliminary;
  DiplomaChoice lastDiplomaChoice_;
};
