#pragma once
// The year file: which two semester files make a school year, the choices
// the user made between their solvers, and the rule of success. UTF-8
// "key=value" lines as the semester's properties (files/semester_properties.h),
// whose reader keeps every line it does not know; see docs/file-formats.md.

#include <filesystem>
#include <istream>
#include <ostream>
#include <vector>

#include "files/semester_properties.h"
#include "scoring/school_year.h"

struct YearFile {
  // The semester files, relative to the year file's folder where they lie
  // in it or below it.
  std::filesystem::path winter;
  std::filesystem::path summer;
  std::vector<HandChoice> choices;
  SuccessRule rule;
  // Every line as read, so that what this version does not know is kept.
  SemesterProperties lines;
};

// The year file of a school year: WINTER.rok beside the winter semester's
// file (zima.csv.rok for zima.csv).
std::filesystem::path yearFileOf(const std::filesystem::path& winterFile);

// A line that names no two solvers or no rule is kept as it is and not used.
YearFile readYearFile(std::istream& in);
void writeYearFile(const YearFile& year, std::ostream& out);

// The year file that names `semesterFile` as one of its parts, found among
// the *.rok files of its folder (and of the folder of each), with its part
// paths made whole against the year file's folder; nothing when none does.
// A year file that cannot be read is skipped.
std::optional<YearFile> findYearFileOf(const std::filesystem::path& semesterFile);
