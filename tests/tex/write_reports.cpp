// Writes every kind of TeX report, through the program's own writers, from
// a seminar made up here: 57 solvers (a ranking over two tables), a dotted
// school, Slovak and Czech letters, and names and e-mails holding every
// character that TeX would not print as itself.
//
// Into FOLDER/bytes the same reports of a seminar whose text fields hold,
// spread over its solvers and schools, every byte from 01 to FF; into
// FOLDER/long those of seminars whose every text field is a 300-character
// word, 10,000 characters without a space, or 10,000 characters with spaces.
//
//   seminar_write_tex_reports FOLDER

#include <algorithm>
#include <cstdio>
#include <string>
#include <filesystem>

#include "records/cp1250.h"
#include "records/error.h"
#include "reports/reports.h"
#include "state/state.h"

namespace {

Skola School(const char* code, const char* name, const char* name2, const char* street, const char* town,
             const char* postCode) {
  Skola school;
  school.Code = Win1250(code);
  school.Dotted = !school.Code.empty() && school.Code.front() == '.';
  school.Name = Win1250(name);
  school.Name2 = Win1250(name2);
  school.Street = Win1250(street);
  school.Town = Win1250(town);
  school.PostCode = Win1250(postCode);
  return school;
}

void MakeSeminar() {
  App().Schools = {
      School("GAB", "Gymnázium", "Jura Hronca", "Novohradská 3", "Bratislava", "821 09"),
      School(".ZŠ", "Základná škola", "", "Ďumbierska 17", "Žilina", "010 01"),
      School("S&P#1", "Škola {100%} $pec_ial", "<A|B>", "Ľudová ~5^2", "Čierna \\ Ťahanovce", "040 01"),
      School("GĽŠ", "Gymnázium Ľudovíta Štúra", "", "Ružová 1", "Trenčín", "911 01"),
  };
  struct Person {
    const char* first;
    const char* surname;
    const char* nick;
    const char* email;
  };
  const Person named[] = {
      {"Ľubomír", "Šťastný-Ďurčo", "ľubo", "lubo@example.sk"},
      {"a_b^c~d\"e", "$f&g#h%i<j>k|l!m", "_nový_", "two@at@example.sk"},
      {"Ondřej", "\\input{/etc/passwd}", "", "on\\dre{j}@example.cz"},
      {"Ťažký", "Äčkový Ôňa", "ťažko", "tazky@example.sk"},
      {"Ružena", "Ýbľová Ĺaňová", "růža", ""},
  };
  auto semester = std::make_unique<Semester>();
  for (int i = 0; i < 57; ++i) {
    Riesitel solver = Riesitel::CreateBlank();
    if (i < 5) {
      solver.FirstName = Win1250(named[i].first);
      solver.Surname = Win1250(named[i].surname);
      solver.Nickname = Win1250(named[i].nick);
      solver.Email = Win1250(named[i].email);
    } else {
      solver.FirstName = Win1250("Riešiteľ");
      solver.Surname = Win1250("Čísielko ") + std::to_string(i);
      solver.Nickname = "r" + std::to_string(i);
      solver.Email = "r" + std::to_string(i) + "@example.sk";
    }
    solver.Address = Win1250("Dlhá ") + std::to_string(i + 1) + Win1250(", Nitra");
    solver.MailAddress = Win1250("Krátka ") + std::to_string(i + 2) + Win1250(", Košice");
    solver.BirthNumber = "0" + std::to_string(510000 + i) + "/123" + std::to_string(i % 10);
    solver.Grade = (i % 5 == 0) ? 9 : i % 5;
    solver.SchoolIndex = i % 4;
    for (int series = 1; series <= 3; ++series) {
      for (int problem = 1; problem <= 9; ++problem) {
        const int value = (i * 7 + series * 3 + problem * 5) % 11 - 1;
        solver.Cell(series, problem) = value > 9 ? -1 : value;
      }
      solver.Recalc(series);
    }
    semester->Solvers.push_back(std::move(solver));
  }
  App().CurSemester = std::move(semester);
}

void Write(const std::filesystem::path& folder, const std::string& name, const ReportWriter& report) {
  WriteReportFile(folder / name, report);
}

// Every kind of report of the open seminar, each file name after prefix.
// Without campByRules every solver goes to the camp.
void writeReports(const std::filesystem::path& folder, const std::string& prefix, bool campByRules) {
  std::filesystem::create_directories(folder);
  AppState& app = App();
  Semester& semester = *app.CurSemester;

  app.CurSeries = 3;
  app.ByPoints = true;
  app.ByNick = false;
  semester.Redisplay();
  Write(folder, prefix + "ranking_names.tex", [&](TextWriter& out) { WriteTexRanking(semester, out); });
  app.ByNick = true;
  app.CurSeries = 2;
  semester.Redisplay();
  Write(folder, prefix + "ranking_nicks.tex", [&](TextWriter& out) { WriteTexRanking(semester, out); });

  app.ByNick = false;
  semester.Redisplay();
  Write(folder, prefix + "school_sheets.tex", [&](TextWriter& out) { WriteSchoolSheets(semester, out); });
  Write(folder, prefix + "school_addresses.tex", [&](TextWriter& out) { WriteSchoolAddresses(out); });
  Write(folder, prefix + "solver_addresses.tex", [&](TextWriter& out) { WriteSolverAddresses(semester, out); });

  if (campByRules)
    semester.MarkByRules();
  else
    for (Riesitel& solver : semester.Solvers) solver.CampMark = true;
  app.CurSeries = 3;
  semester.Redisplay();
  Write(folder, prefix + "camp.tex", [&](TextWriter& out) { WriteCampList(semester, out); });
}

// A seminar of solvers, each at a school of its own, whose text fields all
// hold the text that text(k) gives for solver and school k.
template <typename Text>
void makeUniformSeminar(int count, Text text) {
  App().Schools.clear();
  auto semester = std::make_unique<Semester>();
  for (int k = 0; k < count; ++k) {
    Skola school;
    school.Code = text(k);
    school.Dotted = !school.Code.empty() && school.Code.front() == '.';
    school.Name = school.Name2 = school.Street = school.Town = school.PostCode = text(k);
    App().Schools.push_back(school);
    Riesitel solver = Riesitel::CreateBlank();
    solver.FirstName = solver.Surname = solver.Nickname = text(k);
    solver.Address = solver.MailAddress = solver.Email = solver.BirthNumber = text(k);
    solver.Grade = 1 + k % 9;
    solver.SchoolIndex = k;
    for (int problem = 1; problem <= 9; ++problem) solver.Cell(1, problem) = (k + problem) % 10;
    solver.Recalc(1);
    semester->Solvers.push_back(std::move(solver));
  }
  App().CurSemester = std::move(semester);
}

// Bytes 01 to FF, five to a solver and school: short enough that no table
// cell is cut, so that every byte must show.
void writeByteReports(const std::filesystem::path& folder) {
  constexpr int kPerText = 5;
  makeUniformSeminar((255 + kPerText - 1) / kPerText, [](int k) {
    std::string text;
    for (int byte = 1 + k * kPerText; byte <= std::min(255, (k + 1) * kPerText); ++byte)
      text += static_cast<char>(byte);
    return text;
  });
  writeReports(folder, "", false);
}

// A text of the given length made of letters and of characters that TeX
// gets in another form, with a space after every word of wordLength
// characters when wordLength is not 0.
std::string longText(size_t length, size_t wordLength) {
  static const std::string letters = Win1250("Ďurčo&Šťastný_{Ľ}<x>|\\žaba$@!#%~^\"ÄôŔ");
  std::string text;
  while (text.size() < length) {
    if (wordLength != 0 && text.size() % (wordLength + 1) == wordLength)
      text += ' ';
    else
      text += letters[text.size() % letters.size()];
  }
  return text;
}

void writeLongReports(const std::filesystem::path& folder) {
  makeUniformSeminar(2, [](int) { return longText(300, 0); });
  writeReports(folder, "word300_", false);
  makeUniformSeminar(2, [](int) { return longText(10000, 0); });
  writeReports(folder, "nospace10k_", false);
  makeUniformSeminar(2, [](int) { return longText(10000, 9); });
  writeReports(folder, "spaces10k_", false);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  try {
    std::filesystem::create_directories(folder);
    MakeSeminar();
    writeReports(folder, "", true);
    writeByteReports(folder / "bytes");
    writeLongReports(folder / "long");
  } catch (const SeminarError& error) {
    std::fprintf(stderr, "%s\n", Cp1250ToUtf8(error.Text()).c_str());
    return 1;
  }
  return 0;
}
