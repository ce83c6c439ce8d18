#pragma once
// The shown ranking for readers outside TeX: a self-contained web page and a
// table for spreadsheets. Both write UTF-8, converted from the records'
// Windows-1250 texts, and neither changes with the day it is written.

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

// The view as built, with the places, series, order and identification of
// the report's settings, as one HTML5 page: inline style sheet (one A4 width
// when printed, the header row on every page), no script, nothing loaded
// from elsewhere. semesterName (Windows-1250) is named in the caption.
void writeHtmlRanking(const ReportContext& report, const std::string& semesterName, TextWriter& out);

// One CSV field: quoted (quotes doubled) when it holds ";", a quote, CR or LF.
std::string csvField(std::string_view utf8);

// A Windows-1250 text as a cell of the UTF-8 tables: controls as their
// placeholder, an apostrophe in front when the text starts with = + - @
// after any blanks, then csvField.
std::string csvTextCell(std::string_view cp1250);

// The view as built as UTF-8 CSV for spreadsheets: a byte-order mark, a
// header row, ";" between fields, CR LF after each row, an empty cell for a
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
