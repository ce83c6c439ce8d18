// Linking and ranking a school year of two parts of 100,000 solvers each:
// the summer part holds most of the winter's people (half of them with a
// birth number, written with or without its blanks and "/"), some moved to
// another school, and newcomers.

#include <benchmark/benchmark.h>

#include <string>

#include "records/cp1250.h"
#include "scoring/school_year.h"
#include "semester_data.h"

namespace {

// A surname of its own for each solver: a real seminar's names repeat
// only now and then, unlike the generator's twelve.
std::string suffix(size_t i) {
  std::string text;
  for (; i > 0; i /= 26) text += static_cast<char>('a' + i % 26);
  return text;
}

struct Year {
  Semester winter;
  Semester summer;
};

Year makeYear(size_t count) {
  Year year{bench_data::MakeSemester(count, bench_data::Totals::Mixed, 1),
            bench_data::MakeSemester(count, bench_data::Totals::Mixed, 2)};
  for (size_t i = 0; i < count; ++i) {
    Solver& w = year.winter.solvers[i];
    w.setSurname(std::string(w.surname()) + suffix(i));
    const std::string birthNumber = std::to_string(1000000000 + i * 7);
    if (i % 2 == 0) w.setBirthNumber(birthNumber.substr(0, 6) + "/" + birthNumber.substr(6));
    Solver& s = year.summer.solvers[i];
    if (i % 10 == 9) {  // a newcomer
      s.setSurname(std::string(s.surname()) + "x" + suffix(i));
      continue;
    }
    s.setFirstName(w.firstName());
    s.setSurname(w.surname());
    s.schoolIndex = i % 50 == 7 ? (w.schoolIndex + 1) % 50 : w.schoolIndex;
    if (i % 4 == 0) s.setBirthNumber(birthNumber);
  }
  return year;
}

void BM_LinkAndRankYear(benchmark::State& state) {
  const Year year = makeYear(static_cast<size_t>(state.range(0)));
  const SchoolList schools = bench_data::MakeSchools();
  size_t questions = 0;
  for (auto _ : state) {
    const YearLinks links = linkYear(year.winter.solvers, year.summer.solvers, schools, {});
    std::vector<YearEntry> ranking = rankYear(year.winter.solvers, year.summer.solvers, links);
    markSuccessful(ranking, {});
    benchmark::DoNotOptimize(ranking.data());
    questions = links.questions.size();
  }
  state.counters["questions"] = static_cast<double>(questions);
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_LinkAndRankYear)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
