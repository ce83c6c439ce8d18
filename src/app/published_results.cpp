// Categories, closed series and the checks before closing.

#include "app/published_results.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "app/next_semester.h"
#include "files/content_hash.h"
#include "records/cp1250.h"
#include "records/error.h"

namespace {

// The result is a view into the argument and lives no longer than its text. Stripping "\r" lets
// lines with Windows line ends be read like the others; a text of blanks alone gives an empty
// view.
std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool isPublishedGrade(int32_t grade) { return grade == 9 || (grade >= 1 && grade <= kFinalGrade); }

// A solver as a check names it: "Novák Ján (riadok 5)", the line being its
// place in the file, so that two of one name are told apart.
std::string solverNamed(const Solver& solver, size_t index) {
  return std::string(solver.surname()) + " " + std::string(solver.firstName()) + win1250(" (riadok ") +
         std::to_string(index + 1) + ")";
}

// At most this many solvers are named by one check; the rest are counted.
constexpr size_t kNamedSolvers = 20;

// The indexes are zero-based places in semester.solvers; solverNamed adds one for display. They
// must come from this same semester, as they are not checked against its size.
std::string namesOf(const Semester& semester, const std::vector<size_t>& indexes) {
  std::string text;
  for (size_t k = 0; k < indexes.size() && k < kNamedSolvers; ++k)
    text += (k == 0 ? "" : ", ") + solverNamed(semester.solvers[indexes[k]], indexes[k]);
  if (indexes.size() > kNamedSolvers) text += win1250(" a ďalší (") + std::to_string(indexes.size()) + ")";
  return text;
}

// Splits off at most count - 1 fields and leaves the rest whole: "a;b;c" with count 2 gives "a"
// and "b;c". Too few semicolons give fewer fields, which the caller recognises by the size.
std::vector<std::string> splitFields(std::string_view line, size_t count) {
  std::vector<std::string> fields;
  while (fields.size() + 1 < count) {
    const size_t semicolon = line.find(';');
    if (semicolon == std::string_view::npos) break;
    fields.emplace_back(line.substr(0, semicolon));
    line.remove_prefix(semicolon + 1);
  }
  fields.emplace_back(line);  // the reason may hold ";"
  return fields;
}

std::string twoDigits(int value) {
  std::string text = std::to_string(value);
  if (value >= 0 && value < 10) text.insert(text.begin(), '0');
  return text;
}

std::string isoDate(const Date& date) {
  return std::to_string(date.year) + "-" + twoDigits(date.month) + "-" + twoDigits(date.day);
}

}  // namespace

// The pointer leads into `closed`, so it must not be kept across a close or reopen, which move or
// remove the elements.
const SeriesClosing* PublishedResults::closing(int32_t series) const {
  for (const SeriesClosing& c : closed)
    if (c.series == series) return &c;
  return nullptr;
}

// Removing an earlier closing of the same series first keeps each series in the list once; sorting
// afterwards restores the ascending order, whatever order the series are closed in.
void PublishedResults::close(const SeriesClosing& closing) {
  reopen(closing.series);
  closed.push_back(closing);
  std::sort(closed.begin(), closed.end(), [](const auto& a, const auto& b) { return a.series < b.series; });
}

// A series that is not closed is left as it is, which lets close() call this unconditionally.
void PublishedResults::reopen(int32_t series) {
  std::erase_if(closed, [&](const SeriesClosing& c) { return c.series == series; });
}

PublishedResults publishedResults(const SemesterProperties& properties) {
  PublishedResults results;
  const std::vector<std::string> categories = properties.texts(kPropertyCategory);
  for (const std::string& line : categories) {
    // One line at a time: a line typed wrong by hand costs its category only.
    try {
      for (Category& category : parseCategories(line)) results.categories.push_back(std::move(category));
    } catch (const SeminarError&) {
    }
  }
  // Going through close() sorts lines stored out of order, and when two lines name the same series
  // the later one wins.
  for (const std::string& line : properties.texts(kPropertyClosedSeries))
    if (const std::optional<SeriesClosing> closing = parseClosingLine(line)) results.close(*closing);
  return results;
}

void setPublishedResults(SemesterProperties& properties, const PublishedResults& results) {
  std::vector<std::string> categories, closed;
  for (const Category& category : results.categories) categories.push_back(categoryLine(category));
  for (const SeriesClosing& closing : results.closed) closed.push_back(closingLine(closing));
  properties.setTexts(kPropertyCategory, categories);
  properties.setTexts(kPropertyClosedSeries, closed);
}

// parseCategories reads this form back, so the colon after the name and the separators between
// grades must stay ones it accepts.
std::string categoryLine(const Category& category) {
  std::string line = category.name + ":";
  for (size_t i = 0; i < category.grades.size(); ++i)
    line += (i == 0 ? " " : ", ") + std::to_string(category.grades[i]);
  return line;
}

Categories parseCategories(std::string_view text) {
  Categories categories;
  int lineNumber = 0;
  while (!text.empty()) {
    // Without a newline `end` is npos: substr then takes all that remains and the next step
    // empties the text, which ends the loop.
    const size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Counted before blank lines are skipped, so that the number in an error matches the line the
    // user sees.
    ++lineNumber;
    if (line.empty()) continue;
    const std::string where = win1250("Kategórie, riadok ") + std::to_string(lineNumber) + ": ";
    // The first colon ends the name, so a category's name cannot hold one.
    const size_t colon = line.find(':');
    const std::string_view name = trimmed(line.substr(0, colon));
    if (colon == std::string_view::npos || name.empty())
      throw SeminarError(where + win1250("napíšte názov, dvojbodku a ročníky, napríklad \"Mladší: 9, 1\"."));
    Category category{std::string(name), {}};
    std::string_view grades = line.substr(colon + 1);
    while (!trimmed(grades).empty()) {
      // A comma or a space ends a grade. In "9, 1" the comma ends "9", the space after it yields
      // an empty item that is skipped, and "1" remains.
      const size_t comma = grades.find_first_of(", ");
      const std::string_view item = trimmed(grades.substr(0, comma));
      grades.remove_prefix(comma == std::string_view::npos ? grades.size() : comma + 1);
      if (item.empty()) continue;
      int32_t grade = 0;
      const auto [ptr, ec] = std::from_chars(item.data(), item.data() + item.size(), grade);
      // The number must fill the whole item: for "1a" from_chars reads 1 but stops before the "a",
      // and the item is refused.
      if (ec != std::errc() || ptr != item.data() + item.size() || !isPublishedGrade(grade))
        throw SeminarError(where + win1250("ročník '") + std::string(item) + win1250("' nie je 9 ani 1 až 4."));
      // The category being read is not in `categories` yet, so only earlier lines can conflict
      // here. A grade repeated within one line, as in "9, 9", is quietly kept once below.
      for (const Category& other : categories)
        if (other.holds(grade))
          throw SeminarError(where + win1250("ročník ") + std::to_string(grade) + win1250(" už patrí do kategórie ") +
                             other.name + ".");
      if (!category.holds(grade)) category.grades.push_back(grade);
    }
    if (category.grades.empty()) throw SeminarError(where + win1250("kategória nemá žiadny ročník."));
    categories.push_back(std::move(category));
  }
  return categories;
}

std::string closingLine(const SeriesClosing& closing) {
  // 16 hex digits by hand: the C library's "%llx" differs between the
  // systems' runtimes.
  std::string hash(16, '0');
  // Takes four bits at a time from the top: i = 0 shifts by 60, i = 15 by 0. Leading zeros stay,
  // so 0xab becomes fourteen zeros and "ab".
  for (size_t i = 0; i < hash.size(); ++i) hash[i] = "0123456789abcdef"[(closing.hash >> (60 - 4 * i)) & 0xF];
  // parseClosingLine relies on this order. The reason comes last because it is the one field that
  // may hold ";".
  return std::to_string(closing.series) + ";" + isoDate(closing.date) + ";" + closing.time + ";" + hash + ";" +
         closing.copy + ";" + closing.reason;
}

std::optional<SeriesClosing> parseClosingLine(std::string_view line) {
  const std::vector<std::string> fields = splitFields(line, 6);
  // An empty reason still makes six fields, as the semicolon before it is written regardless and
  // the remainder after it counts as a field.
  if (fields.size() != 6) return std::nullopt;
  SeriesClosing closing;
  closing.time = fields[2];
  closing.copy = fields[4];
  closing.reason = fields[5];
  unsigned long long hash = 0;
  const bool read =
      std::sscanf(fields[0].c_str(), "%d", &closing.series) == 1 &&
      std::sscanf(fields[1].c_str(), "%d-%d-%d", &closing.date.year, &closing.date.month, &closing.date.day) == 3 &&
      std::from_chars(fields[3].data(), fields[3].data() + fields[3].size(), hash, 16).ec == std::errc();
  // The series is used to address points, so one outside 1 to kSeries makes the whole line void.
  if (!read || closing.series < 1 || closing.series > kSeries) return std::nullopt;
  closing.hash = hash;
  return closing;
}

std::vector<std::string> closingProblems(const Semester& semester, const SchoolList& schools, int32_t series,
                                         bool unsaved) {
  std::vector<size_t> noSchool, noGrade, unnamed;
  const std::string newName = win1250("_nový_");
  for (size_t i = 0; i < semester.solvers.size(); ++i) {
    const Solver& solver = semester.solvers[i];
    const School* school = schoolAt(schools, solver.schoolIndex);
    // A school that is found but has a blank code counts as no school.
    if (!school || trimmed(school->code()).empty()) noSchool.push_back(i);
    if (!isPublishedGrade(solver.grade)) noGrade.push_back(i);
    // One of the three names left at the placeholder is enough to report the solver.
    if (solver.surname() == newName || solver.firstName() == newName || solver.nickname() == newName)
      unnamed.push_back(i);
  }
  std::vector<std::string> problems;
  if (!noSchool.empty()) problems.push_back(win1250("Bez školy zo zoznamu škôl: ") + namesOf(semester, noSchool));
  if (!noGrade.empty()) problems.push_back(win1250("Bez ročníka 9 alebo 1 až 4: ") + namesOf(semester, noGrade));
  if (!unnamed.empty()) problems.push_back(win1250("Stále pomenovaní \"_nový_\": ") + namesOf(semester, unnamed));
  std::string unmarked;
  for (int problem = 1; problem <= kProblems; ++problem) {
    // -1 marks a cell without points, so a single 0 is enough for the problem to pass. In a
    // semester without solvers any_of finds nothing and every problem is reported.
    const bool any = std::any_of(semester.solvers.begin(), semester.solvers.end(),
                                 [&](const Solver& solver) { return solver.cell(series, problem) != -1; });
    if (!any) unmarked += (unmarked.empty() ? "" : ", ") + std::to_string(problem);
  }
  if (!unmarked.empty())
    problems.push_back(win1250("Úlohy ") + std::to_string(series) + win1250(". série, za ktoré nemá body nikto: ") +
                       unmarked);
  if (unsaved) problems.push_back(win1250("Semester má neuložené zmeny."));
  return problems;
}

std::filesystem::path closingCopyOf(const std::filesystem::path& semesterFile, int32_t series, const Date& date,
                                    std::string_view time) {
  std::string stamp = isoDate(date) + "-";
  // Windows does not allow a colon in file names, so "14:05" goes into the stamp as "1405".
  for (const char c : time)
    if (c != ':') stamp += c;
  std::filesystem::path name = semesterFile.stem();
  name += ".seria" + std::to_string(series) + "." + stamp;
  name += semesterFile.extension();
  return semesterFile.parent_path() / name;
}

// Solvers are hashed in file order, so reordering those with points changes the value. A solver
// whose cells are all -1 is skipped: adding or removing one leaves it unchanged, and so does a
// change of grade, school or nickname.
std::uint64_t seriesFingerprint(const Semester& semester, int32_t series) {
  ContentHash hash;
  for (const Solver& solver : semester.solvers) {
    bool handedIn = false;
    for (int problem = 1; problem <= kProblems; ++problem) handedIn = handedIn || solver.cell(series, problem) != -1;
    if (!handedIn) continue;
    for (const std::string_view text : {solver.surname(), solver.firstName()}) {
      hash.add(text);
      // The zero byte marks where a name ends; without it "ab" + "c" and "a" + "bc" would hash
      // alike. The cells below need no such mark, having a fixed size and number.
      hash.add(std::string_view("\0", 1));
    }
    for (int problem = 1; problem <= kProblems; ++problem) {
      const int32_t cell = solver.cell(series, problem);
      hash.add(std::string_view(reinterpret_cast<const char*>(&cell), sizeof cell));
    }
  }
  return hash.value();
}

ResultsPage resultsPageOf(const PublishedResults& results, int32_t series, std::string semesterName,
                          const Date& today) {
  // The day of closing is used here instead of today, so a final page made again later keeps its
  // date.
  if (const SeriesClosing* closing = results.closing(series))
    return {std::move(semesterName), ResultsPage::Kind::Final, closing->date};
  return {std::move(semesterName), ResultsPage::Kind::Preliminary, today};
}
