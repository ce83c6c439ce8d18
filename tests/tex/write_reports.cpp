// Writes every kind of TeX report, through the program's own writers, from
// a seminar made up here: 57 solvers (a ranking over two tables), a dotted
// school, Slovak and Czech letters, and names and e-mails holding every
// character that TeX would not print as itself.
//
// Into FOLDER/bytes the same reports of a seminar whose text fields hold,
// spread over its solvers and schools, every byte from 01 to FF; into
// FOLDER/long those of seminars whose every text field is a 300-character
// word, 10,000 characters without a space, or 10,000 characters with spaces.
// The diplomas and invitations come from the templates in TEMPLATES.
//
//   seminar_write_tex_reports FOLDER TEMPLATES

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "files/file_read.h"
#include "records/cp1250.h"
#include "records/error.h"
#include "reports/letters.h"
#include "reports/reports.h"
#include "scoring/camp.h"
#include "scoring/series_score.h"

namespace {

School MakeSchool(const char* code, const char* name, const char* name2, const char* street, const char* town,
                  const char* postCode) {
  School school(win1250(code), win1250(name), win1250(name2), win1250(street), win1250(town), win1250(postCode));
  return school;
}

SchoolList schools;
std::string diplomaTemplate, solverTemplate, schoolTemplate;

std::unique_ptr<Semester> MakeSeminar() {
  schools = {
      MakeSchool("GAB", "Gymnázium", "Jura Hronca", "Novohradská 3", "Bratislava", "821 09"),
      MakeSchool(".ZŠ", "Základná škola", "", "Ďumbierska 17", "Žilina", "010 01"),
      MakeSchool("S&P#1", "Škola {100%} $pec_ial", "<A|B>", "Ľudová ~5^2", "Čierna \\ Ťahanovce", "040 01"),
      MakeSchool("GĽŠ", "Gymnázium Ľudovíta Štúra", "", "Ružová 1", "Trenčín", "911 01"),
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
    Solver solver = Solver::blank();
    if (i < 5) {
      solver.setFirstName(win1250(named[i].first));
      solver.setSurname(win1250(named[i].surname));
      solver.setNickname(win1250(named[i].nick));
      solver.setEmail(win1250(named[i].email));
    } else {
      solver.setFirstName(win1250("Riešiteľ"));
      solver.setSurname(win1250("Čísielko ") + std::to_string(i));
      solver.setNickname("r" + std::to_string(i));
      solver.setEmail("r" + std::to_string(i) + "@example.sk");
    }
    solver.setAddress(win1250("Dlhá ") + std::to_string(i + 1) + win1250(", Nitra"));
    solver.setMailAddress(win1250("Krátka ") + std::to_string(i + 2) + win1250(", Košice"));
    solver.setBirthNumber("0" + std::to_string(510000 + i) + "/123" + std::to_string(i % 10));
    solver.grade = (i % 5 == 0) ? 9 : i % 5;
    solver.schoolIndex = i % 4;
    for (int series = 1; series <= 3; ++series) {
      for (int problem = 1; problem <= 9; ++problem) {
        const int value = (i * 7 + series * 3 + problem * 5) % 11 - 1;
        solver.cell(series, problem) = value > 9 ? -1 : value;
      }
      recalculateSeries(solver, series);
    }
    semester->solvers.push_back(std::move(solver));
  }
  return semester;
}

void Write(const std::filesystem::path& folder, const std::string& name, const ReportWriter& report) {
  writeReportFile(folder / name, report);
}

// Every kind of report of the seminar, each file name after prefix.
// Without campByRules every solver goes to the camp.
void writeReports(Semester& semester, const std::filesystem::path& folder, const std::string& prefix,
                  bool campByRules) {
  std::filesystem::create_directories(folder);
  ViewSettings settings{3, true, false};
  const auto report = [&] {
    buildView(semester, settings);
    return ReportContext{semester, schools, settings};
  };

  Write(folder, prefix + "ranking_names.tex", [&](TextWriter& out) { writeTexRanking(report(), out); });
  settings.byNickname = true;
  settings.series = 2;
  Write(folder, prefix + "ranking_nicks.tex", [&](TextWriter& out) { writeTexRanking(report(), out); });

  settings.byNickname = false;
  // Categories named with TeX's special characters, one nobody is in, and
  // grades in none of them.
  const Categories categories{{win1250("Mladší {100%} $pec_ial & #1"), {9, 1}},
                              {win1250("\\input{/etc/passwd} ~^|<>"), {2, 3, 4}},
                              {win1250("Nikto"), {7}}};
  Write(folder, prefix + "ranking_categories.tex", [&](TextWriter& out) {
    ReportContext parts = report();
    parts.categories = categories;
    writeTexRanking(parts, out);
  });
  Write(folder, prefix + "school_sheets.tex", [&](TextWriter& out) { writeSchoolSheets(report(), out); });
  Write(folder, prefix + "school_addresses.tex", [&](TextWriter& out) { writeSchoolAddresses(schools, out); });
  Write(folder, prefix + "solver_addresses.tex", [&](TextWriter& out) { writeSolverAddresses(semester, out); });

  if (campByRules)
    markForCamp(semester, schools);
  else
    for (Solver& solver : semester.solvers) solver.campMark = true;
  settings.series = 3;
  Write(folder, prefix + "camp.tex", [&](TextWriter& out) { writeCampList(report(), out); });

  // Diplomas for the ten first places of the main seminar, with places
  // shared across the tenth; for everybody in the others, so that every
  // text shows. The invitations for everybody marked.
  const LetterTexts texts{win1250("Zimný semester 2026/27 – {100%} & Ďaleko")};
  DiplomaChoice choice;
  if (!campByRules) choice.whom = DiplomaChoice::Whom::CampMarked;
  Write(folder, prefix + "diplomas.tex",
        [&](TextWriter& out) { writeDiplomas(report(), choice, texts, diplomaTemplate, out); });
  choice.textsOnly = true;
  choice.whom = DiplomaChoice::Whom::AtLeastPoints;
  choice.points = campByRules ? 60 : 0;
  // From results not yet final: "predbežné" at each page's foot.
  const LetterTexts preliminary{texts.semesterTitle, true};
  Write(folder, prefix + "diplomas_texts.tex",
        [&](TextWriter& out) { writeDiplomas(report(), choice, preliminary, diplomaTemplate, out); });
  Write(folder, prefix + "invitations.tex", [&](TextWriter& out) {
    writeInvitations(report(), texts, {solverTemplate, schoolTemplate}, out);
  });
}

// A seminar of solvers, each at a school of its own, whose text fields all
// hold the text that text(k) gives for solver and school k.
template <typename Text>
std::unique_ptr<Semester> makeUniformSeminar(int count, Text text) {
  schools.clear();
  auto semester = std::make_unique<Semester>();
  for (int k = 0; k < count; ++k) {
    const std::string t = text(k);
    School school(t, t, t, t, t, t);
    schools.push_back(school);
    Solver solver = Solver::blank();
    for (const Solver::Text field : {Solver::kFirstName, Solver::kSurname, Solver::kNickname, Solver::kAddress,
                                     Solver::kMailAddress, Solver::kEmail, Solver::kBirthNumber})
      solver.setText(field, t);
    solver.grade = 1 + k % 9;
    solver.schoolIndex = k;
    for (int problem = 1; problem <= 9; ++problem) solver.cell(1, problem) = (k + problem) % 10;
    recalculateSeries(solver, 1);
    semester->solvers.push_back(std::move(solver));
  }
  return semester;
}

// Bytes 01 to FF, five to a solver and school: short enough that no table
// cell is cut, so that every byte must show.
void writeByteReports(const std::filesystem::path& folder) {
  constexpr int kPerText = 5;
  const auto semester = makeUniformSeminar((255 + kPerText - 1) / kPerText, [](int k) {
    std::string text;
    for (int byte = 1 + k * kPerText; byte <= std::min(255, (k + 1) * kPerText); ++byte)
      text += static_cast<char>(byte);
    return text;
  });
  writeReports(*semester, folder, "", false);
}

// A text of the given length made of letters and of characters that TeX
// gets in another form, with a space after every word of wordLength
// characters when wordLength is not 0.
std::string longText(size_t length, size_t wordLength) {
  static const std::string letters = win1250("Ďurčo&Šťastný_{Ľ}<x>|\\žaba$@!#%~^\"ÄôŔ");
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
  writeReports(*makeUniformSeminar(2, [](int) { return longText(300, 0); }), folder, "word300_", false);
  writeReports(*makeUniformSeminar(2, [](int) { return longText(10000, 0); }), folder, "nospace10k_", false);
  writeReports(*makeUniformSeminar(2, [](int) { return longText(10000, 9); }), folder, "spaces10k_", false);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FOLDER TEMPLATES\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::filesystem::path templates = argv[2];
  try {
    diplomaTemplate = readWholeFile(templates / "diplom.tex");
    solverTemplate = readWholeFile(templates / "pozvanka.tex");
    schoolTemplate = readWholeFile(templates / "pozvanka_skola.tex");
    std::filesystem::create_directories(folder);
    writeReports(*MakeSeminar(), folder, "", true);
    writeByteReports(folder / "bytes");
    writeLongReports(folder / "long");
  } catch (const SeminarError& error) {
    std::fprintf(stderr, "%s\n", cp1250ToUtf8(error.text()).c_str());
    return 1;
  }
  return 0;
}
