#pragma once
// The open semester and everything a command reads or changes besides the
// files: the schools, the view settings, the file's name, stamp and changed
// state, the current solver, and the display that shows it all. One
// session is made with the program (main.cpp) and handed by reference to the
// window, every dialog and every command; each test makes its own.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/change_journal.h"
#include "app/display_sink.h"
#include "app/edit.h"
#include "app/published_results.h"
#include "app/undo_stack.h"
#include "files/file_stamp.h"
#include "files/semester_lock.h"
#include "files/semester_properties.h"
#include "records/records.h"
#include "reports/reports.h"
#include "scoring/duplicates.h"
#include "scoring/ranking_view.h"

// The status bar's four panels: solvers, schools, camp, semester file.
class StatusPanels {
 public:
  explicit StatusPanels(DisplaySink& display) : display_(display) {}
  void showSolvers(int32_t count) const;
  void showSchools(int32_t count) const;
  void showCamp(int32_t count) const;
  void showSemester(const std::string& text) const;
  void clearAll() const;
  void showProgress(int32_t position, int32_t maximum) const;

 private:
  void show(StatusPanel panel, const std::string& value) const;
  DisplaySink& display_;
};

// The fixed paths, relative to the working directory.
inline const std::filesystem::path kSchoolFile = std::filesystem::path("data") / "zoln.sko";
inline const std::filesystem::path kDefaultSemesterFile = std::filesystem::path("data") / "zoln.csv";

// The semester's file as this program knows it.
struct FileState {
  std::filesystem::path name = kDefaultSemesterFile;
  // name as this program last read or wrote it; a save compares the file on
  // disk against it before replacing the file.
  FileStamp stamp;
  // The semester changed since it was read or saved: points, solver data,
  // solvers added or deleted. Camp marks are never stored and do not count.
  bool changed = false;
};

// The longest line the list shows: more than any screen can, and short
// enough that a line holding a huge text still shows at once. The solver's
// texts stay whole; only the shown line is cut.
inline constexpr size_t kListLineLimit = 512;

class Session {
 public:
  explicit Session(DisplaySink& display) : panels(display), display_(display) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  DisplaySink& display() const { return display_; }

  StatusPanels panels;
  std::unique_ptr<Semester> semester;  // the open semester, if any
  SchoolList schools;
  ViewSettings view;    // what the list shows: series, order, identification
  int32_t problem = 0;  // the problem chosen for the points grid, 1..9; 0: none yet
  FileState file;
  // What the file beside the semester says of it (files/semester_properties.h):
  // read with the semester, written at once when changed; its title stands
  // where a report names the semester (title()).
  SemesterProperties properties;
  // The year file "Školský rok..." last opened or made in this run; the
  // year commands take it while it names the open semester.
  std::filesystem::path yearFile;
  // Asked when a change (an edit, an undo, a redo) would alter the points
  // of closed series, after the change is made and before it is kept or
  // shown: true keeps it (whoever answers reopens the series), false takes
  // it back unseen. Unset: the series reopen without a question.
  std::function<bool(const std::vector<int32_t>& series)> askReopen;
  // The TeX sources the PDF command wrote in this run (absolute): it
  // replaces them again without asking.
  std::set<std::filesystem::path> pdfSourcesWritten;

  // The current solver, an index into the semester's solvers, and the line
  // the list showed it on when it was chosen (selectCurrent).
  int32_t currentIndex = 0;
  int32_t currentLine = 0;
  // The solver the solver database dialog starts at when no line is
  // selected.
  int32_t dialogIndex = 0;

  // The pairs of "Možné duplikáty..." the user said are two persons; they
  // are not offered again while the program runs.
  DistinctPersons distinctPersons;

  // Every edit performed since the semester was opened, oldest first, and
  // the point undo and redo have reached; the save point says which point
  // the file holds.
  UndoStack history;
  // The journal of the history on disk, beside the semester's file.
  ChangeJournal journal;
  // Held while the semester is open: another copy of the program started
  // on the same file neither opens it nor touches its journal.
  SemesterLock lock;

  // The semester's title: its property "nazov", else its file's name
  // without the extension. Windows-1250.
  std::string title() const { return semesterTitle(properties, file.name); }
  // The categories the results are published in ("Kategórie...") and the
  // series closed as final, as the properties keep them.
  PublishedResults results() const { return publishedResults(properties); }

  // The solver at an index of the open semester's solvers, or nothing when no
  // semester is open or the index names no solver.
  Solver* solverAt(int32_t index) const;
  // The list line of a solver as the list shows it now.
  std::string listLineOf(const Solver& solver) const;
  // What a report of the open semester is written from: its view with the
  // settings the list shows. A semester must be open.
  ReportContext reportContext() const;
  // Builds the view of the open semester with the current settings and
  // shows it: every line in turn, with the progress bar following. Nothing
  // when no semester is open.
  void redisplay();
  // Sets file.changed and shows it.
  void setChanged(bool changed);

  // The list's lines, cut to kListLineLimit. The session counts them, so
  // that a change of the number of solvers adds or removes lines to match.
  void setLine(int32_t i, std::string_view text);
  // The solver the view shows on a line; none where the line is past the
  // end or the view is older than the solvers.
  const Solver* solverShownOn(int32_t line) const;
  void addLine(std::string_view text);
  void deleteLine(int32_t i);
  void clearLines();

  // Whether settle shows what changed at once, or leaves the list to a
  // redisplay of the caller's (the problem points grid shows the list
  // again only when it closes).
  enum class Show { Now, Later };
  // The one door of every change of the semester: applies the edit, settles
  // what depends on it, marks the semester changed when the edit reaches the
  // file, and keeps it in history. Undo and the journal hook in here.
  void perform(std::unique_ptr<Edit> edit, Show show = Show::Now);
  // "Späť", "Znova" and a row of "História zmien...": revert or apply again
  // the edits up to that point of the history, settling and journaling each,
  // and show whether the data now differs from the file. Nothing when there
  // is nothing to undo or redo.
  void undo();
  void redo();
  void goTo(size_t position);
  // The history starts anew (the semester was opened, closed or made new):
  // the data is what the file holds.
  void forgetHistory();
  // The file now holds the data: the semester is unchanged, the history
  // stays, and the journal of the changes before goes.
  void markSaved();

  // After an edit was applied or reverted: recalculates the series scores
  // and running totals it touched and shows the result, a line or the whole
  // list and the panels.
  void settle(const EditScope& scope, Show show = Show::Now);

 private:
  // Rewrites the solver's line, where the list shows it.
  void rewriteLineOf(const Solver& solver);
  // A closed series a change may reach: certainly (its points were edited)
  // or as a comparison of its fingerprint before and after tells (a solver
  // deleted or merged).
  struct Watched {
    int32_t series;
    bool certain;
    std::uint64_t before;
  };
  std::vector<Watched> watchClosed(const std::vector<const Edit*>& edits) const;
  // After the change: false when it touched closed series and the user
  // would not reopen them.
  bool mayKeep(const std::vector<Watched>& watched);
  // One step of undo or redo, settled and journaled.
  void settleStep(const Edit& edit, bool undone);

  DisplaySink& display_;
  int32_t shownLines_ = 0;
};
