#pragma once
// The file dialogs, the message box and the questions of the program. The
// save dialog offers the name last chosen for the same purpose: the
// semester's own, or the reports' (see SaveFor).
//
// Tests queue the next answers instead: a queued answer is taken without
// showing anything (an empty file name cancels), and a message hook
// receives the messages instead of a box. With the unexpected-dialog hook
// set, a dialog asked for with no answer queued calls it and cancels (No,
// Cancel) instead of showing a dialog that would block the test.

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

#include "app/dialogs.h"

// The modal message box with an OK button.
void showMessageBox(const QString& text);

class QtDialogs : public Dialogs {
 public:
  std::filesystem::path askOpenFile() override;
  std::filesystem::path askSaveFile(SaveFor purpose) override;
  void showMessage(const std::string& text) override;
  UnsavedAnswer askUnsavedChanges(const std::string& text) override;
  bool askYesNo(const std::string& text) override;
  bool askReplaceChangedFile(const std::string& text) override;

  QStringList nextOpenAnswers;
  QStringList nextSaveAnswers;
  QList<UnsavedAnswer> nextUnsavedAnswers;
  QList<bool> nextYesNoAnswers;
  QList<bool> nextReplaceAnswers;  // true: replace
  QStringList questions;           // the questions answered from the queues
  std::function<void(const QString&)> messageHook;
  std::function<void(const char* kind)> unexpectedDialogHook;

  const QString& lastSaveName(SaveFor purpose) const {
    return purpose == SaveFor::Semester ? lastSemesterSave_ : lastReportSave_;
  }

 private:
  QString lastOpen_;
  QString lastSemesterSave_;
  QString lastReportSave_;
};
