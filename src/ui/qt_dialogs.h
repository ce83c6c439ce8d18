#pragma once
// The file dialogs, the message box and the questions of the program. The
// save dialog's title names what is saved, and it proposes a name with that
// file's usual extension: for the semester its own last name, never a
// report's; for a report the name last chosen for the same kind, else the
// kind's usual name, in the folder a report was last saved in.
//
// Each dialog is shown by a protected member of its own, below the memory
// of what was chosen, so that tests can answer in its place.

#include <array>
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

class CategoriesDialog;
class CloseSeriesDialog;
class RegistrationsDialog;
class SheetImportDialog;

class QtDialogs : public Dialogs {
 public:
  std::filesystem::path askOpenFile() override;
  std::filesystem::path askSaveFile(SaveFor purpose) override;
  std::optional<std::string> askCategories(const std::string& lines) override;
  std::optional<std::string> askCloseSeries(int32_t series, const std::vector<std::string>& problems) override;
  std::optional<DiplomaChoice> askDiplomaChoice(const std::string& note) override;
  std::vector<std::filesystem::path> askOpenFiles() override;
  std::optional<std::vector<PointChange>> askSheetChanges(SheetImport import, const Semester& semester,
                                                          const SchoolList& schools) override;
  std::filesystem::path askRegistrationTable() override;
  std::optional<Registrations> askRegistrations(const RegistrationsRequest& request) override;
  void showMessage(const std::string& text) override;
  UnsavedAnswer askUnsavedChanges(const std::string& text) override;
  bool askYesNo(const std::string& text) override;
  bool askReplaceChangedFile(const std::string& text) override;
  bool askSaveWithoutBackup(const std::string& text) override;
  bool askRecoverChanges(const std::string& text) override;
  std::optional<NextSemesterChoice> askNextSemester(const std::vector<GraduateEntry>& graduates) override;
  std::filesystem::path askSaveNextSemester(const std::filesystem::path& proposed) override;
  std::optional<SemesterIdentity> askSemesterIdentity(const SemesterIdentity& shown) override;
  std::optional<YearParts> askYearParts(const YearParts& proposed) override;
  std::optional<std::vector<std::optional<bool>>> askYearChoices(const std::vector<YearQuestionLine>& lines) override;
  std::optional<SuccessChoice> askSuccessRule(const SuccessRule& shown, int32_t best, int32_t count) override;

 protected:
  // Where the dialogs are shown. The file dialogs return the name chosen,
  // empty when the user cancelled.
  virtual QString chooseOpenFile(const QString& title, const QString& proposed);
  virtual QString chooseSaveFile(const QString& title, const QString& proposed);
  // "Kategórie" and "Uzavrieť výsledky série", made and filled: true for
  // "OK" and "Uzavrieť".
  virtual bool reviewCategories(CategoriesDialog& dialog);
  virtual bool reviewClosing(CloseSeriesDialog& dialog);
  virtual std::optional<DiplomaChoice> chooseDiplomas(const DiplomaChoice& offered);
  // The correctors' sheets, starting in folder.
  virtual QStringList chooseSheetFiles(const QString& folder);
  // The preview of the sheets' points: true for "Použiť".
  virtual bool reviewSheetChanges(SheetImportDialog& preview);
  // The registration table, starting in folder.
  virtual QString chooseRegistrationTable(const QString& folder);
  // "Prihlášky": true for "Pridať".
  virtual bool reviewRegistrations(RegistrationsDialog& preview);
  virtual std::optional<NextSemesterChoice> chooseNextSemester(const std::vector<GraduateEntry>& graduates);
  virtual std::optional<SemesterIdentity> chooseSemesterIdentity(const SemesterIdentity& shown);
  virtual std::optional<YearParts> chooseYearParts(const YearParts& proposed);
  virtual std::optional<std::vector<std::optional<bool>>> chooseYearChoices(const std::vector<YearQuestionLine>& lines);
  virtual std::optional<SuccessChoice> chooseSuccessRule(const SuccessRule& shown, int32_t best, int32_t count);

  // What the next save dialog for that purpose would show.
  SaveDialogSetup saveDialogSetup(SaveFor purpose) const;

 private:
  void remember(SaveFor purpose, const QString& chosen);

  QString lastOpen_;
  QString lastSemesterSave_;
  QString lastReportFolder_;
  QString lastSheetsFolder_;
  QString lastRegistrationsFolder_;
  std::array<QString, static_cast<size_t>(SaveFor::AnonymizedCopy) + 1> lastReportNames_;
  DiplomaChoice lastDiplomaChoice_;
  QString diplomaNote_;  // for the dialog being asked
};
