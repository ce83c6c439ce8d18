#pragma once
// The school year's reports: its ranking as a TeX table, a web page and a
// table for spreadsheets, and the TeX list of each school's successful
// solvers. The confirmations of success are letters (reports/letters.h).

#include <string>
#include <string_view>
#include <vector>

#include "files/textfile.h"
#include "records/records.h"
#include "scoring/school_year.h"

// What a report of the year is written from: both parts' solvers, the
// schools, the ranking (rankYear, marked by markSuccessful) and the
// year's texts, Windows-1250.
struct YearReport {
  const std::vector<Solver>& winter;
  const std::vector<Solver>& summer;
  const SchoolList& schools;
  const std::vector<YearEntry>& ranking;
  std::string title;       // the year's title: the summer part's, else the winter part's, else "2025/26"
  std::string schoolYear;  // "2025/26", or empty

  const Solver& shown(const YearEntry& entry) const { return shownSolver(entry, winter, summer); }
};

// "2." or, shared, "2." dash "3.".
std::string yearPlaceText(const YearEntry& entry, std::string_view dash);

// UTF-8 with a byte-order mark, ";" between fields, CR LF, one header row:
// poradie (the place's first number), priezvisko, meno, škola (the code as
// the school database has it), ročník, zimná časť, letná časť (empty for a
// part the person is not in), spolu, úspešný riešiteľ ("áno" or empty);
// the texts guarded as the spreadsheet table guards them (csvTextCell).
void writeYearCsv(const YearReport& year, TextWriter& out);
// The ranking as a plain-TeX document for table.sty (A4), the title above
// the table, shared places as ranges, the successful marked with "*".
void writeYearTex(const YearReport& year, TextWriter& out);
// The ranking as the results page is made (its style sheet), the year's
// title as heading, shared places as ranges, successful solvers marked.
void writeYearHtml(const YearReport& year, TextWriter& out);
// For each school with a successful solver, in the school list's order, a
// table of its successful solvers in the ranking's order, a page each.
void writeYearSchoolLists(const YearReport& year, TextWriter& out);
