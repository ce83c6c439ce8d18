#pragma once
// The program's dialogs as the window tests answer them: a queued answer is
// taken without showing anything (an empty file name cancels), and the
// message hook receives the messages instead of a box. With the
// unexpected-dialog hook set, a dialog asked for with no answer queued
// calls it and cancels (No, Cancel) instead of showing a dialog that would
// block the test; without it, the real dialog shows. What the dialogs
// remember of the answers (the names and kinds they offer next) is the real
// dialogs' own.

#include <functional>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "ui/qt_dialogs.h"

class AnsweringDialogs : public QtDialogs {
 public:
  void showMessage(const std::string& text) override;
  UnsavedAnswer askUnsavedChanges(const std::string& text) override;
  bool askYesNo(const std::string& text) override;
  bool askReplaceChangedFile(const std::string& text) override;
  bool askSaveWithoutBackup(const std::string& text) override;
  bool askRecoverChanges(const std::string& text) override;

  // What the next save dialog for that purpose would show.
  using QtDialogs::saveDialogSetup;

  QStringList nextOpenAnswers;
  QStringList nextSaveAnswers;
  // Act on the next "Kategórie" and "Uzavrieť výsledky série" as the user
  // would; no button clicked is "Zrušiť".
  QList<std::function<void(CategoriesDialog&)>> nextCategoriesActions;
  QList<std::function<void(CloseSeriesDialog&)>> nextClosingActions;
  QList<std::optional<DiplomaChoice>> nextDiplomaChoices;  // nothing: "Zrušiť"
  QList<QStringList> nextOpenFilesAnswers;
  // Acts on the next sheets' preview as the user would; no button clicked
  // is "Zrušiť".
  QList<std::function<void(SheetImportDialog&)>> nextSheetActions;
  // The registration table's open dialog, and what the user does in
  // "Prihlášky"; no button clicked is "Zrušiť".
  QStringList nextRegistrationTables;
  QList<std::function<void(RegistrationsDialog&)>> nextRegistrationActions;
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
  // "Vlastnosti semestra"; nothing: "Zrušiť".
  QList<std::optional<SemesterIdentity>> nextSemesterIdentities;
  // "Školský rok", its pairs' list and "Úspešní riešitelia"; nothing: "Zrušiť".
  QList<std::optional<YearParts>> nextYearParts;
  QList<std::optional<std::vector<std::optional<bool>>>> nextYearChoices;
  QList<std::optional<SuccessChoice>> nextSuccessChoices;

 protected:
  QString chooseOpenFile(const QString& title, const QString& proposed) override;
  QString chooseSaveFile(const QString& title, const QString& proposed) override;
  bool reviewCategories(CategoriesDialog& dialog) override;
  bool reviewClosing(CloseSeriesDialog& dialog) override;
  std::optional<DiplomaChoice> chooseDiplomas(const DiplomaChoice& offered) override;
  QStringList chooseSheetFiles(const QString& folder) override;
  bool reviewSheetChanges(SheetImportDialog& preview) override;
  QString chooseRegistrationTable(const QString& folder) override;
  bool reviewRegistrations(RegistrationsDialog& preview) override;
  std::optional<NextSemesterChoice> chooseNextSemester(const std::vector<GraduateEntry>& graduates) override;
  std::optional<SemesterIdentity> chooseSemesterIdentity(const SemesterIdentity& shown) override;
  std::optional<YearParts> chooseYearParts(const YearParts& proposed) override;
  std::optional<std::vector<std::optional<bool>>> chooseYearChoices(const std::vector<YearQuestionLine>& lines) override;
  std::optional<SuccessChoice> chooseSuccessRule(const SuccessRule& shown, int32_t best, int32_t count) override;

 private:
  // A queued answer; else, with the unexpected-dialog hook set, the
  // cancelling one; else what the real dialog shows.
  // A queued action works the real dialog, which is never shown.
  template <typename Dialog, typename Shown>
  bool review(QList<std::function<void(Dialog&)>>& queue, Dialog& dialog, const char* kind, Shown shown);
  template <typename Answer, typename Shown>
  Answer answer(QList<Answer>& queue, const char* kind, Answer cancel, Shown shown);
  template <typename Answer, typename Shown>
  Answer answerQuestion(const std::string& text, QList<Answer>& queue, const char* kind, Answer cancel, Shown shown);
};
