#pragma once
// Taking points back from correctors' sheets (files/points_sheet.h): the
// rows of several sheets matched to solvers, and what the preview shows
// before anything is applied. Widget-free; the window keeps a SheetImport,
// lets the user assign the rows that matched nobody and choose between
// disagreeing sheets, and applies chosenCells.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "files/points_sheet.h"
#include "records/records.h"

// How a row found its solver.
enum class RowMatch {
  None,      // nobody: the user may assign one
  Key,       // the key names the solver and its name gives the check
  Name,      // the key no longer fits; the same surname, first name and school
  Assigned,  // chosen by the user
};

struct ImportRow {
  size_t file = 0;  // into SheetImport::files
  SheetRow row;
  int32_t solver = -1;  // into the semester's solvers; -1 for none
  RowMatch match = RowMatch::None;
};

struct SheetImport {
  int series = 0;
  std::vector<std::filesystem::path> files;  // the sheets read, in the order given
  std::vector<Sheet> sheets;                 // parallel to files
  // One message per file that was not taken, naming it: no sheet, not
  // readable, a sheet of another series.
  std::vector<std::string> refused;
  // Every row that gives a value, matched or not.
  std::vector<ImportRow> rows;
};

// Matches the rows of sheets already read to the semester's solvers; a
// sheet of another series is refused.
SheetImport matchSheets(const Semester& semester, const SchoolList& schools, int series,
                        std::vector<std::pair<std::filesystem::path, Sheet>> sheets);
// Reads the files and matches them; a file that cannot be read or is no
// sheet is refused with the error's text, and the others still load.
SheetImport importSheets(const Semester& semester, const SchoolList& schools, int series,
                         const std::vector<std::filesystem::path>& files);

// One point cell the rows would change.
struct PointChange {
  int32_t solver = 0;
  int problem = 0;  // 1..9
  int32_t oldValue = -1;
  int32_t newValue = -1;
  size_t row = 0;  // into SheetImport::rows: the first row that gives it
};
// Rows that give one cell different values; nothing is applied to it until
// the user chooses one of them.
struct PointConflict {
  int32_t solver = 0;
  int problem = 0;
  int32_t oldValue = -1;
  std::vector<std::pair<int32_t, size_t>> offers;  // value and row, one per distinct value
};
// A cell that is neither empty, "-" nor one digit; never applied.
struct InvalidCell {
  size_t row = 0;  // into SheetImport::rows
  int problem = 0;
  std::string text;  // Windows-1250
};

struct PointsPreview {
  std::vector<PointChange> changes;  // solver by solver, problems in order
  std::vector<PointConflict> conflicts;
  std::vector<InvalidCell> invalid;
  std::vector<size_t> unmatched;  // rows that match nobody
};
// What the rows give as they are matched now. A cell equal to the solver's
// value changes nothing, also when it is a value a sheet could not hold
// (a 12 read from the semester file and handed out as it is).
PointsPreview previewOf(const SheetImport& import, const Semester& semester);

// The cells to store: every change, and each conflict the user settled
// (choices: (solver, problem) to value) whose value differs from the old.
using ConflictChoices = std::map<std::pair<int32_t, int>, int32_t>;
std::vector<PointChange> chosenCells(const PointsPreview& preview, const ConflictChoices& choices);

// How the preview names a solver: "Surname FirstName, CODE" (Windows-1250).
std::string importSolverText(const Solver& solver, const SchoolList& schools);
// Where a row of a sheet is: "body2.csv, riadok 5".
std::string rowPlace(const SheetImport& import, size_t row);
// What a quote that never closes kept from being read: the row where it
// opened and the rows it swallowed, naming the file.
std::string openQuoteText(const std::filesystem::path& file, const Sheet& sheet);
// A refusal of a sheet of another series, naming the file.
std::string otherSeriesText(const std::filesystem::path& file, int sheetSeries, int series);
