#pragma once
// Generated semesters that look like real ones: Slovak names in
// Windows-1250, nicknames, addresses, a school database of 50 schools and
// points in all three series, with the sums computed as a points entry
// would compute them.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "records/cp1250.h"
#include "records/records.h"
#include "state/state.h"

namespace bench_data {

inline std::vector<Skola> MakeSchools() {
  static const char* const kinds[] = {"Gymnázium", "Základná škola", "Stredná priemyselná škola", "Obchodná akadémia"};
  static const char* const towns[] = {"Bratislava", "Košice", "Žilina", "Prešov", "Banská Bystrica",
                                      "Nitra",      "Trnava", "Trenčín", "Poprad", "Šaľa"};
  std::vector<Skola> schools;
  for (int i = 0; i < 50; ++i) {
    Skola school;
    // Every fifth school is one of the marked ones, whose code starts with ".".
    if (i % 5 == 0) school.Code += '.';
    school.Code += static_cast<char>('A' + i % 26);
    school.Code += static_cast<char>('A' + (i * 7) % 26);
    school.Code += std::to_string(i);
    school.Dotted = school.Code.front() == '.';
    school.Name = Win1250(kinds[i % 4]);
    school.Name2 = i % 3 == 0 ? Win1250("Ľudovíta Štúra") : std::string();
    school.Street = Win1250("Školská ") + std::to_string(i + 1);
    school.Town = Win1250(towns[i % 10]);
    school.PostCode = std::to_string(81101 + i * 37);
    schools.push_back(std::move(school));
  }
  return schools;
}

enum class Totals { Mixed, AllEqual };

// Mixed: each solver hands in about half of the problems of a series, and
// skips a series now and then, so totals spread over the whole range with
// many ties, as in a real ranking. AllEqual: nobody has points yet, the
// state of every semester before the first series is marked.
inline Semester MakeSemester(size_t count, Totals totals, uint32_t seed = 2024) {
  static const char* const firstNames[] = {"Ján",   "Mária", "Ľubomír", "Žofia",  "Štefan", "Katarína",
                                           "Peter", "Zuzana", "Ďurko",  "Tímea",  "Ondrej", "Ivana"};
  static const char* const surnames[] = {"Kováč",  "Horváthová", "Šťastný", "Ďurica", "Čierna", "Ľalík",
                                         "Nováková", "Žiak",     "Mráz",    "Tóth",   "Hrušovský", "Bieliková"};
  static const char* const streets[] = {"Hlavná", "Štúrova", "Mierová", "Ružová", "Záhradná", "Čsl. armády"};
  std::mt19937 rng(seed);
  auto pick = [&rng](const auto& list) {
    return std::string(list[std::uniform_int_distribution<size_t>(0, std::size(list) - 1)(rng)]);
  };
  auto number = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

  Semester semester;
  semester.Solvers.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    Riesitel solver = Riesitel::CreateBlank();
    solver.FirstName = Win1250(pick(firstNames));
    solver.Surname = Win1250(pick(surnames));
    solver.SchoolIndex = number(0, 49);
    solver.Grade = number(1, 4);
    solver.Nickname = Win1250(pick(surnames).substr(0, 4)) + std::to_string(i % 1000);
    solver.Address = Win1250(pick(streets)) + " " + std::to_string(number(1, 120)) + ", " +
                     std::to_string(number(80000, 99999)) + Win1250(" Trenčín");
    solver.MailAddress = i % 4 == 0 ? Win1250("Internát, Palárikova 5, 040 01 Košice") : solver.Address;
    solver.Email = "riesitel" + std::to_string(i) + "@example.sk";
    solver.Web = i % 10 == 0 ? "http://example.sk/~r" + std::to_string(i) : std::string();
    solver.BirthNumber = std::to_string(number(800000, 999999)) + "/" + std::to_string(number(1000, 9999));
    solver.IdCard = "EA" + std::to_string(number(100000, 999999));
    solver.Phone = "09" + std::to_string(number(10000000, 99999999));
    if (totals == Totals::Mixed) {
      for (int series = 1; series <= 3; ++series) {
        if (number(0, 9) < 8)
          for (int problem = 1; problem <= 9; ++problem)
            solver.Cell(series, problem) = number(0, 1) ? number(0, 9) : -1;
      }
    }
    for (int series = 1; series <= 3; ++series) solver.Recalc(series);
    semester.Solvers.push_back(std::move(solver));
  }
  return semester;
}

}  // namespace bench_data
