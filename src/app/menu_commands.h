#pragma once
// The menu commands of "Sústredenie", "TeX" and "Text", free of any widget
// so that tests run them without a window. Each works on the open semester;
// the window enables these menus only while one is open, and without one a
// command does nothing.

#include <filesystem>
#include <string_view>
#include <vector>

#include "app/dialogs.h"
#include "reports/publish.h"
#include "reports/reports.h"

class Semester;

// "Sústredenie"
void markCampByRules();               // "Označ účastníkov podľa pravidiel "
void unmarkAllCamp();                 // "Odznač všetkých"
void saveCampList(Dialogs& dialogs);  // "Generuj zoznam "
// Alt with the left button on the list, after the current solver was chosen.
void toggleCampMark();

// "TeX"
void saveShownTexRanking(Dialogs& dialogs);  // "Zobrazený výpis *", also keypad "*"
void saveAllTexRankings();                   // "Všetky poradia (mená + prezývky) "
void saveSchoolSheets(Dialogs& dialogs);     // "Informácie pre školy"
void saveSolverAddresses(Dialogs& dialogs);  // "Adresy riešiteľov"
void saveSchoolAddresses(Dialogs& dialogs);  // "Adresy škôl "
// "PDF zobrazeného výpisu...": the shown TeX ranking, as "Zobrazený výpis *"
// writes it, into NAME.tex beside the NAME chosen (NAME.pdf, or NAME.tex as
// before), then compiled to NAME.pdf with the macros found from
// programFolder (findTexMacros). A NAME.tex that the dialog did not ask
// about and that this command did not write in this run is replaced only
// after a Yes. Returns the PDF, or nothing when the dialog was cancelled or
// the answer was No.
std::filesystem::path saveShownPdfRanking(Dialogs& dialogs, const std::filesystem::path& programFolder);

// "Text"
void saveShownListing(Dialogs& dialogs);  // "Zobrazený výpis"
void saveAllListings();                   // "Všetky poradia (mená + prezývky)"
// The shown ranking as a web page, captioned with the semester file's name
// (without its folders, which are nobody's business on a published page).
void saveShownHtmlRanking(Dialogs& dialogs);  // "Výsledky ako webová stránka..."
// The day the web page names, in the computer's time zone.
Date todaysDate();
void saveShownCsvRanking(Dialogs& dialogs);  // "Tabuľka pre tabuľkový procesor (CSV)..."

// The steps the commands share; each report written is named in the
// status bar.
// Asks for the file with the save dialog for that kind of report; a
// cancelled dialog or an empty name writes nothing, and a data file of the
// program is refused.
void saveReportAs(Dialogs& dialogs, SaveFor kind, const ReportWriter& report);
// The PDF command's steps after the dialog, for any TeX report: the report
// into NAME.tex beside the NAME chosen (NAME.pdf, or NAME.tex), asked
// before replacing a NAME.tex that these steps did not write in this run,
// then compiled to NAME.pdf with the macros found from programFolder.
// Returns the PDF, or nothing when the answer was No.
std::filesystem::path savePdfReport(Dialogs& dialogs, const std::filesystem::path& chosen, const ReportWriter& report,
                                    const std::filesystem::path& programFolder);
// Names the files written in the status bar.
void noteWritten(const std::vector<std::filesystem::path>& files);
// The reports that list people by name in ranking order set the list so
// first; the settings stay, also when a dialog is then cancelled.
void showRankingByNames(Semester& semester);
// A ranking or listing of the semester as the current settings show it,
// redisplayed first.
void saveTexRanking(Semester& semester, const std::filesystem::path& path);
void saveListing(Semester& semester, const std::filesystem::path& path);
// The six rankings by points, of series 1 to 3, each with names and with
// nicknames, into out/name<n><extension> and out/nick<n><extension>. The
// series, order and identification are put back afterwards; a file that
// fails ends the batch and leaves the settings of that file.
using RankingSaver = void (*)(Semester&, const std::filesystem::path&);
void saveAllRankings(Semester& semester, RankingSaver save, std::string_view extension);
