// The school year: who in the winter part is who in the summer part, the
// year's ranking with shared places, and the rules of success.

#include <gtest/gtest.h>

#include "records/cp1250.h"
#include "scoring/school_year.h"
#include "support/builders.h"

namespace {

const SchoolList kSchools = {makeSchool("GAB"), makeSchool("ZS"), makeSchool(".SPS")};

// "First Surname@school/birth number=total", UTF-8; school an index into
// kSchools, the birth number and total optional.
Solver person(const std::string& line) {
  std::string rest = line;
  int32_t total = 0;
  if (const auto at = rest.find('='); at != std::string::npos) {
    total = std::stoi(rest.substr(at + 1));
    rest.erase(at);
  }
  std::string birthNumber;
  if (const auto at = rest.find('/'); at != std::string::npos) {
    birthNumber = rest.substr(at + 1);
    rest.erase(at);
  }
  int school = 0;
  if (const auto at = rest.find('@'); at != std::string::npos) {
    school = std::stoi(rest.substr(at + 1));
    rest.erase(at);
  }
  const auto blank = rest.find(' ');
  Solver solver = makeSolver(rest.substr(blank + 1), total, school);
  solver.setFirstName(win1250(rest.substr(0, blank)));
  solver.setBirthNumber(birthNumber);
  return solver;
}

std::vector<Solver> part(std::initializer_list<const char*> lines) {
  std::vector<Solver> solvers;
  for (const char* line : lines) solvers.push_back(person(line));
  return solvers;
}

// "w-s" for each winter solver linked, in winter order; then "w?s" for
// each question ("w?s" another school, "w!s" several candidates, "w~s" a
// choice the rules would now decide; "=1" chosen same, "=0" other), by
// winter solver.
std::string described(const YearLinks& links) {
  std::string text;
  for (size_t w = 0; w < links.summerOf.size(); ++w)
    if (links.summerOf[w] >= 0) text += std::to_string(w) + "-" + std::to_string(links.summerOf[w]) + " ";
  for (const YearQuestion& q : links.questions) {
    text += std::to_string(q.winter) +
            (q.why == YearQuestion::Why::OtherSchool         ? "?"
             : q.why == YearQuestion::Why::SeveralCandidates ? "!"
                                                             : "~") +
            std::to_string(q.summer);
    if (q.same) text += *q.same ? "=1" : "=0";
    text += " ";
  }
  return text;
}

HandChoice choice(const std::vector<Solver>& winter, int32_t w, const std::vector<Solver>& summer, int32_t s,
                  bool same) {
  return {partSolverKeys(winter, kSchools)[static_cast<size_t>(w)],
          partSolverKeys(summer, kSchools)[static_cast<size_t>(s)], same};
}

TEST(YearLinks, TheRulesOfOnePerson) {
  struct Case {
    const char* name;
    std::vector<Solver> winter;
    std::vector<Solver> summer;
    const char* expected;  // links "w-s", questions "w?s" (other school) and "w!s" (several candidates)
  };
  const Case cases[] = {
      {"equal birth numbers, blanks and / aside, decide over names and schools", part({"Ema Abel@0/0251 01/1234"}),
       part({"Emka Ablová@1/0251011234"}), "0-0 "},
      {"different birth numbers: two people, whatever the names", part({"Ema Abel@0/025101/1234"}),
       part({"Ema Abel@0/025101/9999"}), ""},
      {"one without a birth number: folded names and school", part({"Ľubomír  Šťastný@0/025101/1234"}),
       part({"lubomir stastny@0"}), "0-0 "},
      {"the same name at another school is asked", part({"Ján Novák@0"}), part({"Jan Novak@1"}), "0?0 "},
      {"the same name at another school with both birth numbers different is not", part({"Ján Novák@0/1"}),
       part({"Ján Novák@1/2"}), ""},
      {"one name twice in the winter part: no link, both asked", part({"Eva Kováčová@0", "Eva Kováčová@0"}),
       part({"Eva Kováčová@0"}), "0!0 1!0 "},
      {"a birth number twice in the summer part", part({"Ida Malá@0/11"}), part({"Ida Malá@0/11", "Ida Malá@0/1 1"}),
       "0!0 0!1 "},
      {"a person in one part only", part({"Adam Zima@0", "Beáta Jar@1"}), part({"Cyril Leto@0", "Beáta Jar@1"}),
       "1-1 "},
      {"a linked solver is not asked about a namesake elsewhere", part({"Jozef Mak@0"}),
       part({"Jozef Mak@0", "Jozef Mak@2"}), "0-0 "},
      {"no name pairs nobody", part({" @0"}), part({" @0"}), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(described(linkYear(c.winter, c.summer, kSchools, {})), c.expected);
  }
}

TEST(YearLinks, HandChoicesAreKeptWhereBothSolversStillExist) {
  const std::vector<Solver> winter = part({"Ján Novák@0", "Eva Kováčová@0", "Eva Kováčová@0"});
  const std::vector<Solver> summer = part({"Jan Novak@1", "Eva Kováčová@0"});
  const std::vector<HandChoice> choices = {choice(winter, 0, summer, 0, true), choice(winter, 2, summer, 1, true),
                                           choice(winter, 1, summer, 1, false)};
  EXPECT_EQ(described(linkYear(winter, summer, kSchools, choices)), "0-0 2-1 0?0=1 1!1=0 2!1=1 ");

  // The second Eva left the winter file, Ján's summer school was corrected:
  // the choices naming the second Eva and the old Ján drop; "Iný" for the
  // first Eva holds against the rule that would link her now, and stays
  // to be changed.
  std::vector<Solver> winterLater = winter;
  winterLater.pop_back();
  std::vector<Solver> summerLater = summer;
  summerLater[0].schoolIndex = 2;
  EXPECT_EQ(described(linkYear(winterLater, summerLater, kSchools, choices)), "0?0 1~1=0 ");
  EXPECT_EQ(partSolverKeys(winter, kSchools)[2], (PartSolverKey{win1250("Kováčová"), "Eva", "GAB", 2}));
}

TEST(YearLinks, ASameChoiceTakesBothSolversFromTheirOtherLinks) {
  const std::vector<Solver> winter = part({"Ján Novák@0", "Peter Novák@1"});
  const std::vector<Solver> summer = part({"Ján Novák@0"});
  EXPECT_EQ(described(linkYear(winter, summer, kSchools, {choice(winter, 1, summer, 0, true)})), "1-0 1~0=1 ");
}

std::string placesAndTotals(const std::vector<YearEntry>& ranking) {
  std::string text;
  for (const YearEntry& e : ranking)
    text += std::to_string(e.place) + "-" + std::to_string(e.lastPlace) + ":" + std::to_string(e.winter) + "/" +
            std::to_string(e.summer) + "=" + std::to_string(e.total) + (e.successful ? "*" : "") + " ";
  return text;
}

TEST(YearRanking, TotalsOrderAndSharedPlaces) {
  const std::vector<Solver> winter = part({"A One@0=10", "B Two@0=30", "C Three@0=20", "D Four@0=5"});
  const std::vector<Solver> summer = part({"E Five@0=25", "C Three@1=0", "A One@0=20", "F Six@0=30", "B Two@0=0"});
  std::vector<Solver> winterHeld = winter;
  winterHeld[1].cell(3, kRunningTotalColumn) = 31;  // the running total as held, not as recomputed
  winterHeld[1].cell(2, kRunningTotalColumn) = 99;
  const YearLinks links = linkYear(winterHeld, summer, kSchools, {});
  std::vector<YearEntry> ranking = rankYear(winterHeld, summer, links);
  // A 10+20, B 31+0, C 20 (the summer C is at another school: asked, not
  // linked), D 5, E 25, C' 0, F 30; equal totals by winter order, then the
  // summer-only ones in the summer's order.
  EXPECT_EQ(placesAndTotals(ranking),
            "1-1:1/4=31 2-3:0/2=30 2-3:-1/3=30 4-4:-1/0=25 5-5:2/-1=20 6-6:3/-1=5 7-7:-1/1=0 ");
  EXPECT_EQ(shownSolver(ranking[1], winterHeld, summer).schoolIndex, 0);
  EXPECT_EQ(&shownSolver(ranking[0], winterHeld, summer), &summer[4]) << "the summer part's data";
  EXPECT_EQ(&shownSolver(ranking[4], winterHeld, summer), &winterHeld[2]);
}

TEST(YearRanking, RulesOfSuccess) {
  const std::vector<Solver> winter = part({"A A@0=41", "B B@0=20", "C C@0=20", "D D@0=21", "E E@0=0"});
  const std::vector<Solver> none;
  struct Case {
    SuccessRule rule;
    int32_t threshold;
    const char* successful;  // the winter solvers marked, by index
  };
  const Case cases[] = {
      {{SuccessRule::Kind::PercentOfBest, 50}, 21, "AD"},  // 20.5 rounded up
      {{SuccessRule::Kind::PercentOfBest, 0}, 0, "ABCDE"}, {{SuccessRule::Kind::AtLeastPoints, 20}, 20, "ABCD"},
      {{SuccessRule::Kind::FirstPlaces, 3}, 0, "ABCD"},  // places 3.–4. shared: both in
      {{SuccessRule::Kind::FirstPlaces, 2}, 0, "AD"},
  };
  for (const Case& c : cases) {
    std::vector<YearEntry> ranking = rankYear(winter, none, linkYear(winter, none, kSchools, {}));
    EXPECT_EQ(successThreshold(c.rule, ranking), c.threshold);
    markSuccessful(ranking, c.rule);
    std::string marked;
    for (const YearEntry& e : ranking)
      if (e.successful) marked += static_cast<char>('A' + e.winter);
    std::sort(marked.begin(), marked.end());
    EXPECT_EQ(marked, c.successful) << static_cast<int>(c.rule.kind) << " " << c.rule.value;
  }
  // Nobody has a point: nobody is half of the best.
  std::vector<YearEntry> empty = rankYear(part({"Z Z@0=0"}), none, linkYear(part({"Z Z@0=0"}), none, kSchools, {}));
  markSuccessful(empty, {});
  EXPECT_FALSE(empty[0].successful);
}

}  // namespace
