#pragma once
// The dialogs of the core tests: every dialog answers from a queue set in
// advance (an empty path cancels a file dialog), and a dialog that the test
// did not expect fails it. Messages and questions are collected as UTF-8.

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/dialogs.h"
#include "records/cp1250.h"

class StrictDialogs : public Dialogs {
 public:
  std::deque<std::filesystem::path> openAnswers;
  std::deque<std::filesystem::path> saveAnswers;
  // "Kategórie...": the lines typed (nothing: cancelled), and the lines
  // each dialog offered.
  std::deque<std::optional<std::string>> categoryAnswers;
  std::vector<std::string> categoriesOffered;
  // "Uzavrieť výsledky série...": the reason (nothing: cancelled), and the
  // failed checks each dialog showed, UTF-8.
  std::deque<std::optional<std::string>> closeAnswers;
  std::vector<std::vector<std::string>> closeProblems;
  std::deque<std::optional<DiplomaChoice>> diplomaAnswers;  // nothing: cancelled
  std::vector<std::string> diplomaNotes;                    // UTF-8, of every "Diplomy" asked
  std::deque<std::vector<std::filesystem::path>> openFilesAnswers;
  // The preview of sheets: "Použiť" with the conflicts settled so, or
  // nothing for "Zrušiť". Each import shown is kept with its preview.
  std::deque<std::optional<ConflictChoices>> sheetAnswers;
  std::vector<std::pair<SheetImport, PointsPreview>> sheetPreviews;
  std::deque<UnsavedAnswer> unsavedAnswers;
  std::deque<bool> yesNoAnswers;
  std::deque<bool> replaceAnswers;        // true: replace
  std::deque<bool> withoutBackupAnswers;  // true: save without the backup
  std::deque<bool> recoverAnswers;        // true: restore the changes
  std::vector<std::string> messages;
  std::vector<std::string> questions;
  std::vector<SaveFor> savePurposes;  // of every save dialog asked for
  int openAsked = 0;
  int saveAsked = 0;
  // "Nový semester z aktuálneho": the answers (nothing: cancelled), the
  // list each dialog was shown, and the names its save dialog proposed.
  std::deque<std::optional<NextSemesterChoice>> nextSemesterAnswers;
  std::vector<std::vector<GraduateEntry>> graduateLists;
  std::vector<std::filesystem::path> proposedNames;
  // "Vlastnosti semestra": the answers (nothing: "Zrušiť") and what each
  // dialog showed.
  std::deque<std::optional<SemesterIdentity>> identityAnswers;
  std::vector<SemesterIdentity> identitiesShown;
  // "Školský rok": the files answered, and what each dialog proposed; the
  // choices of the pairs' list and the lines each list showed.
  std::deque<std::optional<YearParts>> yearPartsAnswers;
  std::vector<YearParts> yearPartsProposed;
  std::deque<std::optional<std::vector<std::optional<bool>>>> yearChoiceAnswers;
  std::vector<std::vector<YearQuestionLine>> yearQuestionLists;
  // "Úspešní riešitelia": the answers and the rules shown.
  std::deque<std::optional<SuccessChoice>> successAnswers;
  std::vector<SuccessRule> successRulesShown;
  // The registration table's open dialog, and "Prihlášky": what the user
  // does with the preview shown, nothing for "Zrušiť".
  std::deque<std::filesystem::path> registrationTableAnswers;
  using RegistrationsAnswer = std::function<std::optional<Registrations>(const RegistrationsRequest&)>;
  std::deque<RegistrationsAnswer> registrationAnswers;

  std::filesystem::path askOpenFile() override { return next(openAnswers, openAsked, "open", {}); }
  std::vector<std::filesystem::path> askOpenFiles() override {
    int asked = 0;
    return next(openFilesAnswers, asked, "open files", {});
  }
  std::filesystem::path askSaveFile(SaveFor purpose) override {
    savePurposes.push_back(purpose);
    return next(saveAnswers, saveAsked, "save", {});
  }
  std::optional<std::string> askCategories(const std::string& lines) override {
    categoriesOffered.push_back(lines);
    int asked = 0;
    return next(categoryAnswers, asked, "categories", std::optional<std::string>());
  }
  std::optional<std::string> askCloseSeries(int32_t, const std::vector<std::string>& problems) override {
    std::vector<std::string> shown;
    for (const std::string& problem : problems) shown.push_back(cp1250ToUtf8(problem));
    closeProblems.push_back(shown);
    int asked = 0;
    return next(closeAnswers, asked, "close series", std::optional<std::string>());
  }
  std::optional<DiplomaChoice> askDiplomaChoice(const std::string& note) override {
    diplomaNotes.push_back(cp1250ToUtf8(note));
    int asked = 0;
    return next(diplomaAnswers, asked, "diplomas", std::optional<DiplomaChoice>());
  }
  std::optional<std::vector<PointChange>> askSheetChanges(SheetImport import, const Semester& semester,
                                                          const SchoolList&) override {
    PointsPreview preview = previewOf(import, semester);
    sheetPreviews.emplace_back(std::move(import), preview);
    int asked = 0;
    const std::optional<ConflictChoices> answer = next(sheetAnswers, asked, "sheet preview", {});
    if (!answer) return std::nullopt;
    return chosenCells(preview, *answer);
  }
  std::filesystem::path askRegistrationTable() override {
    int asked = 0;
    return next(registrationTableAnswers, asked, "registration table", {});
  }
  std::optional<Registrations> askRegistrations(const RegistrationsRequest& request) override {
    int asked = 0;
    const RegistrationsAnswer answer = next(registrationAnswers, asked, "registrations", RegistrationsAnswer());
    return answer ? answer(request) : std::nullopt;
  }
  void showMessage(const std::string& text) override { messages.push_back(cp1250ToUtf8(text)); }
  UnsavedAnswer askUnsavedChanges(const std::string& text) override {
    questions.push_back(cp1250ToUtf8(text));
    int asked = 0;
    return next(unsavedAnswers, asked, "save-changes", UnsavedAnswer::Cancel);
  }
  bool askYesNo(const std::string& text) override {
    questions.push_back(cp1250ToUtf8(text));
    int asked = 0;
    return next(yesNoAnswers, asked, "yes/no", false);
  }
  bool askReplaceChangedFile(const std::string& text) override {
    questions.push_back(cp1250ToUtf8(text));
    int asked = 0;
    return next(replaceAnswers, asked, "replace", false);
  }
  bool askSaveWithoutBackup(const std::string& text) override {
    questions.push_back(cp1250ToUtf8(text));
    int asked = 0;
    return next(withoutBackupAnswers, asked, "save without backup", false);
  }
  bool askRecoverChanges(const std::string& text) override {
    questions.push_back(cp1250ToUtf8(text));
    int asked = 0;
    return next(recoverAnswers, asked, "recover", false);
  }
  std::optional<NextSemesterChoice> askNextSemester(const std::vector<GraduateEntry>& graduates) override {
    graduateLists.push_back(graduates);
    int asked = 0;
    return next(nextSemesterAnswers, asked, "next semester", std::optional<NextSemesterChoice>());
  }
  // From the save dialog's queue.
  std::filesystem::path askSaveNextSemester(const std::filesystem::path& proposed) override {
    proposedNames.push_back(proposed);
    return askSaveFile(SaveFor::NewSemester);
  }
  std::optional<SemesterIdentity> askSemesterIdentity(const SemesterIdentity& shown) override {
    identitiesShown.push_back(shown);
    int asked = 0;
    return next(identityAnswers, asked, "semester properties", std::optional<SemesterIdentity>());
  }
  std::optional<YearParts> askYearParts(const YearParts& proposed) override {
    yearPartsProposed.push_back(proposed);
    int asked = 0;
    return next(yearPartsAnswers, asked, "school year", std::optional<YearParts>());
  }
  std::optional<std::vector<std::optional<bool>>> askYearChoices(const std::vector<YearQuestionLine>& lines) override {
    yearQuestionLists.push_back(lines);
    int asked = 0;
    return next(yearChoiceAnswers, asked, "year choices", std::optional<std::vector<std::optional<bool>>>());
  }
  std::optional<SuccessChoice> askSuccessRule(const SuccessRule& shown, int32_t, int32_t) override {
    successRulesShown.push_back(shown);
    int asked = 0;
    return next(successAnswers, asked, "successful solvers", std::optional<SuccessChoice>());
  }

 private:
  // An unexpected dialog fails the test and answers as a cancel would.
  template <typename T>
  static T next(std::deque<T>& answers, int& asked, const char* kind, T cancel) {
    ++asked;
    if (answers.empty()) {
      ADD_FAILURE() << "a " << kind << " dialog was shown that the test did not expect";
      return cancel;
    }
    T answer = answers.front();
    answers.pop_front();
    return answer;
  }
};
