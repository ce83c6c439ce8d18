// Writes every kind of TeX report, through the program's own writers, from
// a seminar made up here: 57 solvers (a ranking over two tables), a dotted
// school, Slovak and Czech letters, and names and e-mails holding every
// character that TeX would not print as itself.
//
//   seminar_write_tex_reports FOLDER

#include <cstdio>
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

void Write(const std::filesystem::path& folder, const char* name, const ReportWriter& report) {
  WriteReportFile(folder / name, report);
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
    AppState& app = App();
    Semester& semester = *app.CurSemester;

    app.CurSeries = 3;
    app.ByPoints = true;
    semester.Redisplay();
    Write(folder, "ranking_names.tex", [&](TextWriter& out) { WriteTexRanking(semester, out); });
    app.ByNick = true;
    app.CurSeries = 2;
    semester.Redisplay();
    Write(folder, "ranking_nicks.tex", [&](TextWriter& out) { WriteTexRanking(semester, out); });

    app.ByNick = false;
    semester.Redisplay();
    Write(folder, "school_sheets.tex", [&](TextWriter& out) { WriteSchoolSheets(semester, out); });
    Write(folder, "school_addresses.tex", [&](TextWriter& out) { WriteSchoolAddresses(out); });
    Write(folder, "solver_addresses.tex", [&](TextWriter& out) { WriteSolverAddresses(semester, out); });

    semester.MarkByRules();
    app.CurSeries = 3;
    semester.Redisplay();
    Write(folder, "camp.tex", [&](TextWriter& out) { WriteCampList(semester, out); });
  } catch (const SeminarError& error) {
    std::fprintf(stderr, "%s\n", Cp1250ToUtf8(error.Text()).c_str());
    return 1;
  }
  return 0;
}
