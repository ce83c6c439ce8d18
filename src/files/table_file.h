#pragma once
// A table someone else made: the export of an online form or a
// spreadsheet passed around at schools. Unlike our own files it comes in
// whatever a program chose, so its encoding and separator are found from
// its bytes, and its cells are kept in UTF-8: a letter Windows-1250 cannot
// hold is still there to be shown to the user before anything is stored.

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

struct Table {
  // The rows as read, the first usually the captions; cells in UTF-8 with
  // the blanks around them kept. Rows may differ in length.
  std::vector<std::vector<std::string>> rows;
  char separator = ',';
};

// Reads CSV: UTF-8 with or without a byte-order mark, or Windows-1250 when
// the bytes are not UTF-8; ",", ";" or a tab between fields, whichever
// splits the first rows into the same number of at least two fields most
// often; quoted fields with line breaks (files/csv_records.h). Rows with
// nothing in them are left out. Bytes that are no table (empty, binary, a
// single column) raise a FileError of NotATable, and a stream that fails
// one of ReadError.
Table readTable(std::istream& in);

// The same for a file, naming it in every error. A workbook (".xlsx", or
// any file that starts as a ZIP archive does) is converted to CSV by
// LibreOffice without a display, in a temporary folder with a profile of
// its own, and its first sheet is read; without LibreOffice that is a
// FileError of NotATable saying so.
Table readTableFile(const std::filesystem::path& path);
