/*
 * Joins a winter and a summer semester into one school year, with their solvers linked and ranked
 * together. loadSchoolYear gets each part from the open session or from its file, and
 * relinkSchoolYear works out the links, the ranking and the marks from them. The year only points
 * at the solvers, so when one part is the open semester, the year must not be used after that
 * semester is gone. openedSchoolYear finds the year to which the open semester belongs, and
 * otherPartLine uses it to tell how a solver did in the other part.
 */
#include "app/school_year.h"

#include <sstream>

#include "app/session.h"
#include "files/datafiles.h"
#include "files/file_read.h"
#include "files/safe_save.h"
#include "records/cp1250.h"

namespace fs = std::filesystem;

namespace {

// The part as the year uses it: the open semester as it is in memory
// (unsaved changes too), any other part from its file.
const std::vector<Solver>* partSolvers(const Session& session, const fs::path& file, std::unique_ptr<Semester>& read,
                                       SemesterProperties& properties) {
  // Here `read` stays empty and the session owns the solvers; otherwise `read` owns them and has
  // to live as long as the pointer returned.
  if (session.semester && sameFile(file, session.file.name)) {
    properties = session.properties;
    return &session.semester->solvers;
  }
  read = loadSemesterFile(file);
  properties = readPropertiesOf(file);
  return &read->solvers;
}

// A part's path as the year file keeps it: relative to the year file's
// folder where it lies there or below.
fs::path keptPath(const fs::path& part, const fs::path& yearFolder) {
  std::error_code error;
  const fs::path whole = fs::weakly_canonical(part, error);
  const fs::path folder = fs::weakly_canonical(yearFolder, error);
  if (error) return part;
  const fs::path relative = whole.lexically_relative(folder);
  // For a year in /a/rok, the part /a/rok/zima.dat is kept as "zima.dat", while /a/leto.dat would
  // be "../leto.dat" and is kept whole. The relative path is empty when the two have no common
  // root, such as on different drives.
  if (relative.empty() || *relative.begin() == "..") return whole;
  return relative;
}

}  // namespace

// The summer part's entry wins; the winter's serves only when that is empty.
std::string SchoolYear::schoolYear() const {
  std::string summerYear = summerProperties.textOr(kPropertySchoolYear);
  return summerYear.empty() ? winterProperties.textOr(kPropertySchoolYear) : summerYear;
}

std::string SchoolYear::title() const {
  const std::string shown = schoolYear();
  if (!shown.empty()) return win1250("Školský rok ") + shown;
  return semesterTitle(winterProperties, year.winter) + " + " + semesterTitle(summerProperties, year.summer);
}

YearReport SchoolYear::report(const SchoolList& schools) const {
  return YearReport{*winter, *summer, schools, ranking, title(), schoolYear()};
}

// The semesters read are held by unique_ptr, so the pointers to their solvers stay good when the
// year is moved.
SchoolYear loadSchoolYear(const Session& session, const fs::path& yearFile, YearFile year) {
  SchoolYear loaded;
  loaded.file = yearFile;
  loaded.year = std::move(year);
  loaded.winter = partSolvers(session, loaded.year.winter, loaded.winterRead, loaded.winterProperties);
  loaded.summer = partSolvers(session, loaded.year.summer, loaded.summerRead, loaded.summerProperties);
  relinkSchoolYear(session, loaded);
  return loaded;
}

// The order matters: the ranking needs the links, and the marks are set in the finished ranking.
// Run it again after the solvers, the choices or the rule change; it reads no file itself.
void relinkSchoolYear(const Session& session, SchoolYear& year) {
  year.links = linkYear(*year.winter, *year.summer, session.schools, year.year.choices);
  year.ranking = rankYear(*year.winter, *year.summer, year.links);
  markSuccessful(year.ranking, year.year.rule);
}

void saveSchoolYear(const SchoolYear& year) {
  // A copy, so that the year in memory keeps the paths it works with.
  YearFile kept = year.year;
  const fs::path folder = folderOf(year.file);
  kept.winter = keptPath(kept.winter, folder);
  kept.summer = keptPath(kept.summer, folder);
  writeFile(year.file, [&](std::ostream& out) { writeYearFile(kept, out); });
}

// The session's own year file comes first, but only if it exists and names the open semester as a
// part; otherwise one is searched for from the semester's file. Null when neither gives a year.
std::unique_ptr<SchoolYear> openedSchoolYear(const Session& session) {
  if (!session.semester) return nullptr;
  auto names = [&](const YearFile& year) {
    return sameFile(year.winter, session.file.name) || sameFile(year.summer, session.file.name);
  };
  std::optional<YearFile> found;
  fs::path file;
  if (!session.yearFile.empty() && fileExists(session.yearFile)) {
    std::istringstream in(readWholeFile(session.yearFile));
    YearFile year = readYearFile(in);
    const fs::path base = folderOf(session.yearFile);
    // Undoes keptPath: a relative part is joined to the year file's folder, while an absolute one
    // replaces it.
    year.winter = base / year.winter;
    year.summer = base / year.summer;
    if (names(year)) {
      found = std::move(year);
      file = session.yearFile;
    }
  }
  if (!found) {
    found = findYearFileOf(session.file.name);
    if (found) file = yearFileOf(found->winter);
  }
  if (!found) return nullptr;
  return std::make_unique<SchoolYear>(loadSchoolYear(session, file, std::move(*found)));
}

std::string otherPartLine(const Session& session, const SchoolYear& year, int32_t index) {
  if (!session.semester || index < 0) return {};
  // Compared by address, so the line is given only for a year whose part was taken from the
  // session; one read from a file separately matches neither side and gives an empty text.
  const bool openIsWinter = year.winter == &session.semester->solvers;
  if (!openIsWinter && year.summer != &session.semester->solvers) return {};
  const std::vector<int32_t>& partner = openIsWinter ? year.links.summerOf : year.links.winterOf;
  // A negative partner means the solver is not linked. The size is checked because the links may
  // be older than the list of solvers.
  if (static_cast<size_t>(index) >= partner.size() || partner[static_cast<size_t>(index)] < 0) return {};
  const std::vector<Solver>& other = openIsWinter ? *year.summer : *year.winter;
  const int32_t total = other[static_cast<size_t>(partner[static_cast<size_t>(index)])].runningTotal(kSeries);
  // One more than the number of solvers with a higher total, so equals share a place: of 50, 40,
  // 40 and 30 points, both 40s are 2nd and the 30 is 4th.
  int32_t place = 1;
  for (const Solver& solver : other) place += solver.runningTotal(kSeries) > total ? 1 : 0;
  return win1250(openIsWinter ? "Letná časť: " : "Zimná časť: ") + std::to_string(place) + ". miesto, " +
         std::to_string(total) + " bodov";
}

// For callers to whom the year is an extra: a year file or part that cannot be read counts as no
// year.
std::unique_ptr<SchoolYear> schoolYearIfAny(const Session& session) {
  try {
    return openedSchoolYear(session);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Loads and links the whole year on every call; where a year is at hand, the overload above spares
// that.
std::string otherPartLine(const Session& session, int32_t index) {
  const std::unique_ptr<SchoolYear> year = schoolYearIfAny(session);
  return year ? otherPartLine(session, *year, index) : std::string();
}
