#pragma once
// Generated semesters that look like real ones: Slovak names in
// Windows-1250, nicknames, addresses, a school database of 50 schools and
// points in all three series, with the sums computed as a points entry
// would compute them.

#include <array>
#include <cstdint>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "files/datafiles.h"
#include "files/safe_save.h"
#include "files/textfile.h"
#include "records/cp1250.h"
#include "records/records.h"
#include "scoring/series_score.h"

namespace bench_data {

inline std::vector<School> MakeSchools() {
  static const char* const kinds[] = {"Gymnázium", "Základná škola", "Stredná priemyselná škola", "Obchodná akadémia"};
  static const char* const towns[] = {"Bratislava", "Košice", "Žilina",  "Prešov", "Banská Bystrica",
                                      "Nitra",      "Trnava", "Trenčín", "Poprad", "Šaľa"};
  std::vector<School> schools;
  for (int i = 0; i < 50; ++i) {
    std::string code;
    // Every fifth school is one of the marked ones, whose code starts with ".".
    if (i % 5 == 0) code += '.';
    code += static_cast<char>('A' + i % 26);
    code += static_cast<char>('A' + (i * 7) % 26);
    code += std::to_string(i);
    schools.emplace_back(code, win1250(kinds[i % 4]), i % 3 == 0 ? win1250("Ľudovíta Štúra") : std::string(),
                         win1250("Školská ") + std::to_string(i + 1), win1250(towns[i % 10]),
                         std::to_string(81101 + i * 37));
  }
  return schools;
}

enum class Totals { Mixed, AllEqual };

// Mixed: each solver hands in about half of the problems of a series, and
// skips a series now and then, so totals spread over the whole range with
// many ties, as in a real ranking. AllEqual: nobody has points yet, the
// state of every semester before the first series is marked.
inline Semester MakeSemester(size_t count, Totals totals, uint32_t seed = 2024) {
  static const char* const firstNames[] = {"Ján",   "Mária",  "Ľubomír", "Žofia", "Štefan", "Katarína",
                                           "Peter", "Zuzana", "Ďurko",   "Tímea", "Ondrej", "Ivana"};
  static const char* const surnames[] = {"Kováč",    "Horváthová", "Šťastný", "Ďurica", "Čierna",    "Ľalík",
                                         "Nováková", "Žiak",       "Mráz",    "Tóth",   "Hrušovský", "Bieliková"};
  static const char* const streets[] = {"Hlavná", "Štúrova", "Mierová", "Ružová", "Záhradná", "Čsl. armády"};
  std::mt19937 rng(seed);
  auto pick = [&rng](const auto& list) {
    return std::string(list[std::uniform_int_distribution<size_t>(0, std::size(list) - 1)(rng)]);
  };
  auto number = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

  Semester semester;
  semester.solvers.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    Solver solver = Solver::blank();
    // The texts go in at once, as reading a semester file puts them, so the
    // solvers' blocks lie in memory as they do in the program.
    std::array<std::string, Solver::kTexts> texts;
    texts[Solver::kFirstName] = win1250(pick(firstNames));
    texts[Solver::kSurname] = win1250(pick(surnames));
    solver.schoolIndex = number(0, 49);
    solver.grade = number(1, 4);
    texts[Solver::kNickname] = win1250(pick(surnames).substr(0, 4)) + std::to_string(i % 1000);
    texts[Solver::kAddress] = win1250(pick(streets)) + " " + std::to_string(number(1, 120)) + ", " +
                              std::to_string(number(80000, 99999)) + win1250(" Trenčín");
    texts[Solver::kMailAddress] =
        i % 4 == 0 ? win1250("Internát, Palárikova 5, 040 01 Košice") : texts[Solver::kAddress];
    texts[Solver::kEmail] = "riesitel" + std::to_string(i) + "@example.sk";
    texts[Solver::kWeb] = i % 10 == 0 ? "http://example.sk/~r" + std::to_string(i) : std::string();
    texts[Solver::kBirthNumber] = std::to_string(number(800000, 999999)) + "/" + std::to_string(number(1000, 9999));
    texts[Solver::kIdCard] = "EA" + std::to_string(number(100000, 999999));
    texts[Solver::kPhone] = "09" + std::to_string(number(10000000, 99999999));
    Solver::Texts views;
    for (size_t text = 0; text < texts.size(); ++text) views[text] = texts[text];
    solver.setTexts(views);
    if (totals == Totals::Mixed) {
      for (int series = 1; series <= 3; ++series) {
        if (number(0, 9) < 8)
          for (int problem = 1; problem <= 9; ++problem)
            solver.cell(series, problem) = number(0, 1) ? number(0, 9) : -1;
      }
    }
    for (int series = 1; series <= 3; ++series) recalculateSeries(solver, series);
    semester.solvers.push_back(std::move(solver));
  }
  return semester;
}

// A seminar folder as the program finds it at start-up: data/zoln.sko with
// the 50 schools and data/zoln.csv with `count` solvers of mixed totals.
inline void WriteSeminarFolder(const std::filesystem::path& folder, size_t count) {
  std::filesystem::create_directories(folder / "data");
  std::ostringstream bytes;
  TextWriter out(bytes);
  for (const School& school : MakeSchools()) {
    for (const std::string_view field :
         {school.code(), school.name(), school.name2(), school.street(), school.town()}) {
      out.write(field);
      out.write(";");
    }
    out.writeLine(school.postCode());
  }
  writeWholeFile(folder / "data" / "zoln.sko", bytes.view());
  saveSemesterFile(MakeSemester(count, Totals::Mixed), folder / "data" / "zoln.csv");
}

}  // namespace bench_data
