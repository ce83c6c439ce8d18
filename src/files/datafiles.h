#pragma once
// The school database and the semester file, over streams and by file name.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "files/file_stamp.h"
#include "files/safe_save.h"
#include "files/textfile.h"
#include "records/records.h"

// One school's line; the reader then stands at the next line.
School readSchool(TextReader& in);
// Every line of the school database, blank ones included, is a school: its
// line number is the index by which solvers name it.
SchoolList readSchools(TextReader& in);

// One solver's line into a record; the reader then stands at the next line.
void readSolver(TextReader& in, Solver& solver);
// Told the number of solvers read so far after each one, so that a read
// that stops at a bad record has shown how far it came.
using SolverCountSink = std::function<void(int32_t count)>;
// The only way a semester comes into being: read from a whole file.
// A field that is no number stops it with a FileError of NotANumber naming
// the record (its line).
std::unique_ptr<Semester> readSemester(TextReader& in, const SolverCountSink& counted = {});

void writeSolver(const Solver& solver, TextWriter& out);
void writeSemester(const Semester& semester, TextWriter& out);

SchoolList loadSchoolFile(const std::filesystem::path& path);

// A semester as read from its file, with what opening has to know of the
// file: its stamp, to tell later whether someone else has changed it, and
// how many bytes after an end-of-file mark it holds that were not read.
struct SemesterFile {
  std::unique_ptr<Semester> semester;
  FileStamp stamp;
  size_t bytesHiddenByEndMark = 0;
};
// Errors name the file. A file whose first kLineEndWithin bytes hold no line
// end (nor an end-of-file mark) is refused at once as no semester file.
inline constexpr size_t kLineEndWithin = size_t{1} << 20;
SemesterFile readSemesterFile(const std::filesystem::path& path, const SolverCountSink& counted = {});
std::unique_ptr<Semester> loadSemesterFile(const std::filesystem::path& path, const SolverCountSink& counted = {});

// Replaces the file only once the whole semester is written, so a failed
// save leaves the previous file as it was. The replaced file stays as
// NAME.bak beside it; when that cannot be made, withoutBackup decides (see
// WriteOptions). Returns the stamp of the file written.
FileStamp saveSemesterFile(const Semester& semester, const std::filesystem::path& path,
                           const std::function<bool(const FileError&)>& withoutBackup = {});
