/*
 * Turns filled-in sheets into point changes in steps. importSheets reads the files and passes the
 * readable ones to matchSheets, which ties each row that gives a value to a solver. previewOf then
 * compares those rows with the semester and sorts their cells into changes, conflicts and invalid
 * ones, and chosenCells joins the changes with the settled conflicts. The semester is only read
 * here. Solvers are held as indices, so its solvers must keep their order from matching until the
 * changes are applied.
 */
#include "app/sheet_import.h"

#include <algorithm>
#include <unordered_map>

#include "files/file_errors.h"
#include "records/cp1250.h"

namespace {

// Surname and first name folded as the search folds them, so that a
// corrector's "NOVAK" still finds "Novák".
std::string foldedName(std::string_view surname, std::string_view firstName) {
  std::string key = foldedForSearch(surname);
  // The separator keeps the boundary between the two names: without it "ab" + "c" and "a" + "bc"
  // would give one key.
  key += '\x1F';
  key += foldedForSearch(firstName);
  return key;
}

// Finds solvers by name for the rows whose key no longer fits; made only
// when such a row comes, since most imports never need it.
class NameIndex {
 public:
  NameIndex(const Semester& semester, const SchoolList& schools) : semester_(semester), schools_(schools) {}

  // The one solver of that name (and school, when the sheet has the
  // column), or -1 when none or several are.
  int32_t find(const SheetRow& row, bool bySchool) {
    // Filled by the first lookup and kept for the later ones; the indices match the solvers as
    // they stood then.
    if (byName_.empty()) {
      for (size_t i = 0; i < semester_.solvers.size(); ++i) {
        const Solver& solver = semester_.solvers[i];
        byName_[foldedName(solver.surname(), solver.firstName())].push_back(static_cast<int32_t>(i));
      }
    }
    const auto found = byName_.find(foldedName(row.surname, row.firstName));
    if (found == byName_.end()) return -1;
    int32_t match = -1;
    const std::string school = foldedForSearch(row.school);
    for (const int32_t index : found->second) {
      if (bySchool) {
        const School* own = schoolAt(schools_, semester_.solvers[static_cast<size_t>(index)].schoolIndex);
        // A solver without a school compares as an empty code, so only a row with an empty school
        // cell matches them.
        if (foldedForSearch(own ? own->code() : std::string_view()) != school) continue;
      }
      // A second namesake makes the row ambiguous; it stays unmatched rather than going to whoever
      // comes first.
      if (match >= 0) return -1;
      match = index;
    }
    return match;
  }

 private:
  const Semester& semester_;
  const SchoolList& schools_;
  std::unordered_map<std::string, std::vector<int32_t>> byName_;
};

// Any text counts, even an invalid one, so that the row gets as far as previewOf, which reports
// it.
bool givesValue(const SheetRow& row) {
  return std::any_of(row.points.begin(), row.points.end(), [](const std::string& cell) { return !cell.empty(); });
}

}  // namespace

std::string otherSeriesText(const std::filesystem::path& file, int sheetSeries, int series) {
  return win1250("Hárok ") + quotedPath(file) + win1250(" je pre ") + std::to_string(sheetSeries) +
         win1250(". sériu, body sa načítavajú do ") + std::to_string(series) + win1250(". série; nenačítal sa.");
}

std::string openQuoteText(const std::filesystem::path& file, const Sheet& sheet) {
  // A quote opened on row 5 with row 8 the last swallowed names rows 5 to 8; if nothing after row
  // 5 was swallowed, row 5 alone.
  const std::string rows = sheet.lastSwallowedRow > sheet.openQuoteRow
                               ? win1250("riadky ") + std::to_string(sheet.openQuoteRow) + win1250(" až ") +
                                     std::to_string(sheet.lastSwallowedRow) + win1250(" sa nenačítali")
                               : win1250("riadok ") + std::to_string(sheet.openQuoteRow) + win1250(" sa nenačítal");
  return win1250("Hárok ") + quotedPath(file) + win1250(": úvodzovky otvorené na riadku ") +
         std::to_string(sheet.openQuoteRow) + win1250(" sa nikde nezatvárajú, preto ") + rows + ".";
}

SheetImport matchSheets(const Semester& semester, const SchoolList& schools, int series,
                        std::vector<std::pair<std::filesystem::path, Sheet>> sheets) {
  SheetImport import;
  import.series = series;
  NameIndex names(semester, schools);
  for (auto& [file, sheet] : sheets) {
    if (sheet.series != series) {
      import.refused.push_back(otherSeriesText(file, sheet.series, series));
      continue;
    }
    // The sheet is still taken: its message joins the refusals, but the rows that were read are
    // matched below.
    if (sheet.openQuoteRow != 0) import.refused.push_back(openQuoteText(file, sheet));
    // Counts accepted sheets only: when the first of three is refused, the second gets index 0.
    const size_t fileIndex = import.files.size();
    import.files.push_back(file);
    for (SheetRow& row : sheet.rows) {
      if (!givesValue(row)) continue;
      // The row is moved out here, so everything below reads matched.row.
      ImportRow matched{fileIndex, std::move(row), -1, RowMatch::None};
      const auto key = parseSheetKey(matched.row.key);
      // The range test must come before the solver is looked up. The name check catches a key
      // whose index now belongs to somebody else.
      if (key && key->index < semester.solvers.size() && nameCheck(semester.solvers[key->index]) == key->check) {
        matched.solver = static_cast<int32_t>(key->index);
        matched.match = RowMatch::Key;
      } else if (sheet.hasSurname || sheet.hasFirstName) {
        // Tried only when the sheet has a name column; otherwise there is no name to look up.
        matched.solver = names.find(matched.row, sheet.hasSchool);
        if (matched.solver >= 0) matched.match = RowMatch::Name;
      }
      import.rows.push_back(std::move(matched));
    }
    sheet.rows.clear();
    import.sheets.push_back(std::move(sheet));
  }
  return import;
}

SheetImport importSheets(const Semester& semester, const SchoolList& schools, int series,
                         const std::vector<std::filesystem::path>& files) {
  std::vector<std::pair<std::filesystem::path, Sheet>> sheets;
  // Kept apart because matchSheets builds its own result; these messages are then put ahead of its
  // refusals.
  std::vector<std::string> unreadable;
  for (const auto& file : files) {
    // A SeminarError costs only this file; any other exception ends the whole import.
    try {
      sheets.emplace_back(file, readSheetFile(file));
    } catch (const SeminarError& error) {
      unreadable.push_back(error.text());
    }
  }
  SheetImport import = matchSheets(semester, schools, series, std::move(sheets));
  import.refused.insert(import.refused.begin(), unreadable.begin(), unreadable.end());
  return import;
}

PointsPreview previewOf(const SheetImport& import, const Semester& semester) {
  PointsPreview preview;
  // Every value offered for a cell, in the order of the rows.
  std::map<std::pair<int32_t, int>, std::vector<std::pair<int32_t, size_t>>> offers;
  for (size_t i = 0; i < import.rows.size(); ++i) {
    const ImportRow& row = import.rows[i];
    // An unmatched row still goes through the loop below, so its invalid cells are reported too.
    if (row.solver < 0) preview.unmatched.push_back(i);
    for (int problem = 1; problem <= kProblems; ++problem) {
      const std::string& cell = row.row.points[static_cast<size_t>(problem - 1)];
      const SheetValue value = sheetValue(cell);
      if (!value.given) continue;
      // Must stay ahead of the validity test, or an unusual stored value handed back unchanged
      // would be listed as invalid.
      if (row.solver >= 0 &&
          semester.solvers[static_cast<size_t>(row.solver)].pointsText(import.series, problem) == cell)
        continue;
      if (!value.valid) {
        preview.invalid.push_back({i, problem, cell});
        continue;
      }
      if (row.solver < 0) continue;
      auto& cellOffers = offers[{row.solver, problem}];
      // Sheets that agree make one offer, credited to the first row: 5, 5 and 7 leave the offers 5
      // and 7.
      const bool known = std::any_of(cellOffers.begin(), cellOffers.end(),
                                     [&](const auto& offer) { return offer.first == value.points; });
      if (!known) cellOffers.emplace_back(value.points, i);
    }
  }
  // Cells that repeat the stored text never became offers: with 4 stored, sheets giving 4 and 6
  // leave only 6, a change and not a conflict. The map's order gives the changes solver by solver.
  for (const auto& [cell, values] : offers) {
    const int32_t old = semester.solvers[static_cast<size_t>(cell.first)].cell(import.series, cell.second);
    if (values.size() > 1)
      preview.conflicts.push_back({cell.first, cell.second, old, values});
    else if (values.front().first != old)
      preview.changes.push_back({cell.first, cell.second, old, values.front().first, values.front().second});
  }
  return preview;
}

std::vector<PointChange> chosenCells(const PointsPreview& preview, const ConflictChoices& choices) {
  std::vector<PointChange> cells = preview.changes;
  for (const PointConflict& conflict : preview.conflicts) {
    const auto chosen = choices.find({conflict.solver, conflict.problem});
    // A conflict left open, or settled on the old value, stores nothing.
    if (chosen == choices.end() || chosen->second == conflict.oldValue) continue;
    // Offers hold distinct values, so at most one cell is added; a choice that no row offered adds
    // none.
    for (const auto& [value, row] : conflict.offers)
      if (value == chosen->second) cells.push_back({conflict.solver, conflict.problem, conflict.oldValue, value, row});
  }
  // The settled conflicts were appended after the changes, so the order by solver and problem is
  // restored here.
  std::sort(cells.begin(), cells.end(), [](const PointChange& a, const PointChange& b) {
    return std::pair(a.solver, a.problem) < std::pair(b.solver, b.problem);
  });
  return cells;
}

std::string importSolverText(const Solver& solver, const SchoolList& schools) {
  std::string text = solver.displayName(false);
  if (const School* school = schoolAt(schools, solver.schoolIndex); school && !school->code().empty()) {
    text += ", ";
    text += school->code();
  }
  return text;
}

// The parameter is an index into import.rows and must be in range; the number shown is the row's
// own number in its sheet.
std::string rowPlace(const SheetImport& import, size_t row) {
  const ImportRow& at = import.rows[row];
  return pathText(import.files[at.file].filename()) + win1250(", riadok ") + std::to_string(at.row.row);
}
