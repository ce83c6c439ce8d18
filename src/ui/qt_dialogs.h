#pragma once
// The file dialogs and the message box of the program. Each file dialog
// offers the name confirmed in it last; the save dialog is shared by
// "Uložiť ako..." and every report.
//
// Tests queue the next answers instead: a queued answer is taken without
// showing anything (an empty one cancels), and a message hook receives the
// messages instead of a box. With the unexpected-dialog hook set, a file
// dialog or a question asked with no answer queued calls it and cancels
// instead of showing a dialog that would block the test.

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
  std::filesystem::path askSaveFile() override;
  void showMessage(const std::string& text) override;
  bool askReplaceChangedFile(const std::string& text) override;

  QStringList nextOpenAnswers;
  QStringList nextSaveAnswers;
  QList<bool> nextReplaceAnswers;  // true: replace
  QStringList askedQuestions;      // the questions answered from the queue
  std::function<void(const QString&)> messageHook;
  std::function<void(const char* kind)> unexpectedDialogHook;

  const QString& lastSaveName() const { return lastSave_; }

 private:
  QString lastOpen_;
  QString lastSave_;
};
