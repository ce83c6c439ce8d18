#pragma once
// What the organisers publish of a semester beyond the ranking itself: the
// categories of grades it is ranked in, and the series whose results they
// closed as final. Both are kept with the semester's properties.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/semester_properties.h"
#include "records/records.h"
#include "reports/publish.h"
#include "scoring/result_parts.h"

// One series closed as final ("Uzavrieť výsledky série..."): when, the
// copy of the semester kept as it was then, beside the semester, with the
// content hash of its bytes, and the reason given for closing despite
// failed checks (empty when every check passed). Texts Windows-1250.
struct SeriesClosing {
  int32_t series = 0;
  Date date;
  std::string time;  // "14:05"
  std::string copy;  // the kept copy's file name
  std::uint64_t hash = 0;
  std::string reason;
  bool operator==(const SeriesClosing&) const = default;
};

struct PublishedResults {
  Categories categories;
  std::vector<SeriesClosing> closed;  // ascending by series, each once
  // The closing of a series, or nothing while it is open.
  const SeriesClosing* closing(int32_t series) const;
  void close(const SeriesClosing& closing);
  void reopen(int32_t series);
  bool operator==(const PublishedResults&) const = default;
};

// The results as the semester's properties keep them (kPropertyCategory,
// kPropertyClosedSeries); a line that cannot be read is left out.
PublishedResults publishedResults(const SemesterProperties& properties);
void setPublishedResults(SemesterProperties& properties, const PublishedResults& results);

// A category as "Kategórie..." shows and the properties keep it: "Mladší:
// 9, 1". Windows-1250.
std::string categoryLine(const Category& category);
// One category a line, blank lines skipped. A line without a name, without
// grades or with a grade other than 9 or 1 to 4, and a grade in two
// categories raise a SeminarError naming the line.
Categories parseCategories(std::string_view text);

// The properties' form of a closing, one line: "2;2026-12-18;14:05;HASH;copy;reason";
// a line that is not one gives nothing.
std::string closingLine(const SeriesClosing& closing);
std::optional<SeriesClosing> parseClosingLine(std::string_view line);

// The checks before a series is closed, each failed one as a text naming
// the solvers concerned: a school that is not in the school list, a grade
// other than 9 or 1 to 4, a solver still named "_nový_", a problem of the
// series nobody has points for, changes not saved. Empty when all pass.
std::vector<std::string> closingProblems(const Semester& semester, const SchoolList& schools, int32_t series,
                                         bool unsaved);

// The name of the copy a closing keeps beside the semester file:
// "zoln.seria2.2026-12-18-1405.csv" for zoln.csv.
std::filesystem::path closingCopyOf(const std::filesystem::path& semesterFile, int32_t series, const Date& date,
                                    std::string_view time);

// The points of a series as its results rest on them: every solver who
// handed in a problem of it, by name, with the nine points. A change of
// these after closing reopens the series.
std::uint64_t seriesFingerprint(const Semester& semester, int32_t series);

// What the results page says: "Konečné výsledky" with the day of closing
// while the series is closed, else "Predbežné výsledky" with today.
ResultsPage resultsPageOf(const PublishedResults& results, int32_t series, std::string semesterName, const Date& today);
