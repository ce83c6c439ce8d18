#pragma once
// The correctors' sheet: the points of one series for every solver, as a
// table that any spreadsheet opens, handed out to the correctors and read
// back once they have filled it in (the writer is in reports/publish.h).
//
// A sheet has one row of captions and one row per solver. Its columns are
// found by their captions, in any order; only the key column must be
// there, and its caption names the series, "Kľúč (2. séria)", so that the
// series travels with the table through any spreadsheet, which keeps the
// captions as they are.

#include <array>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/records.h"

// The captions besides the key's and the problems' "1" .. "9", UTF-8.
inline constexpr std::string_view kSheetSurname = "Priezvisko";
inline constexpr std::string_view kSheetFirstName = "Meno";
inline constexpr std::string_view kSheetSchool = "Škola";
inline constexpr std::string_view kSheetGrade = "Ročník";

// The key column's caption for a series, UTF-8: "Kľúč (2. séria)".
std::string sheetKeyCaption(int series);
// The series a caption names when it is a key column's caption (read
// Windows-1250, letters' case and marks ignored), or 0.
int seriesOfKeyCaption(std::string_view cp1250);

// The key finds a solver again when the sheet comes back: the solver's
// place in the database, counted from 1, and a check of four letters made
// from its surname and first name, "17-kxqm". Once solvers are inserted or
// deleted the place may name somebody else, whose name does not give the
// check, and the row is then matched by name and school instead. The check
// ignores case and marks, so that correcting a name's spelling keeps the
// key; its letters are consonants, so that no spreadsheet reads a key as a
// date ("17-june") or a number ("17e3").
std::string sheetKey(size_t index, const Solver& solver);
std::string nameCheck(const Solver& solver);
struct SheetKey {
  size_t index = 0;  // into the database, from 0
  std::string check;
};
std::optional<SheetKey> parseSheetKey(std::string_view text);

// One row of a sheet as read: the texts in Windows-1250 with the blanks
// around them removed, and the apostrophe that kept a text from being read
// as a formula taken off again. A column the sheet lacks reads as empty.
struct SheetRow {
  size_t row = 0;  // the row's number in the table, the first row being 1
  std::string key;
  std::string surname;
  std::string firstName;
  std::string school;
  std::array<std::string, kProblems> points;
};

struct Sheet {
  int series = 0;
  // The column of each problem, from 0; -1 for a column the sheet lacks.
  std::array<int, kProblems> problemColumn{};
  bool hasSurname = false;
  bool hasFirstName = false;
  bool hasSchool = false;
  std::vector<SheetRow> rows;  // rows with nothing in them left out
  // A quote that opens a field on this row and never closes: the rest of
  // the table is one field, and from this row to lastSwallowedRow nothing
  // is read. 0: none.
  size_t openQuoteRow = 0;
  size_t lastSwallowedRow = 0;
};

// Reads a sheet as spreadsheets save it: UTF-8 with or without a
// byte-order mark, UTF-16 with one (a spreadsheet's "Unicode text", little
// or big endian), or Windows-1250 when the bytes are not UTF-8 (a file
// that mixes both is refused, naming the row); digits of other scripts
// (full-width, Arabic-Indic) read as the digits they are; ";", ","
// or a tab between fields, whichever makes the key's caption a field of its
// own; RFC 4180 quoting; CR LF, LF or CR ending a row. Up to ten rows above
// the captions are skipped. Bytes that are no sheet (empty, binary, a table
// without the key's caption) raise a FileError of NotASheet, and a stream
// that fails one of ReadError.
Sheet readSheet(std::istream& in);
// The same for a file, naming it in every error.
Sheet readSheetFile(const std::filesystem::path& path);

// What a cell of points says: nothing (empty: no change), "-" (-1) or one
// digit, blanks around it ignored; anything else is invalid.
struct SheetValue {
  bool given = false;
  bool valid = true;
  int32_t points = -1;
};
SheetValue sheetValue(std::string_view cell);

// A column's name as spreadsheets show it: 0 is "A", 26 "AA".
std::string columnName(int column);
