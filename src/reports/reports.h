#pragma once
// The report writers. Each writes a whole document on a TextWriter, which
// may be a file's or a string's.
//
// Every text that comes from the data (names, nicknames, school codes and
// names, addresses, e-mails, birth numbers) goes into TeX through texText,
// so that a name can neither stop TeX nor make it read or run anything.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "files/textfile.h"
#include "records/records.h"
#include "reports/tex_text.h"
#include "scoring/ranking_view.h"
#include "scoring/result_parts.h"

// What a report is written from: the semester with its view as built, the
// school database, the settings the view was built with, and the
// categories the rankings are published in (none: one ranking).
struct ReportContext {
  const Semester& semester;
  const SchoolList& schools;
  ViewSettings settings;
  Categories categories = {};
};

// TeX ranking tables.
// The code of a school; a dotted code shows a centred dot in place of its
// dot. No school (an index outside the school list) gives an empty text.
std::string texCode(const School* school);
std::string texRow(const Solver& solver, const ReportContext& report);
// The parts of a row: the name (nickname or "surname first") as TeX text,
// and the row around a name made so, each appended.
void appendTexName(std::string& tex, const Solver& solver, bool byNickname);
void appendTexRow(std::string& row, const Solver& solver, const ReportContext& report, std::string_view texName);
// The same with the place counted within a category.
void appendTexRow(std::string& row, const Solver& solver, int32_t place, const ReportContext& report,
                  std::string_view texName);
// The view's ranking; with categories one part per category (rankedParts),
// each starting on a page of its own under the category's name.
void writeTexRanking(const ReportContext& report, TextWriter& out);

// School information sheets: one sheet per school, written for school 0, 1,
// 2, ... in order into one document.
void writeSchoolSheet(const ReportContext& report, TextWriter& out, int32_t schoolIndex);
void writeSchoolSheets(const ReportContext& report, TextWriter& out);

// Address lists and the camp list.
std::string letterAddress(const School& school);
std::string texEmail(const Solver& solver);
std::string campRow(const Solver& solver, bool byNickname);
void writeSchoolAddresses(const SchoolList& schools, TextWriter& out);
void writeSolverAddresses(const Semester& semester, TextWriter& out);
void writeCampList(const ReportContext& report, TextWriter& out);

// Text listings: the list lines as they are, not TeX.
void writeListing(const ReportContext& report, TextWriter& out);

// Writes the report into a temporary file and replaces the file with it
// only once all of it is written, so that a failure never leaves a
// half-written report behind.
using ReportWriter = std::function<void(TextWriter&)>;
void writeReportFile(const std::filesystem::path& path, const ReportWriter& report);
