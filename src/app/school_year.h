#pragma once
// The school year as the commands use it: the year file, both parts read
// (the open semester as the program holds it, the other from its file),
// who is who, and the ranking marked by the rule of success.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/year_file.h"
#include "files/semester_properties.h"
#include "records/records.h"
#include "reports/year_reports.h"
#include "scoring/school_year.h"

class Session;

struct SchoolYear {
  std::filesystem::path file;  // the year file
  YearFile year;               // its parts as whole paths
  // The parts read from their files; empty where the part is the open
  // semester, whose solvers are taken as the session holds them.
  std::unique_ptr<Semester> winterRead;
  std::unique_ptr<Semester> summerRead;
  const std::vector<Solver>* winter = nullptr;
  const std::vector<Solver>* summer = nullptr;
  SemesterProperties winterProperties;
  SemesterProperties summerProperties;
  YearLinks links;
  std::vector<YearEntry> ranking;

  // The year's title: "Školský rok 2025/26" by the parts' school year,
  // else the parts' titles joined. Windows-1250.
  std::string title() const;
  std::string schoolYear() const;
  YearReport report(const SchoolList& schools) const;
};

// Reads both parts (every reader's checks and messages; the open semester
// as it is in memory), links them by the rules and the year's choices, and
// ranks and marks the year.
SchoolYear loadSchoolYear(const Session& session, const std::filesystem::path& yearFile, YearFile year);
// The same again after the choices or the rule changed.
void relinkSchoolYear(const Session& session, SchoolYear& year);
// Writes the year file, the parts relative to its folder where they lie in
// it or below it.
void saveSchoolYear(const SchoolYear& year);

// The year that names the open semester (Session::yearFile, else a year
// file of its folder that names it), read; nothing when there is none.
std::unique_ptr<SchoolYear> openedSchoolYear(const Session& session);

// For the solver database dialog: "Letná časť: 3. miesto, 120 bodov", the
// other part's place (in its final ranking) and total of the open
// semester's solver `index`, when the solver is linked; empty otherwise.
std::string otherPartLine(const Session& session, const SchoolYear& year, int32_t index);
// The same with the year that names the open semester read anew; empty
// where there is none or it cannot be read. Never throws.
std::string otherPartLine(const Session& session, int32_t index);
// openedSchoolYear for a window that only shows what it finds: nothing
// where the year or a part cannot be read.
std::unique_ptr<SchoolYear> schoolYearIfAny(const Session& session);
