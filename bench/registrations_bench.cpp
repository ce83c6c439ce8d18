// Speed of a registration table to its preview: the CSV read, the columns
// guessed, every row's school looked up in a school database of a
// country's size, its grade read, and the duplicates against the
// semester's solvers and the other rows.

#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/registrations.h"
#include "records/cp1250.h"
#include "semester_data.h"

namespace {

const char* const kKinds[] = {"Gymnázium", "Základná škola", "Stredná priemyselná škola", "Obchodná akadémia",
                              "Spojená škola"};
const char* const kStreets[] = {"Hlavná", "Školská", "Mierová", "Ružová", "Komenského", "Štúrova", "Hradská"};

std::string Town(size_t i) { return "Mesto" + std::to_string(i); }

// Three thousand schools in six hundred towns, as many as a country has.
SchoolList ManySchools() {
  SchoolList schools;
  for (size_t i = 0; i < 3000; ++i)
    schools.emplace_back("S" + std::to_string(i), win1250(kKinds[i % 5]), i % 4 == 0 ? win1250("Ľudovíta Štúra") : "",
                         win1250(kStreets[i % 7]) + " " + std::to_string(i % 40 + 1), win1250(Town(i / 5)), "01001");
  return schools;
}

// A form's export: every row's school written its own way.
std::string FormTable(size_t rows) {
  std::mt19937 rng(7);
  std::ostringstream out;
  out << "Časová pečiatka,Meno a priezvisko,Škola,Ročník,E-mail\r\n";
  const char* const grades[] = {"9", "kvinta", "1. ročník SŠ", "II.", "tretí", "oktáva"};
  for (size_t i = 0; i < rows; ++i) {
    const size_t school = rng() % 3000;
    out << "2026/09/01,Ján Novák" << i << ",\"" << kKinds[school % 5] << " " << kStreets[school % 7] << " "
        << school % 40 + 1 << ", " << Town(school / 5) << "\"," << grades[i % 6] << ",jan" << i << "@example.sk\r\n";
  }
  return out.str();
}

void BM_RegistrationPreview(benchmark::State& state) {
  const SchoolList schools = ManySchools();
  const Semester semester = bench_data::MakeSemester(1000, bench_data::Totals::Mixed);
  const std::string bytes = FormTable(static_cast<size_t>(state.range(0)));
  size_t sure = 0;
  for (auto _ : state) {
    std::istringstream in(bytes);
    const Table table = readTable(in);
    const SchoolMatcher matcher(schools);
    const Registrations made = previewRegistrations(table, guessColumns(table.rows[0]), false, semester, matcher);
    sure = 0;
    for (const RegistrationRow& row : made.rows) sure += row.solver.schoolIndex >= 0 ? 1 : 0;
    benchmark::DoNotOptimize(made.rows.data());
  }
  state.counters["sure_schools"] = static_cast<double>(sure);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RegistrationPreview)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
