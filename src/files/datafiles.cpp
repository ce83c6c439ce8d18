#include "files/datafiles.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "files/fs.h"

School readSchool(TextReader& in) {
  School school;
  school.code = readField(in);
  school.name = readField(in);
  school.name2 = readField(in);
  school.street = readField(in);
  school.town = readField(in);
  school.postCode = readField(in);
  in.skipLine();
  return school;
}

SchoolList readSchools(TextReader& in) {
  SchoolList schools;
  while (!in.atEnd()) schools.push_back(readSchool(in));
  return schools;
}

// Used in place, so that a large semester's records are written once instead
// of built and moved.
void readSolver(TextReader& in, Solver& solver) {
  solver.firstName.assign(in.nextField());
  solver.surname.assign(in.nextField());
  solver.schoolIndex = readNumber(in);
  solver.grade = readNumber(in);
  solver.nickname.assign(in.nextField());
  solver.address.assign(in.nextField());
  solver.mailAddress.assign(in.nextField());
  solver.email.assign(in.nextField());
  solver.web.assign(in.nextField());
  solver.birthNumber.assign(in.nextField());
  solver.idCard.assign(in.nextField());
  solver.phone.assign(in.nextField());
  for (auto& series : solver.scores)
    for (auto& cell : series) cell = readNumber(in);
  in.skipLine();
}

void writeSolver(const Solver& solver, TextWriter& out) {
  std::string line;
  line.reserve(160);
  for (const std::string* text : {&solver.firstName, &solver.surname}) {
    line += *text;
    line += ';';
  }
  char buf[16];
  for (int32_t number : {solver.schoolIndex, solver.grade}) {
    line.append(buf, std::to_chars(buf, buf + sizeof buf, number).ptr);
    line += ';';
  }
  for (const std::string* text : {&solver.nickname, &solver.address, &solver.mailAddress, &solver.email, &solver.web,
                                  &solver.birthNumber, &solver.idCard}) {
    line += *text;
    line += ';';
  }
  line += solver.phone;
  for (const auto& series : solver.scores) {
    for (int32_t cell : series) {
      line += ';';
      if (cell == -1)
        line += '-';
      else
        line.append(buf, std::to_chars(buf, buf + sizeof buf, cell).ptr);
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
  size_t lines = 0;
  for (size_t at = 0; at < bytes.size(); ++lines) {
    const size_t cr = bytes.find('\r', at);
    at = cr == std::string_view::npos ? bytes.size() : cr + 1;
  }
  return std::min(lines, bytes.size() / kShortestRecord + 1);
}

}  // namespace

std::unique_ptr<Semester> readSemester(TextReader& in, const SolverCountSink& counted) {
  auto semester = std::make_unique<Semester>();
  semester->solvers.reserve(SolverCapacity(in.rest()));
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

std::unique_ptr<Semester> loadSemesterFile(const std::filesystem::path& path, const SolverCountSink& counted) {
  TextReader in(readWholeFile(path));
  return readSemester(in, counted);
}

void saveSemesterFile(const Semester& semester, const std::filesystem::path& path) {
  PartsBuffer parts;
  std::ostream bytes(&parts);
  TextWriter out(bytes);
  writeSemester(semester, out);
  // The semester is the one file a user keeps working on; the replaced
  // version stays as a backup beside it.
  writeWholeFile(path, parts.parts(), {.keepBackup = true});
}
