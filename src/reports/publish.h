#pragma once
// The shown ranking for readers outside TeX: a self-contained web page and a
// table for spreadsheets. Both write UTF-8, converted from the records'
// Windows-1250 texts; the page names the day it is given, the table
// changes with nothing but the semester.

#include <string>
#include <string_view>

#include "files/textfile.h"
#include "reports/reports.h"

// The code of a school as the rankings show it, in Windows-1250: a dotted
// code with a centred dot in place of its dot; no school gives an empty text.
std::string shownCode(const School* school);

// A Windows-1250 byte whose character is a control in Unicode: C0 controls
// and DEL, and the five bytes the code page leaves unassigned, which convert
// to C1 controls. The UTF-8 reports show these as their placeholder
// (controlPlaceholder), never as themselves.
bool isUnicodeControl(unsigned char byte);

// Data text as HTML text in UTF-8: & < > " ' as character references, so
// that a name never becomes markup; a control character (bytes 00 to 1F and
// 7F, and the five bytes Windows-1250 leaves unassigned) as ^^ and its two
// hex digits, as the TeX reports show it, so that the page stays valid.
std::string htmlText(std::string_view data);

// A change of place as the page and the table show it, in UTF-8: "▲3",
// "▼1", "=", "nový", or nothing.
std::string placeChangeText(const PlaceChange& change);

// A day of the calendar, as the web page names it: "16. 12. 2026".
struct Date {
  int year = 1970;
  int month = 1;
  int day = 1;
  bool operator==(const Date&) const = default;
};

// What the web page says of its results.
struct ResultsPage {
  enum class Kind {
    Preliminary,  // "Predbežné výsledky"
    Final,        // "Konečné výsledky"
  };
  std::string semesterName;  // Windows-1250, named in the caption
  Kind kind = Kind::Preliminary;
  Date date;  // shown beside the heading
};

// The results page's style sheet, which the year's page shares.
std::string_view resultsPageStyle();

// The view as built, with the places, order and identification of the
// report's settings, as one HTML5 page for the whole semester: after series
// 1 the change of place beside the place, the shown series' nine points,
// for each series up to the view's its series score, then the running
// total; one table per category (rankedParts); shared places as "2.–3.";
// the school's long label as its code's title; a legend of the columns;
// the page's kind as its heading beside its date.
// Inline style sheet (one A4 width when printed, the header row on every
// page), no script, nothing loaded from elsewhere.
void writeHtmlRanking(const ReportContext& report, const ResultsPage& page, TextWriter& out);

// One CSV field: quoted (quotes doubled) when it holds ";", a quote, CR or LF.
std::string csvField(std::string_view utf8);

// A Windows-1250 text as a cell of the UTF-8 tables: controls as their
// placeholder, an apostrophe in front when the text starts with = + - @
// after any blanks, then csvField.
std::string csvTextCell(std::string_view cp1250);
// The same guard and quoting for a UTF-8 text of the program's own.
std::string guardedCell(std::string utf8);

// The view as built as UTF-8 CSV for spreadsheets: a byte-order mark, a
// header row (after series 1 with the change of place beside the place;
// with categories one part per category: its name alone in a row, the
// header row and its rows, a blank row between parts), ";" between fields, CR LF after each row, an empty cell for a
// problem not handed in. Control characters of texts show as their
// placeholder, as on the web page, so that a row is one line. A text cell
// that starts with = + - @, after any blanks, gets an apostrophe in front,
// so that a spreadsheet never takes a name for a formula.
void writeCsvRanking(const ReportContext& report, TextWriter& out);

// The correctors' sheet of the report's series (files/points_sheet.h), in
// the view's order: UTF-8 with a byte-order mark, ";" and CR LF as the
// table above; the key, surname, first name, school code and grade, and
// the nine problems' points as "-" or the number. The texts are guarded as
// in the table; a lone "-" is no formula and stays as it is.
void writePointsSheet(const ReportContext& report, TextWriter& out);
