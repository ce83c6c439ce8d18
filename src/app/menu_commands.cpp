/*
 * Runs the menu commands on the semester held in the shared AppState. A command fetches it,
 * returns at once when there is none, then changes camp marks or turns the semester into a report.
 * Reports travel as writer callbacks, so the commands with a save dialog can ask for the path and
 * pass it to refuseDataFile before anything is written. Commands that need a certain ranking set
 * the view fields of AppState and redisplay first, because the report context is taken from the
 * semester as it is then shown.
 */
#include "app/menu_commands.h"

#include <ctime>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "app/lifecycle.h"
#include "app/state.h"
#include "files/file_read.h"
#include "files/pdf_report.h"
#include "records/cp1250.h"
#include "reports/publish.h"
#include "scoring/camp.h"

namespace {

// Null when no semester is open; AppState keeps ownership, so the pointer is good only while that
// semester stays there.
Semester* openSemester() { return appState().semester.get(); }

std::string quoted(const std::filesystem::path& path) {
  std::string text = "'";
  text += pathText(path);
  return text += "'";
}

}  // namespace

// Leaves the series alone: a caller that needs a certain one sets it before the call, so that the
// single redisplay here already shows it.
void showRankingByNames(Semester& semester) {
  appState().byPoints = true;
  appState().byNickname = false;
  redisplay(semester);
}

// Every report the commands write is named in the status bar, so that the
// user sees where it went (the batch commands write six at once).
void noteWritten(const std::vector<std::filesystem::path>& files) {
  // One file takes the Slovak singular; any other count takes the plural.
  std::string text = win1250(files.size() == 1 ? "Zapísaný súbor " : "Zapísané súbory ");
  for (size_t i = 0; i < files.size(); ++i) text += (i == 0 ? "" : ", ") + quoted(files[i]);
  showStatus(text + ".");
}

void markCampByRules() {
  Semester* semester = openSemester();
  if (!semester) return;
  markForCamp(*semester, appState().schools);
  // Counted after the marking, so the panel shows the new total.
  appState().panels.showCamp(campCount(*semester));
  redisplay(*semester);
}

void unmarkAllCamp() {
  Semester* semester = openSemester();
  if (!semester) return;
  clearCampMarks(*semester);
  appState().panels.showCamp(campCount(*semester));
  redisplay(*semester);
}

void toggleCampMark() {
  Semester* semester = openSemester();
  if (!semester) return;
  Solver* solver = solverAt(semester->currentIndex);
  const auto line = semester->currentLine;
  // The index points into solvers and the line into view. Both are checked, since the mark changes
  // through one and the list line is rewritten through the other.
  if (!solver || line < 0 || static_cast<size_t>(line) >= semester->view.size()) return;
  solver->campMark = !solver->campMark;
  // Rewrites this one line in place, where the two commands above redisplay the whole list.
  setLine(line, listLineOf(*solver));
  appState().panels.showCamp(campCount(*semester));
}

// The camp list follows the final ranking.
void saveCampList(Dialogs& dialogs) {
  Semester* semester = openSemester();
  if (!semester) return;
  // Must come before showRankingByNames, whose redisplay would otherwise still show the ranking of
  // the series chosen earlier.
  appState().series = 3;
  showRankingByNames(*semester);
  saveReportAs(dialogs, SaveFor::CampList, [&](TextWriter& out) { writeCampList(reportContext(*semester), out); });
}

// Writes the view as the list shows it: no redisplay, no setting changed.
void saveShownTexRanking(Dialogs& dialogs) {
  Semester* semester = openSemester();
  if (!semester) return;
  saveReportAs(dialogs, SaveFor::TexRanking, [&](TextWriter& out) { writeTexRanking(reportContext(*semester), out); });
}

std::filesystem::path saveShownPdfRanking(Dialogs& dialogs, const std::filesystem::path& programFolder) {
  Semester* semester = openSemester();
  // The empty path stands both for no open semester and, below, for a cancelled dialog.
  if (!semester) return {};
  const std::filesystem::path chosen = dialogs.askSaveFile(SaveFor::PdfRanking);
  if (chosen.empty()) return {};
  return savePdfReport(
      dialogs, chosen, [&](TextWriter& out) { writeTexRanking(reportContext(*semester), out); }, programFolder);
}

std::filesystem::path savePdfReport(Dialogs& dialogs, const std::filesystem::path& chosen, const ReportWriter& report,
                                    const std::filesystem::path& programFolder) {
  // The user names the PDF; its TeX source goes beside it under the same
  // name. TeX must never read the file it writes, which a source named
  // NAME.pdf would be.
  std::filesystem::path source = chosen;
  // Choosing vysledky.pdf or vysledky.tex gives the same pair, vysledky.tex and vysledky.pdf.
  source.replace_extension(".tex");
  std::filesystem::path pdf = chosen;
  pdf.replace_extension(".pdf");
  // Both derived names are checked before the first write, since either may differ from the name
  // the user chose.
  refuseDataFile(source);
  refuseDataFile(pdf);
  // The save dialog asked about the file chosen, not about the source beside
  // it, which may be a report or a text of the user's own.
  AppState& app = appState();
  // Absolute and normalised, so that a.tex and out/../a.tex make one key. The set then recognises
  // a source however its path was spelled.
  const std::filesystem::path key = std::filesystem::absolute(source).lexically_normal();
  // Asks only when the source is not the chosen file itself, exists, and was not written by these
  // steps in this run. Saving a.pdf beside a foreign a.tex asks the first time; after a Yes, the
  // next save to a.pdf does not.
  if (source != chosen && fileExists(source) && !app.pdfSourcesWritten.contains(key) &&
      !dialogs.askYesNo(win1250("Súbor ") + quoted(source) +
                        win1250(" už existuje. Príkaz doň zapíše výpis pre TeX, z ktorého vznikne PDF. "
                                "Prepísať ho?")))
    return {};
  writeReportFile(source, report);
  // Recorded after the write but before compiling: if compiling throws, a second attempt does not
  // ask about a source that these steps wrote themselves.
  app.pdfSourcesWritten.insert(key);
  const std::filesystem::path written = compileTexReport(source, findTexMacros(programFolder)).pdf;
  noteWritten({source, written});
  return written;
}

void saveAllTexRankings() {
  if (Semester* semester = openSemester()) saveAllRankings(*semester, saveTexRanking, ".tex");
}

void saveSchoolSheets(Dialogs& dialogs) {
  Semester* semester = openSemester();
  if (!semester) return;
  showRankingByNames(*semester);
  saveReportAs(dialogs, SaveFor::SchoolSheets,
               [&](TextWriter& out) { writeSchoolSheets(reportContext(*semester), out); });
}

void saveSolverAddresses(Dialogs& dialogs) {
  Semester* semester = openSemester();
  if (!semester) return;
  saveReportAs(dialogs, SaveFor::SolverAddresses, [&](TextWriter& out) { writeSolverAddresses(*semester, out); });
}

void saveSchoolAddresses(Dialogs& dialogs) {
  // The addresses come from the school list in AppState, yet the command still needs an open
  // semester.
  if (!openSemester()) return;
  saveReportAs(dialogs, SaveFor::SchoolAddresses,
               [](TextWriter& out) { writeSchoolAddresses(appState().schools, out); });
}

void saveShownListing(Dialogs& dialogs) {
  Semester* semester = openSemester();
  if (!semester) return;
  saveReportAs(dialogs, SaveFor::Listing, [&](TextWriter& out) { writeListing(reportContext(*semester), out); });
}

Date todaysDate() {
  const std::time_t now = std::time(nullptr);
  // The program has one thread, so localtime's shared result is safe here.
  const std::tm* local = std::localtime(&now);
  // With no local time to be had, the result is a default Date.
  if (!local) return {};
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
  return {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday};
}

void saveShownHtmlRanking(Dialogs& dialogs) {
  Semester* semester = openSemester();
  if (!semester) return;
  const std::string name = pathText(appState().fileName.filename());
  // The day is fixed before the dialog opens, so a dialog left open past midnight keeps the
  // earlier date.
  ResultsPage page{name, ResultsPage::Kind::Preliminary, todaysDate()};
  const std::filesystem::path path = dialogs.askSaveResultsPage(page.kind);
  if (path.empty()) return;
  refuseDataFile(path);
  writeReportFile(path, [&](TextWriter& out) { writeHtmlRanking(reportContext(*semester), page, out); });
  noteWritten({path});
}

void saveShownCsvRanking(Dialogs& dialogs) {
  Semester* semester = openSemester();
  if (!semester) return;
  saveReportAs(dialogs, SaveFor::CsvRanking, [&](TextWriter& out) { writeCsvRanking(reportContext(*semester), out); });
}

void saveAllListings() {
  if (Semester* semester = openSemester()) saveAllRankings(*semester, saveListing, ".txt");
}

void saveReportAs(Dialogs& dialogs, SaveFor kind, const ReportWriter& report) {
  const std::filesystem::path path = dialogs.askSaveFile(kind);
  if (path.empty()) return;
  refuseDataFile(path);
  // If this throws, noteWritten is not reached and the status bar names no file.
  writeReportFile(path, report);
  noteWritten({path});
}

// The signature matches RankingSaver, which lets saveAllRankings call it for each file after
// changing the settings; the redisplay brings the view in line with them.
void saveTexRanking(Semester& semester, const std::filesystem::path& path) {
  redisplay(semester);
  writeReportFile(path, [&](TextWriter& out) { writeTexRanking(reportContext(semester), out); });
}

void saveListing(Semester& semester, const std::filesystem::path& path) {
  redisplay(semester);
  writeReportFile(path, [&](TextWriter& out) { writeListing(reportContext(semester), out); });
}

void saveAllRankings(Semester& semester, RankingSaver save, std::string_view extension) {
  AppState& app = appState();
  const ViewSettings before = app.viewSettings();
  // An exception leaves the settings of the file that failed, and the list
  // showing its view: the user sees which ranking could not be written.
  std::vector<std::filesystem::path> written;
  for (int32_t n = 1; n <= 3; ++n) {
    for (const bool nick : {false, true}) {
      app.series = n;
      app.byPoints = true;
      app.byNickname = nick;
      // With n = 2, nick true and ".tex" this is nick2.tex. The files come in the order name1,
      // nick1, name2 and so on, under "out" in the working directory.
      const std::string name = (nick ? "nick" : "name") + std::to_string(n) + std::string(extension);
      written.push_back(std::filesystem::path("out") / name);
      save(semester, written.back());
    }
  }
  // Reached only when all six files were written. The last one left series 3 with nicknames, so
  // the list is redisplayed once the settings are back.
  app.series = before.series;
  app.byPoints = before.byPoints;
  app.byNickname = before.byNickname;
  redisplay(semester);
  noteWritten(written);
}
