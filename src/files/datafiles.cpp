#include "files/datafiles.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "files/fs.h"
#include "state/state.h"

Skola Skola::CreateFromFile(TextReader& in) {
  Skola school;
  school.Code = ReadField(in);
  school.Dotted = !school.Code.empty() && school.Code.front() == '.';
  school.Name = ReadField(in);
  school.Name2 = ReadField(in);
  school.Street = ReadField(in);
  school.Town = ReadField(in);
  school.PostCode = ReadField(in);
  in.SkipLine();
  return school;
}

std::vector<Skola> ReadSchools(TextReader& in) {
  std::vector<Skola> schools;
  while (!in.AtEnd()) schools.push_back(Skola::CreateFromFile(in));
  return schools;
}

namespace {

// Reads one solver's line into a blank record; used in place, so that a
// large semester's records are written once instead of built and moved.
void ReadSolver(TextReader& in, Riesitel& solver) {
  solver.FirstName.assign(in.NextField());
  solver.Surname.assign(in.NextField());
  solver.SchoolIndex = ReadNumber(in);
  solver.Grade = ReadNumber(in);
  solver.Nickname.assign(in.NextField());
  solver.Address.assign(in.NextField());
  solver.MailAddress.assign(in.NextField());
  solver.Email.assign(in.NextField());
  solver.Web.assign(in.NextField());
  solver.BirthNumber.assign(in.NextField());
  solver.IdCard.assign(in.NextField());
  solver.Phone.assign(in.NextField());
  for (auto& series : solver.Scores)
    for (auto& cell : series) cell = ReadNumber(in);
  in.SkipLine();
}

}  // namespace

Riesitel Riesitel::CreateFromFile(TextReader& in) {
  Riesitel solver;
  ReadSolver(in, solver);
  return solver;
}

void Riesitel::WriteRecord(TextWriter& out) const {
  std::string line;
  line.reserve(160);
  for (const std::string* text : {&FirstName, &Surname}) {
    line += *text;
    line += ';';
  }
  char buf[16];
  for (int32_t number : {SchoolIndex, Grade}) {
    line.append(buf, std::to_chars(buf, buf + sizeof buf, number).ptr);
    line += ';';
  }
  for (const std::string* text : {&Nickname, &Address, &MailAddress, &Email, &Web, &BirthNumber, &IdCard}) {
    line += *text;
    line += ';';
  }
  line += Phone;
  for (const auto& series : Scores) {
    for (int32_t cell : series) {
      line += ';';
      if (cell == -1)
        line += '-';
      else
        line.append(buf, std::to_chars(buf, buf + sizeof buf, cell).ptr);
    }
  }
  line += "\r\n";
  out.Write(line);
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

std::unique_ptr<Semester> Semester::CreateFromFile(TextReader& in) {
  auto semester = std::make_unique<Semester>();
  semester->Solvers.reserve(SolverCapacity(in.Rest()));
  while (!in.AtEnd()) {
    ReadSolver(in, semester->Solvers.emplace_back());
    App().TheInfo.ShowSolvers(static_cast<int32_t>(semester->Solvers.size()));
  }
  EnableSemesterControls();
  return semester;
}

void Semester::SaveTo(TextWriter& out) const {
  for (const auto& solver : Solvers) solver.WriteRecord(out);
}

std::vector<Skola> LoadSchoolFile(const std::filesystem::path& path) {
  TextReader in(ReadWholeFile(path));
  return ReadSchools(in);
}

std::unique_ptr<Semester> LoadSemesterFile(const std::filesystem::path& path) {
  TextReader in(ReadWholeFile(path));
  return Semester::CreateFromFile(in);
}

void SaveSemesterFile(const Semester& semester, const std::filesystem::path& path) {
  std::ostringstream bytes;
  TextWriter out(bytes);
  semester.SaveTo(out);
  // The semester is the one file a user keeps working on; the replaced
  // version stays as a backup beside it.
  WriteWholeFile(path, bytes.view(), {.keepBackup = true});
}
