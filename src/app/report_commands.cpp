// The camp and the reports.
#include <ctime>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/edits.h"
#include "app/session.h"
#include "files/file_read.h"
#include "files/pdf_report.h"
#include "records/cp1250.h"
#include "reports/publish.h"
#include "scoring/ranking_view.h"

// Every report the commands write is named in the status bar, so that the
// user sees where it went (the batch commands write six at once).
void Commands::noteWritten(const std::vector<std::filesystem::path>& files) {
  std::string text = win1250(files.size() == 1 ? "Zapísaný súbor " : "Zapísané súbory ");
  for (size_t i = 0; i < files.size(); ++i) text += (i == 0 ? "" : ", ") + quotedPath(files[i]);
  session_.display().showStatus(text + ".");
}

// The reports that list people by name in ranking order set the list so
// first; the settings stay, also when the dialog is then cancelled.
void Commands::showRankingByNames() {
  session_.view.byPoints = true;
  session_.view.byNickname = false;
  session_.redisplay();
}

void Commands::markCampByRules() {
  if (session_.semester) session_.perform(std::make_unique<CampEdit>(session_, CampEdit::Change::ByRules));
}

void Commands::unmarkAllCamp() {
  if (session_.semester) session_.perform(std::make_unique<CampEdit>(session_, CampEdit::Change::UnmarkAll));
}

void Commands::toggleCampMark(int32_t selectedLine) {
  if (selectCurrent(selectedLine))
    session_.perform(std::make_unique<CampEdit>(session_, CampEdit::Change::Toggle, session_.currentIndex));
}

// The camp list follows the final ranking.
void Commands::saveCampList() {
  if (!session_.semester) return;
  session_.view.series = kSeries;
  showRankingByNames();
  saveReportAs(SaveFor::CampList, [&](TextWriter& out) { writeCampList(session_.reportContext(), out); });
}

// Writes the view as the list shows it: no redisplay, no setting changed.
void Commands::saveShownTexRanking() {
  if (!session_.semester) return;
  saveReportAs(SaveFor::TexRanking, [&](TextWriter& out) { writeTexRanking(session_.reportContext(), out); });
}

std::filesystem::path Commands::saveShownPdfRanking(const std::filesystem::path& programFolder) {
  if (!session_.semester) return {};
  const std::filesystem::path chosen = dialogs_.askSaveFile(SaveFor::PdfRanking);
  if (chosen.empty()) return {};
  return savePdfReport(
      chosen, [&](TextWriter& out) { writeTexRanking(session_.reportContext(), out); }, programFolder);
}

std::filesystem::path Commands::savePdfReport(const std::filesystem::path& chosen, const ReportWriter& report,
                                              const std::filesystem::path& programFolder) {
  // The user names the PDF; its TeX source goes beside it under the same
  // name. TeX must never read the file it writes, which a source named
  // NAME.pdf would be.
  std::filesystem::path source = chosen;
  source.replace_extension(".tex");
  std::filesystem::path pdf = chosen;
  pdf.replace_extension(".pdf");
  refuseDataFile(source);
  refuseDataFile(pdf);
  // The save dialog asked about the file chosen, not about the source beside
  // it, which may be a report or a text of the user's own.
  const std::filesystem::path key = std::filesystem::absolute(source).lexically_normal();
  if (source != chosen && fileExists(source) && !session_.pdfSourcesWritten.contains(key) &&
      !dialogs_.askYesNo(win1250("Súbor ") + quotedPath(source) +
                         win1250(" už existuje. Príkaz doň zapíše výpis pre TeX, z ktorého vznikne PDF. "
                                 "Prepísať ho?")))
    return {};
  writeReportFile(source, report);
  session_.pdfSourcesWritten.insert(key);
  const std::filesystem::path written = compileTexReport(source, findTexMacros(programFolder)).pdf;
  noteWritten({source, written});
  return written;
}

void Commands::saveAllTexRankings() {
  if (session_.semester) saveAllRankings(writeTexRanking, ".tex");
}

void Commands::saveSchoolSheets() {
  if (!session_.semester) return;
  showRankingByNames();
  saveReportAs(SaveFor::SchoolSheets, [&](TextWriter& out) { writeSchoolSheets(session_.reportContext(), out); });
}

void Commands::saveSolverAddresses() {
  if (!session_.semester) return;
  saveReportAs(SaveFor::SolverAddresses, [&](TextWriter& out) { writeSolverAddresses(*session_.semester, out); });
}

void Commands::saveSchoolAddresses() {
  if (!session_.semester) return;
  saveReportAs(SaveFor::SchoolAddresses, [&](TextWriter& out) { writeSchoolAddresses(session_.schools, out); });
}

void Commands::saveShownListing() {
  if (!session_.semester) return;
  saveReportAs(SaveFor::Listing, [&](TextWriter& out) { writeListing(session_.reportContext(), out); });
}

Date todaysDate() {
  const std::time_t now = std::time(nullptr);
  // The program has one thread, so localtime's shared result is safe here.
  const std::tm* local = std::localtime(&now);
  if (!local) return {};
  return {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday};
}

void Commands::saveShownHtmlRanking() {
  if (!session_.semester) return;
  // Final while the shown series is closed, dated by its closing.
  const ResultsPage page = resultsPageOf(session_.results(), session_.view.series, session_.title(), todaysDate());
  const std::filesystem::path path = dialogs_.askSaveFile(SaveFor::HtmlRanking);
  if (path.empty()) return;
  refuseDataFile(path);
  writeReportFile(path, [&](TextWriter& out) { writeHtmlRanking(session_.reportContext(), page, out); });
  noteWritten({path});
}

void Commands::saveShownCsvRanking() {
  if (!session_.semester) return;
  saveReportAs(SaveFor::CsvRanking, [&](TextWriter& out) { writeCsvRanking(session_.reportContext(), out); });
}

void Commands::saveAllListings() {
  if (session_.semester) saveAllRankings(writeListing, ".txt");
}

void Commands::saveReportAs(SaveFor kind, const ReportWriter& report) {
  const std::filesystem::path path = dialogs_.askSaveFile(kind);
  if (path.empty()) return;
  refuseDataFile(path);
  writeReportFile(path, report);
  noteWritten({path});
}

// Each ranking is written from its view without showing it: the list is
// shown once, at the end, with the choices it had. An exception leaves the
// settings of the file that failed, and the list showing its view: the
// user sees which ranking could not be written.
void Commands::saveAllRankings(ReportWrite write, std::string_view extension) {
  const ViewSettings before = session_.view;
  std::vector<std::filesystem::path> written;
  for (int32_t n = 1; n <= kSeries; ++n) {
    for (const bool nick : {false, true}) {
      session_.view = {n, true, nick};
      const std::string name = (nick ? "nick" : "name") + std::to_string(n) + std::string(extension);
      written.push_back(std::filesystem::path("out") / name);
      try {
        buildView(*session_.semester, session_.view);
        writeReportFile(written.back(), [&](TextWriter& out) { write(session_.reportContext(), out); });
      } catch (...) {
        session_.redisplay();
        throw;
      }
    }
  }
  session_.view = before;
  session_.redisplay();
  noteWritten(written);
}
