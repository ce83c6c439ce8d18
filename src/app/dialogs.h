#pragma once
// What the logic asks of the user, behind an interface: the window binds
// real dialogs, tests bind answers given in advance.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/next_semester.h"
#include "app/registrations.h"
#include "app/sheet_import.h"
#include "files/semester_properties.h"
#include "scoring/school_year.h"
#include "reports/letters.h"
#include "reports/publish.h"

// What the save dialog is asked for. The window titles the dialog by it and
// proposes a name with that file's usual extension; the semester's two
// kinds share the semester's own last name, so that a report's name is
// never offered for the semester.
enum class SaveFor {
  Semester,         // "Uložiť ako..."
  NewSemester,      // "Nový"
  CampList,         // "Generuj zoznam"
  TexRanking,       // the shown ranking in TeX
  PdfRanking,       // the shown ranking as a PDF; its TeX source lies beside it
  SchoolSheets,     // "Informácie pre školy"
  SolverAddresses,  // "Adresy riešiteľov"
  SchoolAddresses,  // "Adresy škôl"
  Listing,          // the shown listing as text
  HtmlRanking,      // the web page
  CsvRanking,       // the spreadsheet table
  PointsSheet,      // the correctors' sheet of the shown series
  Diplomas,         // "Diplomy...": TeX, or a PDF with its TeX source beside it
  Invitations,      // "Pozvánky...": likewise
  YearRanking,      // "Poradie za rok...": TeX, PDF, a web page or a table by the extension
  Confirmations,    // "Potvrdenia...": TeX, or a PDF with its TeX source beside it
  SchoolLists,      // "Zoznam pre školy...": TeX
  AnonymizedCopy,   // "Anonymizovaná kópia...": a semester file without personal data
};

// What "Vlastnosti semestra" shows and changes, Windows-1250: "Názov:",
// "Školský rok:" and "Časť:".
struct SemesterIdentity {
  std::string title;
  std::string schoolYear;
  SemesterPart part = SemesterPart::Unknown;
  bool operator==(const SemesterIdentity&) const = default;
};

// "Školský rok": the semester files of its two parts.
struct YearParts {
  std::filesystem::path winter;  // "Zimná časť:"
  std::filesystem::path summer;  // "Letná časť:"
  bool operator==(const YearParts&) const = default;
};

// A pair of solvers the rules of the year leave to the user, as the
// dialog lists it (Windows-1250), with the choice made so far.
struct YearQuestionLine {
  std::string winter;  // "Novák Ján, 2. ročník, GAB"
  std::string summer;
  std::string why;     // "iná škola", "viac možností", "zvolené skôr"
  std::optional<bool> same;  // "Ten istý" (true), "Iný" (false), or not chosen
};

// "Úspešní riešitelia": the rule, and what to write with it.
struct SuccessChoice {
  enum class Then { Nothing, Confirmations, SchoolLists };
  SuccessRule rule;
  Then then = Then::Nothing;
};

// The answers to "Uložiť zmeny v NAME?".
enum class UnsavedAnswer { Save, Discard, Cancel };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // The open dialog, offering the name chosen in it last. An empty path
  // means the user cancelled.
  virtual std::filesystem::path askOpenFile() = 0;
  // The save dialog, offering the name last chosen for the same purpose (see
  // SaveFor); it asks before replacing an existing file. An empty path means the user
  // cancelled.
  virtual std::filesystem::path askSaveFile(SaveFor purpose) = 0;
  // "Kategórie...": the categories as lines "Mladší: 9, 1" (Windows-1250),
  // offered as they are; the lines typed, or nothing when cancelled.
  virtual std::optional<std::string> askCategories(const std::string& lines) = 0;
  // "Uzavrieť výsledky série...": the failed checks (Windows-1250, each
  // naming its solvers) shown with a box for the reason to close anyway,
  // which closing then needs. The reason (empty when every check passed),
  // or nothing when cancelled.
  virtual std::optional<std::string> askCloseSeries(int32_t series, const std::vector<std::string>& problems) = 0;
  // "Diplomy": whom the diplomas are for; nothing when the user cancelled.
  // A note (Windows-1250, empty for none) stands above the choice: that
  // the results are not final yet.
  virtual std::optional<DiplomaChoice> askDiplomaChoice(const std::string& note) = 0;
  // The open dialog for several files at once (the correctors' sheets),
  // in the folder chosen in it last. Empty when the user cancelled.
  virtual std::vector<std::filesystem::path> askOpenFiles() = 0;
  // The preview of the points read from correctors' sheets (matched to the
  // semester's solvers): the cells "Použiť" stores, or nothing for
  // "Zrušiť". Nothing is changed here.
  virtual std::optional<std::vector<PointChange>> askSheetChanges(SheetImport import, const Semester& semester,
                                                                  const SchoolList& schools) = 0;
  // The open dialog of a registration table (CSV or an .xlsx workbook), in
  // the folder chosen in it last. An empty path means the user cancelled.
  virtual std::filesystem::path askRegistrationTable() = 0;
  // "Prihlášky": the table's columns mapped to the solver's fields and the
  // preview of its rows; the preview as the user left it (mapping, each
  // row's action, school, grade and ticks) for "Pridať", nothing for
  // "Zrušiť". Nothing is changed here.
  virtual std::optional<Registrations> askRegistrations(const RegistrationsRequest& request) = 0;
  // A modal message box with a Windows-1250 text.
  virtual void showMessage(const std::string& text) = 0;
  // Save / Discard / Cancel for changes that are about to be dropped.
  virtual UnsavedAnswer askUnsavedChanges(const std::string& text) = 0;
  // Yes / No with No the default; true for Yes.
  virtual bool askYesNo(const std::string& text) = 0;
  // Asked before a save would replace a file that someone else has changed
  // since it was read or saved: true replaces it, false cancels the save.
  virtual bool askReplaceChangedFile(const std::string& text) = 0;
  // Asked when a save cannot keep the replaced file as NAME.bak; the text
  // says why and names both files: true saves without the backup, false
  // cancels the save.
  virtual bool askSaveWithoutBackup(const std::string& text) = 0;
  // Asked when a semester opens with changes that a program which ended
  // without saving left in its journal: true restores them ("Obnoviť", the
  // default), false keeps the journal aside ("Zahodiť").
  virtual bool askRecoverChanges(const std::string& text) = 0;
  // "Nový semester z aktuálneho": whether a new school year starts and
  // which of the finishing solvers in `graduates` are left out; nothing when
  // the user cancelled.
  virtual std::optional<NextSemesterChoice> askNextSemester(const std::vector<GraduateEntry>& graduates) = 0;
  // The save dialog of the semester that "Nový z aktuálneho..." writes,
  // proposing `proposed`; it asks before replacing an existing file. An
  // empty path means the user cancelled.
  virtual std::filesystem::path askSaveNextSemester(const std::filesystem::path& proposed) = 0;
  // "Vlastnosti semestra", showing `shown`: what the user confirmed, or
  // nothing for "Zrušiť".
  virtual std::optional<SemesterIdentity> askSemesterIdentity(const SemesterIdentity& shown) = 0;
  // "Školský rok" with the files proposed: the files chosen, or nothing for
  // "Zrušiť".
  virtual std::optional<YearParts> askYearParts(const YearParts& proposed) = 0;
  // The pairs to choose for ("Ten istý" / "Iný"): a choice for each line
  // (nothing where none was made), or nothing for "Zrušiť".
  virtual std::optional<std::vector<std::optional<bool>>> askYearChoices(const std::vector<YearQuestionLine>& lines) = 0;
  // "Úspešní riešitelia", showing the rule kept; `best` and `count` say
  // what the ranking holds (the best year total, the number of persons).
  virtual std::optional<SuccessChoice> askSuccessRule(const SuccessRule& shown, int32_t best, int32_t count) = 0;
};
