#pragma once
// The application state that every command reads, and the display sink:
// the few operations through which the logic shows its results. The main
// window binds the sink to its widgets; tests bind a recording fake.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "files/file_stamp.h"
#include "records/records.h"
#include "reports/reports.h"
#include "scoring/ranking_view.h"

// What the logic may do to the screen. Texts are Windows-1250 bytes.
class DisplaySink {
 public:
  virtual ~DisplaySink() = default;
  // Status panel 0..3.
  virtual void setPanel(int panel, const std::string& text) = 0;
  // Maximum first, then position; the minimum stays 0.
  virtual void setProgress(int32_t position, int32_t maximum) = 0;
  // Replaces line i, or appends when the list has exactly i lines.
  virtual void setLine(int32_t i, std::string_view text) = 0;
  virtual void addLine(std::string_view text) = 0;
  virtual void deleteLine(int32_t i) = 0;
  virtual void clearLines() = 0;
  virtual void enableSemesterControls() = 0;
  virtual void disableSemesterControls() = 0;
  // Whether the semester has changes that are not saved yet.
  virtual void showChanged(bool changed) = 0;
  // A passing note: why a command did nothing.
  virtual void showStatus(const std::string& text) = 0;
  // The series, order and identification the list shows now, for the
  // choices that select them.
  virtual void showViewSettings(const ViewSettings& settings) = 0;
};

// The status bar's four panels: solvers, schools, camp, semester file.
class StatusPanels {
 public:
  void showSolvers(int32_t count) const;
  void showSchools(int32_t count) const;
  void showCamp(int32_t count) const;
  void showSemester(const std::string& text) const;
  void clearAll() const;
  void showProgress(int32_t position, int32_t maximum) const;
};

// The fixed paths, relative to the working directory.
inline const std::filesystem::path kSchoolFile = std::filesystem::path("data") / "zoln.sko";
inline const std::filesystem::path kDefaultSemesterFile = std::filesystem::path("data") / "zoln.csv";

struct AppState {
  std::unique_ptr<Semester> semester;  // the open semester, if any
  SchoolList schools;
  StatusPanels panels;
  int32_t series = 1;       // the series shown, 1..3
  bool byPoints = false;    // the list ordered by running total
  bool byNickname = false;  // nicknames instead of names
  int32_t problem = 0;      // the problem chosen for the points grid, 1..9; 0: none yet
  int32_t dialogIndex = 0;  // the solver the solver database dialog starts at
  std::filesystem::path fileName = kDefaultSemesterFile;
  // The semester changed since it was read or saved: points, solver data,
  // solvers added or deleted. Camp marks are never stored and do not count.
  bool changed = false;
  // fileName as this program last read or wrote it; a save compares the
  // file on disk against it before replacing the file.
  FileStamp fileStamp;
  // The TeX sources the PDF command wrote in this run (absolute): it
  // replaces them again without asking.
  std::set<std::filesystem::path> pdfSourcesWritten;

  ViewSettings viewSettings() const { return {series, byPoints, byNickname}; }
};

// The one application state of the program.
AppState& appState();

// The solver at an index of the open semester's solvers, or nothing when no
// semester is open or the index names no solver.
Solver* solverAt(int32_t index);
// The list line of a solver as the list shows it now.
std::string listLineOf(const Solver& solver);
// What a report of the open semester is written from.
ReportContext reportContext(const Semester& semester);
// Builds the view of the semester with the current settings and shows it:
// every line in turn, with the progress bar following.
void redisplay(Semester& semester);
// The same for the open semester; nothing when none is open.
void redisplayOpenSemester();
// Sets appState().changed and shows it.
void setChanged(bool changed);
// Back to the values at start-up; the bound display stays.
void resetApp();

// Binds the display; nullptr binds one that shows nothing.
void bindDisplay(DisplaySink* sink);
DisplaySink& boundDisplay();

// The longest line the list shows: more than any screen can, and short
// enough that a line holding a huge text still shows at once. The solver's
// texts stay whole; only the shown line is cut.
inline constexpr size_t kListLineLimit = 512;

void setLine(int32_t i, std::string_view text);
void addLine(std::string_view text);
void deleteLine(int32_t i);
void clearLines();
void enableSemesterControls();
void disableSemesterControls();
void showStatus(const std::string& text);
