#pragma once
// A corrector at work without a spreadsheet: a correctors' sheet as it was
// written (";" between plain fields, CR LF after each row) taken apart into
// its cells, edited and put together again.

#include <string>
#include <string_view>
#include <vector>

using SheetCells = std::vector<std::vector<std::string>>;

// The rows' fields; the byte-order mark stays in the first field.
inline SheetCells sheetCells(std::string_view bytes) {
  SheetCells rows;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    std::vector<std::string> cells(1);
    for (size_t i = start; i < end; ++i) {
      if (bytes[i] == ';')
        cells.emplace_back();
      else
        cells.back().push_back(bytes[i]);
    }
    rows.push_back(std::move(cells));
    start = end + 2;
  }
  return rows;
}

inline std::string sheetBytes(const SheetCells& rows) {
  std::string bytes;
  for (const auto& cells : rows) {
    for (size_t i = 0; i < cells.size(); ++i) (bytes += i ? ";" : "") += cells[i];
    bytes += "\r\n";
  }
  return bytes;
}

// The column of a problem (1..9): the key, surname, first name, school and
// grade come first.
inline size_t sheetColumn(int problem) { return 4 + static_cast<size_t>(problem); }

// Sets the points of a problem in the row of the solver with that surname
// (as the sheet holds it). Returns false when no row has it.
inline bool fillSheetCell(std::string& sheet, std::string_view surname, int problem, std::string_view value) {
  SheetCells rows = sheetCells(sheet);
  for (auto& cells : rows) {
    if (cells.size() <= sheetColumn(problem) || cells[1] != surname) continue;
    cells[sheetColumn(problem)] = value;
    sheet = sheetBytes(rows);
    return true;
  }
  return false;
}
