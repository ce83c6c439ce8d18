#pragma once
// The report writers. Each writes a whole document on a TextWriter, so that
// a report is produced in memory and only then put into its file; the Save
// functions and the menu commands add the file steps on top.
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

class Dialogs;

// TeX ranking tables.
// The code of a school; a dotted code shows a centred dot in place of its
// dot. No school (an index outside the school list) gives an empty text.
std::string texCode(const School* school);
std::string texCell(const Solver& solver, int series, int column);
std::string texRow(const Solver& solver, int series);
void writeTexRanking(const Semester& semester, TextWriter& out);
void saveTexRanking(Semester& semester, const std::filesystem::path& path);

// School information sheets: one sheet per school, written for school 0, 1,
// 2, ... in order into one document.
void writeSchoolSheet(const Semester& semester, TextWriter& out, int32_t schoolIndex);
void writeSchoolSheets(const Semester& semester, TextWriter& out);

// Address lists and the camp list.
std::string letterAddress(const School& school);
std::string texEmail(const Solver& solver);
std::string campRow(const Solver& solver);
void writeSchoolAddresses(TextWriter& out);
void writeSolverAddresses(const Semester& semester, TextWriter& out);
void writeCampList(const Semester& semester, TextWriter& out);

// Text listings: the list lines as they are, not TeX.
void writeListing(const Semester& semester, TextWriter& out);
void saveListing(Semester& semester, const std::filesystem::path& path);

// The report-file steps: produce the report in memory and replace the file
// with it, so that a failure never leaves a half-written report behind.
using ReportWriter = std::function<void(TextWriter&)>;
void writeReportFile(const std::filesystem::path& path, const ReportWriter& report);
// Asks for the file with the shared save dialog; a cancelled dialog or an
// empty name writes nothing.
void saveReportAs(Dialogs& dialogs, const ReportWriter& report);

// The six rankings by points, of series 1 to 3, each with names and with
// nicknames, into out/name<n><extension> and out/nick<n><extension>. The
// series, order and identification are put back afterwards; a file that
// fails ends the batch and leaves the settings of that file.
using RankingSaver = void (*)(Semester&, const std::filesystem::path&);
void saveAllRankings(Semester& semester, RankingSaver save, std::string_view extension);
