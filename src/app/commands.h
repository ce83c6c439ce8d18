#pragma once
// Every menu item and gesture of the main window as one member, free of any
// widget: the window's actions call them directly, tests call them without a
// window. A command reads and changes the session and asks the user through
// the dialogs, nothing else; where it needs the list's selection or another
// input of the window, that is a parameter. Failures are thrown as
// SeminarError (of files: FileError, naming the file) and shown by the
// window's one error handler.
//
// The members are defined by topic: the semester's life in lifecycle.cpp,
// the list's choices and gestures in list_commands.cpp, the camp and the
// reports in report_commands.cpp, the correctors' sheets in
// sheet_commands.cpp.

#include <cstdint>
#include <memory>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialogs.h"
#include "app/published_results.h"
#include "files/datafiles.h"
#include "files/file_stamp.h"
#include "files/semester_lock.h"
#include "files/semester_properties.h"
#include "reports/publish.h"
#include "reports/reports.h"
#include "scoring/duplicates.h"

class Session;
struct SchoolYear;

// The day the web page names, in the computer's time zone.
Date todaysDate();

// The window a command asks the main window to open, and for which solver
// (an index into the semester's solvers).
enum class Opens { Nothing, PointsEntry, SolverDatabase, Duplicates };
struct Opening {
  Opens window = Opens::Nothing;
  int32_t solver = -1;
  bool operator==(const Opening&) const = default;
};

// A mouse press on the list, after the list's own handling of it.
// A group of possible duplicates and the pair of it the dialog shows.
struct DuplicateOffer {
  DuplicateGroup group;
  DuplicatePair pair;
};

struct ListPress {
  bool rightButton = false;
  bool leftButton = false;
  bool doubleClick = false;
  bool alt = false;
};

class Commands {
 public:
  // The commands answer the session's question before a change reopens a
  // closed series (Session::askReopen), as long as they live.
  Commands(Session& session, Dialogs& dialogs);
  ~Commands();
  Commands(const Commands&) = delete;
  Commands& operator=(const Commands&) = delete;

  // --- The semester's life (lifecycle.cpp). Opening and saving change the
  // session only once the file work has succeeded, so a failure leaves the
  // open semester, its file and the panels as they were.

  // The window's creation, after the list has its height: reads the school
  // database and, when it exists, the default semester. Returns false when
  // the school database is missing, or is a folder, a FIFO, a device or the
  // like: the message has been shown and the program ends without doing
  // anything else. A default semester that is no plain file is refused with
  // an error naming what it is, and the program goes on without a semester.
  bool startUp();
  // Before anything that drops the open semester ("Koniec" among them):
  // with unsaved changes asks "Uložiť zmeny v NAME?" and saves on Save. True
  // when the semester may go; false on Cancel. A failed save throws, and
  // the semester stays.
  bool mayDropChanges();
  // "Nový": an empty semester under a name chosen in the save dialog, after
  // mayDropChanges. Nothing is written until it is saved.
  void newSemester();
  // "Nový z aktuálneho...": after mayDropChanges, the dialog "Nový semester
  // z aktuálneho" (askNextSemester), then the save dialog proposing a name
  // beside the open semester (proposedNextSemesterName). Writes the next
  // semester (nextSemester, from the semester as it is in memory) there and
  // opens it with an empty history; the open semester's file is not
  // touched. The open semester's own file and the school database are
  // refused; a failed write leaves the open semester as it was.
  void newSemesterFromCurrent();
  // "Otvor ...": asks for the file first, and a cancelled dialog changes
  // nothing; then reads the file whole, and only then, after mayDropChanges,
  // closes the open semester and shows the new one. A file that is missing,
  // no plain file or bad throws its error and leaves the open semester, its
  // changes and the panels as they were. A file with more bytes after its
  // end-of-file mark than line ends opens up to the mark, with a message
  // saying how many bytes were not read.
  void openSemester();
  // "Ulož": writes the open semester to its file. When the file on disk is no
  // longer the one this program read or last saved, the user is asked first
  // whether to replace it; when NAME.bak cannot be made, whether to save
  // without it. True when it was written.
  bool saveSemester();
  // "Uložiť ako...": writes the open semester to a name the user chooses,
  // which becomes the semester's file once the write has succeeded. Chosen
  // the file open now, the same question as "Ulož" comes first.
  void saveSemesterAs();
  // "Anonymizovaná kópia...": the semester without personal data
  // (anonymizedCopy) written to a file the user chooses; the open semester
  // and its file stay as they are.
  void saveAnonymizedCopy();
  // "Načítať body z hárkov (CSV)..." (sheet_commands.cpp): asks for one or
  // several correctors' sheets, reads each (a file that is no sheet, or a
  // sheet of another series, is refused with its name and the others still
  // load), shows what they would change in the shown series and stores the
  // cells chosen there as one change. Nothing is changed on "Zrušiť"; when
  // no file is left, a message names each and says why.
  void importPointsSheets();
  // "Načítať prihlášky..." (registration_commands.cpp): asks for a
  // registration table, reads it (files/table_file.h), maps its columns as
  // the semester kept for the same form or as the captions suggest, shows
  // the preview ("Prihlášky", Dialogs::askRegistrations) and stores the
  // rows taken as one RegistrationsEdit: the new solvers at the end of the
  // database order, the updates of those already there. The mapping is
  // kept beside the semester once the user confirmed it.
  void importRegistrations();
  // "Vlastnosti..." (properties_commands.cpp): the dialog "Vlastnosti
  // semestra" with the title, school year and part of the semester file
  // (see files/semester_properties.h); "OK" writes them beside the semester
  // file at once, keeping whatever else that file holds. Nothing without a
  // semester. A failed write throws and leaves the properties as they were.
  void editSemesterProperties();

  // --- Published results (result_commands.cpp), kept with the semester's
  // properties, written at once.

  // "Text → Kategórie...": the categories of grades the results are ranked in.
  void editCategories();
  // "Semester → Uzavrieť výsledky série...": the shown series' checks, then,
  // when they pass or a reason is given, the series closed: a copy of the
  // semester kept beside it with its hash and the time.
  void closeShownSeries();
  // "Semester → Znovu otvoriť sériu...": the shown series open again, after
  // a question.
  void reopenShownSeries();
  // Whether the shown series' results are final ("Konečné"); diplomas and
  // confirmations from a series that is not say "predbežné".
  bool shownSeriesClosed() const;
  // "Zavri": after mayDropChanges, forgets the open semester and empties the
  // display. False when the user kept it. The window hides its points entry
  // dialog first.
  bool closeSemester();
  // The end of the program, after mayDropChanges and after the window has
  // destroyed its points entry dialog: releases the semester and the
  // schools. Nothing is saved.
  void shutDown();

  // --- The list's choices and gestures (list_commands.cpp); a selected
  // line is -1 when none is.

  // The three choices that decide what the list shows, and the problem
  // choice; item counts from 0.
  void chooseSeries(int32_t item);
  void chooseOrder(int32_t item);
  void chooseIdentification(int32_t item);
  void chooseProblem(int32_t item);
  // Makes the solver of the selected line current: currentIndex becomes its
  // index in solvers, currentLine the line. False, with both kept, when no
  // line is selected or the line shows no solver.
  bool selectCurrent(int32_t selectedLine);
  // "Body" and Enter in the list: the points entry dialog for the selected
  // solver.
  Opening openPointsEntry(int32_t selectedLine);
  // "Databáza": always the solver database dialog, at the selected solver
  // when a line is selected and at dialogIndex otherwise.
  Opening openSolverDatabase(int32_t selectedLine);
  // Once the solver database dialog opened by a command or gesture is closed.
  void solverDatabaseClosed();
  // The right button makes the line under the pointer current and opens its
  // points; a double click opens the database; Alt with the left button
  // toggles the camp mark.
  Opening listMouseDown(const ListPress& press, int32_t selectedLine);
  // "Pridaj" and "Zmaž !": only with the list in database order and a line
  // selected, where the change goes; "Pridaj" into an empty semester needs
  // no line. Where "Pridaj" cannot act the status bar says why. "Zmaž !"
  // asks "Zmazať riešiteľa NAME?" first.
  //
  // mayAddSolver tells whether "Pridaj" can act, making the selected line's
  // solver current; addSolver is true when it added one, current and on the
  // line where the selected one was, named as given (blank: "_nový_").
  bool mayAddSolver(int32_t selectedLine);
  bool addSolver(int32_t selectedLine, std::string firstName = {}, std::string surname = {});
  void deleteSolver(int32_t selectedLine);
  // Enter in the search box when nobody matches: asks "Pridať nového
  // riešiteľa „TEXT“?" and, on Yes, adds a solver as "Pridaj" does, named by
  // the text. Where "Pridaj" cannot act the status bar says why and nothing
  // is asked. True when the solver was added; it is current and stands on
  // its line.
  bool addSolverNamed(std::string_view text, int32_t selectedLine);

  // --- "Možné duplikáty..." (duplicate_commands.cpp)

  // Opens the dialog of possible duplicates; nothing without a semester.
  Opening openDuplicates();
  // The pairs of solvers who are probably one person (findDuplicates in
  // scoring/duplicates.h), without those the user said are two.
  std::vector<DuplicatePair> possibleDuplicates() const;
  // The groups of solvers who are probably one person (findDuplicateGroups),
  // each with the pair of it the dialog shows: the first in file order that
  // the user has not set aside, its reasons those its two share. A group
  // whose pairs are all set aside is left out. The pairs of a group are
  // never listed, so a group of thousands costs what its members do.
  std::vector<DuplicateOffer> duplicateGroups() const;
  // "Zlúčiť": the pair's second solver merged into its first by the plan,
  // as one change. A plan with a conflict not chosen, or a pair that names
  // no two solvers, is refused with a message and changes nothing.
  void mergeDuplicates(const DuplicatePair& pair, const MergePlan& plan);
  // "Nie je to ten istý": the pair is not offered again in this run.
  void markNotDuplicates(const DuplicatePair& pair);

  // --- "Sústredenie" (report_commands.cpp)
  void markCampByRules();  // "Označ účastníkov podľa pravidiel "
  void unmarkAllCamp();    // "Odznač všetkých"
  void saveCampList();     // "Generuj zoznam "
  // F6 and Alt with the left button on the list: the camp mark of the
  // selected solver, who becomes current.
  void toggleCampMark(int32_t selectedLine);

  // --- "TeX"
  void saveShownTexRanking();  // "Zobrazený výpis *", also keypad "*"
  void saveAllTexRankings();   // "Všetky poradia (mená + prezývky) "
  void saveSchoolSheets();     // "Informácie pre školy"
  void saveSolverAddresses();  // "Adresy riešiteľov"
  void saveSchoolAddresses();  // "Adresy škôl "
  // "PDF zobrazeného výpisu...": the shown TeX ranking, as "Zobrazený
  // výpis *" writes it, into NAME.tex beside the NAME chosen (NAME.pdf, or
  // NAME.tex as before), then compiled to NAME.pdf with the macros found
  // from programFolder (findTexMacros). A NAME.tex that the dialog did not
  // ask about and that this command did not write in this run is replaced
  // only after a Yes. Returns the PDF, or nothing when the dialog was
  // cancelled or the answer was No.
  std::filesystem::path saveShownPdfRanking(const std::filesystem::path& programFolder);
  // "Diplomy..." and, under "Sústredenie", "Pozvánky..." (letter_commands.cpp):
  // from templates, by the running total of the shown series in its ranking
  // order (the list is set by points and names first). A NAME.pdf chosen
  // gets NAME.tex beside it compiled as the PDF command compiles. Each
  // returns the PDF written, or nothing (a TeX file chosen, a dialog
  // cancelled, nobody to write to); nobody chosen or marked is said in a
  // message, and no file is asked for.
  std::filesystem::path saveDiplomas(const std::filesystem::path& programFolder);
  std::filesystem::path saveInvitations(const std::filesystem::path& programFolder);

  // --- "Rok" (year_commands.cpp): two semesters as one school year.
  // "Školský rok...": the dialog with the parts' files, the open semester
  // proposed in the box of its part (or the year it belongs to); "OK" reads
  // both, links the people (linkYear), asks about the pairs the rules leave
  // open, and writes the year file (app/year_file.h) beside the winter
  // part. False when cancelled.
  bool openSchoolYear();
  // "Poradie za rok...": the year's ranking into the file chosen, by its
  // extension: .csv the table, .html a web page, .pdf the TeX table
  // compiled as the PDF command compiles, anything else the TeX table.
  // Without a year that names the open semester, "Školský rok..." first.
  // Returns the PDF made, if any.
  std::filesystem::path saveYearRanking(const std::filesystem::path& programFolder);
  // "Úspešní riešitelia...": the rule of success, kept in the year file;
  // "Potvrdenia..." then writes a confirmation per successful solver
  // (potvrdenie.tex beside the semester, else the shipped one), a NAME.pdf
  // chosen compiled; "Zoznam pre školy..." the schools' lists. Returns the
  // PDF made, if any.
  std::filesystem::path editSuccessfulSolvers(const std::filesystem::path& programFolder);

  // --- "Text"
  void saveShownListing();  // "Zobrazený výpis"
  void saveAllListings();   // "Všetky poradia (mená + prezývky)"
  // The shown ranking as a web page, captioned with the semester's title
  // (Session::title: never the file's folders, which are nobody's business
  // on a published page), preliminary or final as the save dialog asks,
  // dated today.
  void saveShownHtmlRanking();  // "Výsledky ako webová stránka..."
  void saveShownCsvRanking();   // "Tabuľka pre tabuľkový procesor (CSV)..."
  // "Hárok pre opravovateľov (CSV)..." (sheet_commands.cpp): the points of
  // the shown series, one row per solver in the list's order.
  void saveShownPointsSheet();

 private:
  // lifecycle.cpp
  void dropSemester();
  void showOpenSemester();
  void showReadSemester(const std::filesystem::path& name, SemesterFile file, SemesterProperties properties);
  bool mayReplace(const std::filesystem::path& name);
  void noteSaved();
  std::optional<FileStamp> writeSemesterTo(const std::filesystem::path& name);
  std::optional<FileStamp> writeSemesterTo(const Semester& semester, const std::filesystem::path& name);
  // Throws a SeminarError when writing a report to path would replace the
  // open semester's file, the default semester or the school database.
  void refuseDataFile(const std::filesystem::path& path) const;
  // The lock of a semester file for this copy of the program; a
  // SeminarError saying so when another running copy holds it.
  SemesterLock lockSemester(const std::filesystem::path& name) const;
  // Throws a SeminarError when name is a file the program keeps beside a
  // semester (its journal, its lock), which a save would destroy.
  void refuseCompanionFile(const std::filesystem::path& name) const;

  // result_commands.cpp
  // The question before a change of closed series' points: true reopens
  // them.
  bool mayReopenFor(const std::vector<int32_t>& series);
  void storeResults(const PublishedResults& results);

  // report_commands.cpp
  void noteWritten(const std::vector<std::filesystem::path>& files);
  void showRankingByNames();
  // Asks for the file with the save dialog for that kind of report; a
  // cancelled dialog or an empty name writes nothing, and a data file of the
  // program is refused.
  void saveReportAs(SaveFor kind, const ReportWriter& report);
  // The PDF command's steps after the dialog, for any TeX report: the report
  // into NAME.tex beside the NAME chosen (NAME.pdf, or NAME.tex), asked
  // before replacing a NAME.tex that these steps did not write in this run,
  // then compiled to NAME.pdf with the macros found from programFolder.
  // Returns the PDF, or nothing when the answer was No.
  std::filesystem::path savePdfReport(const std::filesystem::path& chosen, const ReportWriter& report,
                                      const std::filesystem::path& programFolder);
  // letter_commands.cpp: the TeX file chosen, or the PDF made from it.
  std::filesystem::path saveLetters(SaveFor kind, const ReportWriter& report,
                                    const std::filesystem::path& programFolder);
  std::filesystem::path semesterFolder() const;
  // year_commands.cpp: the year that names the open semester, after
  // "Školský rok..." when there is none; nothing when cancelled.
  std::unique_ptr<SchoolYear> schoolYearOrAsk();
  // The six rankings by points, of series 1 to 3, each with names and with
  // nicknames, into out/name<n><extension> and out/nick<n><extension>. The
  // series, order and identification are put back afterwards; a file that
  // fails ends the batch and leaves the settings of that file.
  using ReportWrite = void (*)(const ReportContext&, TextWriter&);
  void saveAllRankings(ReportWrite write, std::string_view extension);

  Session& session_;
  Dialogs& dialogs_;
};
