#pragma once
// The preview of a registration table: each row made the solver it will be
// stored as, its school found in the school database, its grade read, and
// compared with the solvers already in the semester and with the other
// rows by the duplicates' rules. Free of any widget; texts are
// Windows-1250 bytes, the table's cells UTF-8.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/registration_form.h"
#include "files/table_file.h"
#include "records/records.h"
#include "scoring/duplicates.h"
#include "scoring/school_match.h"

// What happens to a row: a new solver, the empty fields of the solver it
// duplicates filled in, or nothing.
enum class RowAction : uint8_t { Add, Update, Skip };

// A cell longer than this is rather a column given to the wrong field
// (an answer to a free question taken for a name) than a solver's text.
inline constexpr size_t kLongestField = 200;

struct RegistrationRow {
  size_t row = 0;  // the table's row, the captions being 1
  Solver solver;   // as it will be stored; schoolIndex -1 and grade 0 until known
  std::string writtenSchool;  // as the row wrote it
  std::string writtenGrade;
  SchoolMatch school;
  std::u32string unheld;     // letters Windows-1250 cannot hold, each once
  bool dropped = false;      // ";" or control characters were left out
  bool tooLong = false;      // a field longer than kLongestField
  int32_t existing = -1;     // the semester's solver it duplicates
  int32_t sameAsRow = -1;    // the earlier row it duplicates, an index into rows
  uint8_t reasons = 0;       // why, DuplicateReason bits
  RowAction action = RowAction::Add;
  // Update: the existing solver's filled fields that the row replaces (the
  // ten texts, the school, the grade, as kMergeFields counts them); the
  // empty ones are filled without asking.
  std::array<bool, kMergeFields> replace{};

  bool duplicate() const { return existing >= 0 || sameAsRow >= 0; }
};

struct Registrations {
  std::vector<std::string> captions;  // the table's first row, UTF-8
  ColumnMapping mapping;
  bool replaceLetters = false;
  std::vector<RegistrationRow> rows;
};

// What the dialog "Prihlášky" works on: the table, what its rows are
// compared with, and the preview with the mapping it starts from. The
// dialog makes the preview again when the user changes the mapping.
struct RegistrationsRequest {
  const Table& table;
  const Semester& semester;
  const SchoolList& schools;
  const SchoolMatcher& matcher;
  Registrations preview;
};

// Makes the preview of every row below the captions with this mapping.
// Rows that duplicate a solver or an earlier row are skipped until the user
// says otherwise; every other row is added.
Registrations previewRegistrations(const Table& table, const ColumnMapping& mapping, bool replaceLetters,
                                   const Semester& semester, const SchoolMatcher& matcher);

// What keeps a row from being taken: no school chosen, no grade, a letter
// Windows-1250 cannot hold. Empty when it may be taken.
std::vector<std::string> rowBlockers(const RegistrationRow& row);
// Everything the preview says of a row, blockers first, then the duplicate
// ("už je: Novák Ján (rovnaké meno)"), a text too long, characters left out.
std::vector<std::string> rowProblems(const RegistrationRow& row, const Semester& semester,
                                     const Registrations& registrations);

// Whether the row goes in as it stands: added or updated, and nothing
// keeps it out.
bool rowTaken(const RegistrationRow& row);

// The existing solver as an update leaves it: its empty fields filled from
// the row, the ticked ones replaced, points and scores as they were.
Solver updatedSolver(const Solver& existing, const RegistrationRow& row);
