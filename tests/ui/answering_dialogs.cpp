/*
 * Stands between the program and its real dialogs, so that a window test can answer them from
 * queues filled beforehand. An override hands its queue, a name for the dialog, a cancelling value
 * and a lambda calling the QtDialogs version to a shared helper; the two previews spell out the
 * same order themselves. Value dialogs take the answer itself from the queue, while review dialogs
 * take an action, run it on the caller's dialog object and read its result. Queues empty from the
 * front, so a test fills them in the order the dialogs will be asked for.
 */
#include "answering_dialogs.h"

#include "ui/categories_dialog.h"
#include "ui/close_series_dialog.h"
#include "ui/qt_text.h"
#include "ui/registrations_dialog.h"
#include "ui/sheet_import_dialog.h"

template <typename Answer, typename Shown>
Answer AnsweringDialogs::answer(QList<Answer>& queue, const char* kind, Answer cancel, Shown shown) {
  // The queue comes before the hook, so a test may keep the hook set throughout and still queue
  // what it expects. Taking removes the entry: with two answers queued, the third request falls
  // through to the hook or the real dialog.
  if (!queue.isEmpty()) return queue.takeFirst();
  if (unexpectedDialogHook) {
    // The hook returns nothing, so it can only report the kind; the caller still needs a value,
    // which is the cancelling one.
    unexpectedDialogHook(kind);
    return cancel;
  }
  return shown();
}

// The questions answered from a queue are noted, for the tests that read
// what was asked.
template <typename Answer, typename Shown>
Answer AnsweringDialogs::answerQuestion(const std::string& text, QList<Answer>& queue, const char* kind, Answer cancel,
                                        Shown shown) {
  // Noted before answer() takes the entry, since with one answer left the queue would be empty
  // afterwards and the question lost. A question that goes to the hook or the real dialog is not
  // noted.
  if (!queue.isEmpty()) questions << toQt(text);
  return answer(queue, kind, cancel, shown);
}

QString AnsweringDialogs::chooseOpenFile(const QString& title, const QString& proposed) {
  // The QtDialogs:: prefix makes this a non-virtual call. Without it the lambda would come back to
  // this override with the queue still empty and recurse without end. The other lambdas here rely
  // on the same prefix.
  return answer(nextOpenAnswers, "open", QString(), [&] { return QtDialogs::chooseOpenFile(title, proposed); });
}

QString AnsweringDialogs::chooseSaveFile(const QString& title, const QString& proposed) {
  return answer(nextSaveAnswers, "save", QString(), [&] { return QtDialogs::chooseSaveFile(title, proposed); });
}

template <typename Dialog, typename Shown>
bool AnsweringDialogs::review(QList<std::function<void(Dialog&)>>& queue, Dialog& dialog, const char* kind,
                              Shown shown) {
  if (queue.isEmpty()) {
    if (!unexpectedDialogHook) return shown();
    unexpectedDialogHook(kind);
    return false;
  }
  // The action leaves the queue before it runs, so if it leads to the same kind of dialog again,
  // that one gets the next entry.
  queue.takeFirst()(dialog);
  // A new QDialog's result is 0, which equals Rejected, so an action that neither accepts nor
  // rejects gives false.
  return dialog.result() == QDialog::Accepted;
}

bool AnsweringDialogs::reviewCategories(CategoriesDialog& dialog) {
  return review(nextCategoriesActions, dialog, "categories", [&] { return QtDialogs::reviewCategories(dialog); });
}

bool AnsweringDialogs::reviewClosing(CloseSeriesDialog& dialog) {
  return review(nextClosingActions, dialog, "close series", [&] { return QtDialogs::reviewClosing(dialog); });
}

std::optional<DiplomaChoice> AnsweringDialogs::chooseDiplomas(const DiplomaChoice& offered) {
  // The cancelling value is a typed empty optional because Answer is deduced from both the queue
  // and this argument; std::nullopt would make the two disagree and not compile.
  return answer(nextDiplomaChoices, "diplomas", std::optional<DiplomaChoice>(),
                [&] { return QtDialogs::chooseDiplomas(offered); });
}

QStringList AnsweringDialogs::chooseSheetFiles(const QString& folder) {
  // One entry is a whole selection: a queued list of two files answers one request, not two.
  return answer(nextOpenFilesAnswers, "open files", QStringList(), [&] { return QtDialogs::chooseSheetFiles(folder); });
}

// A queued action works the real preview, which is never shown.
bool AnsweringDialogs::reviewSheetChanges(SheetImportDialog& preview) {
  if (nextSheetActions.isEmpty()) {
    if (!unexpectedDialogHook) return QtDialogs::reviewSheetChanges(preview);
    unexpectedDialogHook("sheet preview");
    return false;
  }
  nextSheetActions.takeFirst()(preview);
  return preview.result() == QDialog::Accepted;
}

QString AnsweringDialogs::chooseRegistrationTable(const QString& folder) {
  return answer(nextRegistrationTables, "registration table", QString(),
                [&] { return QtDialogs::chooseRegistrationTable(folder); });
}

bool AnsweringDialogs::reviewRegistrations(RegistrationsDialog& preview) {
  if (nextRegistrationActions.isEmpty()) {
    if (!unexpectedDialogHook) return QtDialogs::reviewRegistrations(preview);
    unexpectedDialogHook("registrations");
    return false;
  }
  nextRegistrationActions.takeFirst()(preview);
  return preview.result() == QDialog::Accepted;
}

std::optional<NextSemesterChoice> AnsweringDialogs::chooseNextSemester(const std::vector<GraduateEntry>& graduates) {
  return answer(nextSemesterChoices, "next semester", std::optional<NextSemesterChoice>(),
                [&] { return QtDialogs::chooseNextSemester(graduates); });
}

std::optional<SemesterIdentity> AnsweringDialogs::chooseSemesterIdentity(const SemesterIdentity& shown) {
  return answer(nextSemesterIdentities, "semester properties", std::optional<SemesterIdentity>(),
                [&] { return QtDialogs::chooseSemesterIdentity(shown); });
}

std::optional<YearParts> AnsweringDialogs::chooseYearParts(const YearParts& proposed) {
  return answer(nextYearParts, "school year", std::optional<YearParts>(),
                [&] { return QtDialogs::chooseYearParts(proposed); });
}

std::optional<std::vector<std::optional<bool>>> AnsweringDialogs::chooseYearChoices(
    const std::vector<YearQuestionLine>& lines) {
  // Only an empty outer optional cancels; a queued vector whose inner values are empty is still an
  // answer.
  return answer(nextYearChoices, "year choices", std::optional<std::vector<std::optional<bool>>>(),
                [&] { return QtDialogs::chooseYearChoices(lines); });
}

std::optional<SuccessChoice> AnsweringDialogs::chooseSuccessRule(const SuccessRule& shown, int32_t best,
                                                                 int32_t count) {
  return answer(nextSuccessChoices, "successful solvers", std::optional<SuccessChoice>(),
                [&] { return QtDialogs::chooseSuccessRule(shown, best, count); });
}

void AnsweringDialogs::showMessage(const std::string& text) {
  // Messages have no queue and do not consult unexpectedDialogHook, so without messageHook the
  // real message shows even when that hook is set.
  if (messageHook)
    messageHook(toQt(text));
  else
    QtDialogs::showMessage(text);
}

UnsavedAnswer AnsweringDialogs::askUnsavedChanges(const std::string& text) {
  return answerQuestion(text, nextUnsavedAnswers, "save-changes", UnsavedAnswer::Cancel,
                        [&] { return QtDialogs::askUnsavedChanges(text); });
}

bool AnsweringDialogs::askYesNo(const std::string& text) {
  return answerQuestion(text, nextYesNoAnswers, "yes/no", false, [&] { return QtDialogs::askYesNo(text); });
}

bool AnsweringDialogs::askReplaceChangedFile(const std::string& text) {
  return answerQuestion(text, nextReplaceAnswers, "replace", false,
                        [&] { return QtDialogs::askReplaceChangedFile(text); });
}

bool AnsweringDialogs::askSaveWithoutBackup(const std::string& text) {
  return answerQuestion(text, nextWithoutBackupAnswers, "save without backup", false,
                        [&] { return QtDialogs::askSaveWithoutBackup(text); });
}

bool AnsweringDialogs::askRecoverChanges(const std::string& text) {
  return answerQuestion(text, nextRecoverAnswers, "recover", false, [&] { return QtDialogs::askRecoverChanges(text); });
}
