#include "app/letter_commands.h"

#include "app/lifecycle.h"
#include "app/menu_commands.h"
#include "app/state.h"
#include "files/file_errors.h"
#include "files/file_read.h"
#include "files/pdf_report.h"
#include "records/cp1250.h"
#include "records/error.h"
#include "reports/letters.h"

namespace {

// The semester's title on the letters: its file's name without the
// extension.
std::string semesterTitle() { return pathText(appState().fileName.stem()); }

std::filesystem::path saveLetters(Dialogs& dialogs, SaveFor kind, const ReportWriter& report,
                                  const std::filesystem::path& programFolder) {
  const std::filesystem::path chosen = dialogs.askSaveFile(kind);
  if (chosen.empty()) return {};
  if (chosen.extension() == ".pdf") return savePdfReport(dialogs, chosen, report, programFolder);
  refuseDataFile(chosen);
  writeReportFile(chosen, report);
  noteWritten({chosen});
  return {};
}

std::filesystem::path semesterFolder() {
  const std::filesystem::path folder = appState().fileName.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace

std::string letterTemplate(std::string_view name, const std::filesystem::path& semesterFolder,
                           const std::filesystem::path& programFolder) {
  const std::filesystem::path beside = semesterFolder / name;
  if (fileExists(beside)) return readWholeFile(beside);
  if (const auto macros = findTexMacros(programFolder); macros && fileExists(*macros / name))
    return readWholeFile(*macros / name);
  throw SeminarError(win1250("Šablóna '") + std::string(name) +
                     win1250("' sa nenašla ani pri semestri, ani pri makrách programu."));
}

std::filesystem::path saveDiplomas(Dialogs& dialogs, const std::filesystem::path& programFolder) {
  Semester* semester = appState().semester.get();
  if (!semester) return {};
  const std::optional<DiplomaChoice> choice = dialogs.askDiplomaChoice();
  if (!choice) return {};
  showRankingByNames(*semester);
  const ReportContext report = reportContext(*semester);
  if (diplomaPlaces(semester->view, report.settings.series, *choice).empty()) {
    dialogs.showMessage(win1250("Podľa tejto voľby nedostane diplom nikto."));
    return {};
  }
  const std::string diploma = letterTemplate("diplom.tex", semesterFolder(), programFolder);
  const LetterTexts texts{semesterTitle()};
  return saveLetters(
      dialogs, SaveFor::Diplomas, [&](TextWriter& out) { writeDiplomas(report, *choice, texts, diploma, out); },
      programFolder);
}

std::filesystem::path saveInvitations(Dialogs& dialogs, const std::filesystem::path& programFolder) {
  Semester* semester = appState().semester.get();
  if (!semester) return {};
  showRankingByNames(*semester);
  bool anyMarked = false;
  for (const Solver& solver : semester->solvers) anyMarked = anyMarked || solver.campMark;
  if (!anyMarked) {
    dialogs.showMessage(win1250("Na sústredenie nie je označený nikto."));
    return {};
  }
  const std::string solverTemplate = letterTemplate("pozvanka.tex", semesterFolder(), programFolder);
  const std::string schoolTemplate = letterTemplate("pozvanka_skola.tex", semesterFolder(), programFolder);
  const ReportContext report = reportContext(*semester);
  const LetterTexts texts{semesterTitle()};
  return saveLetters(
      dialogs, SaveFor::Invitations,
      [&](TextWriter& out) {
        writeInvitations(report, texts, {solverTemplate, schoolTemplate}, out);
      },
      programFolder);
}
