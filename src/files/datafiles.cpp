#include "files/datafiles.h"

#include <algorithm>
#include <sstream>

#include "files/fs.h"

namespace {

// How many lines the reader finds in the bytes: CR ends a line, one LF
// right after it goes with it, and a last line may lack both.
size_t LineCount(std::string_view bytes) {
  size_t lines = 0;
  for (size_t at = 0; at < bytes.size(); ++lines) {
    const size_t cr = bytes.find('\r', at);
    at = cr == std::string_view::npos ? bytes.size() : cr + 1;
    if (at < bytes.size() && bytes[at] == '\n') ++at;
  }
  return lines;
}

}  // namespace

School readSchool(TextReader& in) {
  // Views into the reader stay valid until it moves on past the line.
  std::string_view fields[6];
  for (std::string_view& field : fields) field = in.nextField();
  School school(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
  in.skipLine();
  return school;
}

SchoolList readSchools(TextReader& in) {
  SchoolList schools;
  schools.reserve(LineCount(in.rest()));
  while (!in.atEnd()) schools.push_back(readSchool(in));
  return schools;
}

// Used in place, so that a large semester's records are written once instead
// of built and moved.
void readSolver(TextReader& in, Solver& solver) {
  // Views into the reader stay valid until it moves on past the line, so
  // the ten texts go into the solver's block at once, in one allocation.
  Solver::Texts texts;
  texts[Solver::kFirstName] = in.nextField();
  texts[Solver::kSurname] = in.nextField();
  solver.schoolIndex = readNumber(in);
  solver.grade = readNumber(in);
  for (int text = Solver::kNickname; text < Solver::kTexts; ++text) texts[text] = in.nextField();
  solver.setTexts(texts);
  for (auto& series : solver.scores)
    for (auto& cell : series) cell = readNumber(in);
  in.skipLine();
}

void writeSolver(const Solver& solver, TextWriter& out) {
  std::string line;
  line.reserve(160);
  for (const Solver::Text text : {Solver::kFirstName, Solver::kSurname}) {
    line += solver.text(text);
    line += ';';
  }
  for (int32_t number : {solver.schoolIndex, solver.grade}) {
    appendNumber(line, number);
    line += ';';
  }
  for (int text = Solver::kNickname; text < Solver::kPhone; ++text) {
    line += solver.text(static_cast<Solver::Text>(text));
    line += ';';
  }
  line += solver.phone();
  for (const auto& series : solver.scores) {
    for (int32_t cell : series) {
      line += ';';
      if (cell == -1)
        line += '-';
      else
        appendNumber(line, cell);
    }
  }
  line += "\r\n";
  out.write(line);
}

namespace {

// How many solvers the rest of a semester file can hold at most: one a line,
// and no more than a line of 45 fields with every number field filled takes.
// Reserving that up front spares a large semester the repeated moves of
// every solver read so far as the list grows.
size_t SolverCapacity(std::string_view bytes) {
  constexpr size_t kShortestRecord = 35 + 44 + 1;  // digits, separators, CR
  return std::min(LineCount(bytes), bytes.size() / kShortestRecord + 1);
}

}  // namespace

std::unique_ptr<Semester> readSemester(TextReader& in, const SolverCountSink& counted) {
  auto semester = std::make_unique<Semester>();
  semester->solvers.reserve(SolverCapacity(in.rest()));
  adviseFilledSoon(semester->solvers.data(), semester->solvers.capacity() * sizeof(Solver));
  while (!in.atEnd()) {
    readSolver(in, semester->solvers.emplace_back());
    if (counted) counted(static_cast<int32_t>(semester->solvers.size()));
  }
  return semester;
}

void writeSemester(const Semester& semester, TextWriter& out) {
  for (const auto& solver : semester.solvers) writeSolver(solver, out);
}

SchoolList loadSchoolFile(const std::filesystem::path& path) {
  TextReader in(readWholeFile(path));
  return readSchools(in);
}

SemesterFile readSemesterFile(const std::filesystem::path& path, const SolverCountSink& counted) {
  std::string bytes = readWholeFile(path);
  SemesterFile file;
  file.stamp = stampOf(path, bytes);
  TextReader in(std::move(bytes));
  file.bytesHiddenByEndMark = in.bytesHiddenByEndMark();
  file.semester = readSemester(in, counted);
  return file;
}

std::unique_ptr<Semester> loadSemesterFile(const std::filesystem::path& path, const SolverCountSink& counted) {
  return readSemesterFile(path, counted).semester;
}

FileStamp saveSemesterFile(const Semester& semester, const std::filesystem::path& path) {
  PartsBuffer parts;
  std::ostream bytes(&parts);
  TextWriter out(bytes);
  writeSemester(semester, out);
  // The semester is the one file a user keeps working on; the replaced
  // version stays as a backup beside it.
  writeWholeFile(path, parts.parts(), {.keepBackup = true});
  return stampOf(path, parts.parts());
}
