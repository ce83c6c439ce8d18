/*
 * Produces the diplomas and the camp invitations of the open semester as files. Each command calls
 * showRankingByNames, makes sure somebody would get a letter, loads its templates and only then
 * passes a writing callback to saveLetters, which asks for the target. The returned path is
 * whatever savePdfReport gives for a .pdf target and is empty in every other case, cancelling
 * included.
 */
#include "app/letter_commands.h"

#include "app/commands.h"
#include "app/session.h"
#include "files/file_errors.h"
#include "files/file_read.h"
#include "files/pdf_report.h"
#include "records/cp1250.h"
#include "records/error.h"
#include "reports/letters.h"

std::filesystem::path Commands::saveLetters(SaveFor kind, const ReportWriter& report,
                                            const std::filesystem::path& programFolder) {
  const std::filesystem::path chosen = dialogs_.askSaveFile(kind);
  if (chosen.empty()) return {};
  if (chosen.extension() == ".pdf") return savePdfReport(chosen, report, programFolder);
  // Has to precede the write: its result is not used, so only an exception from it can keep the
  // chosen file from being overwritten.
  refuseDataFile(chosen);
  writeReportFile(chosen, report);
  noteWritten({chosen});
  return {};
}

std::filesystem::path Commands::semesterFolder() const {
  const std::filesystem::path folder = session_.file.name.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// A template beside the semester wins over the one in the program's macros, so a semester can
// carry its own wording. With neither present it throws, which ends the command before a target is
// asked for.
std::string letterTemplate(std::string_view name, const std::filesystem::path& semesterFolder,
                           const std::filesystem::path& programFolder) {
  const std::filesystem::path beside = semesterFolder / name;
  if (fileExists(beside)) return readWholeFile(beside);
  if (const auto macros = findTexMacros(programFolder); macros && fileExists(*macros / name))
    return readWholeFile(*macros / name);
  throw SeminarError(win1250("Šablóna '") + std::string(name) +
                     win1250("' sa nenašla ani pri semestri, ani pri makrách programu."));
}

std::filesystem::path Commands::saveDiplomas(const std::filesystem::path& programFolder) {
  const Semester* semester = session_.semester.get();
  if (!semester) return {};
  // Said before anything is written: the diplomas of results not closed
  // carry "predbežné".
  const bool preliminary = !shownSeriesClosed();
  const std::optional<DiplomaChoice> choice = dialogs_.askDiplomaChoice(
      preliminary ? win1250("Výsledky ") + std::to_string(session_.view.series) +
                        win1250(". série nie sú uzavreté: každý diplom bude mať dole drobným písmom „predbežné“.")
                  : std::string());
  if (!choice) return {};
  showRankingByNames();
  // Taken after showRankingByNames, so that the context follows any change that call makes to the
  // session.
  const ReportContext report = session_.reportContext();
  if (diplomaPlaces(semester->view, report.settings.series, *choice).empty()) {
    dialogs_.showMessage(win1250("Podľa tejto voľby nedostane diplom nikto."));
    return {};
  }
  const std::string diploma = letterTemplate("diplom.tex", semesterFolder(), programFolder);
  const LetterTexts texts{session_.title(), preliminary};
  // The callback holds references to locals of this method, so it must not be kept beyond the
  // saveLetters call.
  return saveLetters(
      SaveFor::Diplomas, [&](TextWriter& out) { writeDiplomas(report, *choice, texts, diploma, out); }, programFolder);
}

std::filesystem::path Commands::saveInvitations(const std::filesystem::path& programFolder) {
  const Semester* semester = session_.semester.get();
  if (!semester) return {};
  showRankingByNames();
  // Stays false for a semester without solvers too, so that case ends in the same message.
  bool anyMarked = false;
  for (const Solver& solver : semester->solvers) anyMarked = anyMarked || solver.campMark;
  if (!anyMarked) {
    dialogs_.showMessage(win1250("Na sústredenie nie je označený nikto."));
    return {};
  }
  // Both templates are read up front, so a missing school template stops the command before any
  // file is chosen or written.
  const std::string solverTemplate = letterTemplate("pozvanka.tex", semesterFolder(), programFolder);
  const std::string schoolTemplate = letterTemplate("pozvanka_skola.tex", semesterFolder(), programFolder);
  const ReportContext report = session_.reportContext();
  const LetterTexts texts{session_.title()};
  return saveLetters(
      SaveFor::Invitations,
      [&](TextWriter& out) {
        writeInvitations(report, texts, {solverTemplate, schoolTemplate}, out);
      },
      programFolder);
}
