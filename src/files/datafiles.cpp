#include "files/datafiles.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <string_view>

#include "files/content_hash.h"
#include "files/file_errors.h"
#include "files/file_read.h"
#include "files/memory.h"
#include "files/safe_save.h"
#include "records/cp1250.h"
#include "records/stored_text.h"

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
  schools.reserve(in.linesAhead());
  while (!in.atEnd()) schools.push_back(readSchool(in));
  return schools;
}

// Used in place, so that a large semester's records are written once instead
// of built and moved.
void readSolver(TextReader& in, Solver& solver) {
  // The fields are views into the line the reader holds whole, so the ten
  // texts go into the solver's block at once, in one allocation.
  LineFields fields(in.line());
  Solver::Texts texts;
  texts[Solver::kFirstName] = fields.next();
  texts[Solver::kSurname] = fields.next();
  solver.schoolIndex = fields.nextNumber();
  solver.grade = fields.nextNumber();
  for (int text = Solver::kNickname; text < Solver::kTexts; ++text) texts[text] = fields.next();
  solver.setTexts(texts);
  for (auto& series : solver.scores)
    for (auto& cell : series) cell = fields.nextNumber();
  in.skipLine();
}

void writeSolver(const Solver& solver, TextWriter& out) {
  // A record the reader would split or cut is never written: the save
  // fails and the file on disk stays readable.
  TextFault fault = TextFault::None;
  if (const Solver::Text field = firstUnstorableText(solver.texts(), &fault); field != Solver::kTexts)
    throw FileError(FileProblem::NotStorable, {},
                    win1250("pole „") + solverTextCaption(field) + win1250("“: ") + textFaultReason(fault));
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
size_t solverCapacity(const TextReader& in) {
  constexpr size_t kShortestRecord = 35 + 44 + 1;  // digits, separators, CR
  return std::min(in.linesAhead(), in.bytesAhead() / kShortestRecord + 1);
}

// A file whose first megabyte holds no line end is no semester file (a
// record is a few hundred bytes): refused before the reader would take in
// the whole file in search of the first line's end. A text that ends at a
// 1A mark in that megabyte is short and read as usual.
void refuseWithoutLineEnd(std::istream& in, const std::filesystem::path& path) {
  const auto block = std::make_unique_for_overwrite<char[]>(kLineEndWithin);
  in.read(block.get(), static_cast<std::streamsize>(kLineEndWithin));
  const std::string_view bytes(block.get(), static_cast<size_t>(in.gcount()));
  if (in.bad()) throw FileError(FileProblem::ReadError, path);
  if (bytes.size() == kLineEndWithin && bytes.find_first_of("\r\x1A") == std::string_view::npos)
    throw FileError(FileProblem::NotSemesterFile, path);
  in.clear();
  in.seekg(0);
  if (!in) throw FileError(FileProblem::ReadError, path);
}

}  // namespace

std::unique_ptr<Semester> readSemester(TextReader& in, const SolverCountSink& counted) {
  auto semester = std::make_unique<Semester>();
  semester->solvers.reserve(solverCapacity(in));
  adviseFilledSoon(semester->solvers.data(), semester->solvers.capacity() * sizeof(Solver));
  while (!in.atEnd()) {
    try {
      readSolver(in, semester->solvers.emplace_back());
    } catch (const FileError& error) {
      // Every record is one line, so its number is its line's.
      if (error.problem() == FileProblem::NotANumber) throw error.atRecord(semester->solvers.size());
      throw;
    }
    if (counted) counted(static_cast<int32_t>(semester->solvers.size()));
  }
  return semester;
}

void writeSemester(const Semester& semester, TextWriter& out) {
  for (size_t i = 0; i < semester.solvers.size(); ++i) {
    try {
      writeSolver(semester.solvers[i], out);
    } catch (const FileError& error) {
      if (error.problem() == FileProblem::NotStorable) throw error.atRecord(i + 1);
      throw;
    }
  }
}

SchoolList loadSchoolFile(const std::filesystem::path& path) {
  TextReader in(readWholeFile(path));
  return readSchools(in);
}

SemesterFile readSemesterFile(const std::filesystem::path& path, const SolverCountSink& counted) {
  // The time before the bytes: should the file change while it is read,
  // the stamp is older than the file and a later look sees a change.
  const auto modified = modificationTime(path);
  std::ifstream bytes = openToRead(path);
  try {
    refuseWithoutLineEnd(bytes, path);
    ContentHash hash;
    TextReader in(bytes, &hash);
    SemesterFile file;
    file.semester = readSemester(in, counted);
    file.bytesHiddenByEndMark = in.bytesHiddenByEndMark();
    file.stamp = stampOf(modified, hash);
    return file;
  } catch (const FileError& error) {
    throw error.inFile(path);
  }
}

std::unique_ptr<Semester> loadSemesterFile(const std::filesystem::path& path, const SolverCountSink& counted) {
  return readSemesterFile(path, counted).semester;
}

FileStamp saveSemesterFile(const Semester& semester, const std::filesystem::path& path,
                           const std::function<bool(const FileError&)>& withoutBackup) {
  // The semester is the one file a user keeps working on; the replaced
  // version stays as a backup beside it.
  try {
    return writeFile(path,
                     [&](std::ostream& bytes) {
                       TextWriter out(bytes);
                       writeSemester(semester, out);
                     },
                     {.keepBackup = true, .withoutBackup = withoutBackup});
  } catch (const FileError& error) {
    throw error.inFile(path);
  }
}
