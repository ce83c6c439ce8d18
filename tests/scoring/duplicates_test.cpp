/*
 * Checks how solvers who may be the same person are found, grouped and merged into one. SolversOf
 * turns short table rows into solvers, and the tables compare pairs, groups and shared reasons
 * with each other, so the three ways of asking must agree. MergeScene gives the plan test and the
 * merge test the same two solvers. A plan starts with the conflicting points open, and the merge
 * test decides them before it asks for the merged solver.
 */
#include "scoring/duplicates.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "records/cp1250.h"
#include "scoring/series_score.h"

namespace {

// Rows are filled by position, so a field in the middle has to be written as "" to reach a later
// one; fields left off at the end stay empty and should pair nobody.
struct Person {
  const char* firstName;
  const char* surname;
  const char* birthNumber = "";
  const char* email = "";
  const char* nickname = "";
};

// Takes UTF-8 literals and stores Windows-1250 texts. A solver's index is its place in the list,
// and the expected pairs and groups refer to those indices.
std::vector<Solver> SolversOf(std::initializer_list<Person> people) {
  std::vector<Solver> solvers;
  for (const Person& person : people) {
    Solver solver = Solver::blank();
    solver.setFirstName(win1250(person.firstName));
    solver.setSurname(win1250(person.surname));
    solver.setBirthNumber(win1250(person.birthNumber));
    solver.setEmail(win1250(person.email));
    solver.setNickname(win1250(person.nickname));
    solvers.push_back(std::move(solver));
  }
  return solvers;
}

TEST(Duplicates, FoldedWordsIgnoreCaseDiacriticsAndBlanks) {
  // The no-break space literal is split in two because a hex escape takes every hex digit after
  // it: written together, the E of "Eva" would become part of \xA0.
  const std::pair<const char*, const char*> cases[] = {
      {"  Ľubomír   Šťastný ", "lubomir stastny"},
      {"ĎÁBELSKÝ\tŇUFO", "dabelsky nufo"},
      {"Ôsma Ŕ Ä Ú Č Ř Ů", "osma r a u c r u"},
      {"\xC2\xA0"
       "Eva",
       "eva"},  // a no-break space before the name
      {"   ", ""},
  };
  for (const auto& [text, folded] : cases) EXPECT_EQ(foldedWords(win1250(text)), folded) << text;
}

TEST(Duplicates, PairsByNameBirthNumberEmailOrNickname) {
  // Names match on the whole folded name, so where it is split between the fields does not matter,
  // while one other letter ("Malá", "Malý") keeps two solvers apart. A birth number matches with
  // or without its slash: 050512/1234 equals 0505121234, but not 0505121235.
  const struct {
    const char* name;
    std::vector<Solver> solvers;
    // Indices into solvers, the smaller one first, in ascending order. Two solvers make one pair
    // however much they share, with the reasons joined as bits.
    std::vector<DuplicatePair> pairs;
  } cases[] = {
      {"Slovak letters and case",
       SolversOf({{"Ľubomír", "Šťastný"}, {"lubomir", "STASTNY"}, {"Ľubomír", "Šťastná"}}),
       {{0, 1, kSameName}}},
      {"blanks around and inside", SolversOf({{" Anna  Mária", "Nová "}, {"Anna Mária", "Nová"}}), {{0, 1, kSameName}}},
      {"a name split differently between the fields",
       SolversOf({{"Anna Mária", "Nová"}, {"Anna", "Mária Nová"}}),
       {{0, 1, kSameName}}},
      {"same birth number, other names",
       SolversOf({{"Ján", "Kráľ", "050512/1234"}, {"Jano", "Kral", "0505121234"}, {"Eva", "Malá", "0505121235"}}),
       {{0, 1, kSameBirthNumber}}},
      {"same e-mail whatever the case",
       SolversOf({{"Ján", "Kráľ", "", "Jan@Example.sk"}, {"Peter", "Malý", "", "jan@example.sk "}}),
       {{0, 1, kSameEmail}}},
      {"same nickname",
       SolversOf({{"Ján", "Kráľ", "", "", "Ťuťo"}, {"Peter", "Malý", "", "", "tuto"}}),
       {{0, 1, kSameNickname}}},
      {"several reasons in one pair",
       SolversOf({{"Ján", "Kráľ", "1", "a@b.sk", "kral"}, {"Jan", "Kral", "1", "a@b.sk", "Kráľ"}}),
       {{0, 1, kSameName | kSameBirthNumber | kSameEmail | kSameNickname}}},
      {"empty fields pair nobody", SolversOf({{"", ""}, {"", ""}, {" ", " "}}), {}},
      {"three of one name make three pairs",
       SolversOf({{"Eva", "Malá"}, {"Ján", "Kráľ"}, {"eva", "mala"}, {"EVA", "MALÁ"}}),
       {{0, 2, kSameName}, {0, 3, kSameName}, {2, 3, kSameName}}},
      {"different persons", SolversOf({{"Eva", "Malá"}, {"Eva", "Malý"}, {"Evka", "Malá"}}), {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(findDuplicates(c.solvers), c.pairs) << c.name;
    // The dialog shows groups: every pair lies in one, with the reasons
    // its two share, and no group holds a pair that is none.
    std::set<std::pair<int32_t, int32_t>> inGroups;
    // A group stands for every pair of its members: 0, 2 and 3 give {0, 2}, {0, 3} and {2, 3}. The
    // set absorbs a pair that lies in several groups. Members must ascend, or a pair would go in
    // reversed and not match.
    for (const DuplicateGroup& group : findDuplicateGroups(c.solvers))
      for (size_t a = 0; a < group.members.size(); ++a)
        for (size_t b = a + 1; b < group.members.size(); ++b) inGroups.insert({group.members[a], group.members[b]});
    std::set<std::pair<int32_t, int32_t>> paired;
    for (const DuplicatePair& pair : c.pairs) {
      paired.insert({pair.first, pair.second});
      EXPECT_EQ(sharedReasons(c.solvers[static_cast<size_t>(pair.first)], c.solvers[static_cast<size_t>(pair.second)]),
                pair.reasons)
          << c.name;
    }
    // Equal sets rule out both a pair without a group and a group that joins two solvers who share
    // nothing.
    EXPECT_EQ(inGroups, paired) << c.name;
  }
}

TEST(Duplicates, GroupsHoldEveryoneOfOneKeyOnceWhateverTheyShare) {
  std::vector<Solver> solvers = SolversOf({{"Eva", "Malá", "", "eva@mala.sk"},
                                           {"Ján", "Kráľ"},
                                           {"eva", "mala", "", "EVA@mala.sk"},
                                           {"EVA", "MALÁ"},
                                           {"Peter", "Malý", "", "", "evka"},
                                           {"Zora", "Nová", "", "", "Evka"}});
  // Solvers 0 and 2 share name and e-mail but 3 shares only the name, so the two keys have
  // different members and make two groups. The order of the groups is checked too.
  EXPECT_EQ(findDuplicateGroups(solvers), (std::vector<DuplicateGroup>{
                                              {{0, 2}, kSameEmail},
                                              {{0, 2, 3}, kSameName},
                                              {{4, 5}, kSameNickname},
                                          }));
  // Two solvers who share all they share form one group.
  solvers.erase(solvers.begin() + 3);
  // With the third Eva gone, both keys have the members 0 and 2 and become one group with both
  // reasons. Peter and Zora move from 4 and 5 to 3 and 4.
  EXPECT_EQ(findDuplicateGroups(solvers), (std::vector<DuplicateGroup>{
                                              {{0, 2}, kSameName | kSameEmail},
                                              {{3, 4}, kSameNickname},
                                          }));
}

TEST(Duplicates, ReasonsAreNamedInOneText) {
  EXPECT_EQ(cp1250ToUtf8(reasonsText(kSameName)), "rovnaké meno");
  // The reasons follow a fixed order and are joined by a comma and a blank.
  EXPECT_EQ(cp1250ToUtf8(reasonsText(kSameBirthNumber | kSameEmail | kSameNickname)),
            "rovnaké rodné číslo, rovnaký e-mail, rovnaká prezývka");
}

TEST(Duplicates, DistinctPersonsAreKnownByTheirTextsInEitherOrder) {
  std::vector<Solver> solvers = SolversOf({{"Eva", "Malá"}, {"eva", "mala"}, {"Eva", "Malá "}});
  DistinctPersons distinct;
  distinct.add(solvers[0], solvers[1]);
  EXPECT_TRUE(distinct.contains(solvers[1], solvers[0]));
  // Solver 2 differs from solver 1 only in case, diacritics and a blank at the end. All three fold
  // to the same name, so this fails if the decision is kept by folded words instead of the texts
  // as they stand.
  EXPECT_FALSE(distinct.contains(solvers[0], solvers[2]));
  solvers[1].setEmail("eva@mala.sk");  // edited: judged again
  EXPECT_FALSE(distinct.contains(solvers[0], solvers[1]));
}

// Ján (grade 2) with points in series 1 and 2; Jano (grade 0, not set) with
// the data Ján lacks, points in series 2 and 3, two of them in conflict.
struct MergeScene {
  Solver first = Solver::blank();
  Solver second = Solver::blank();
  MergeScene() {
    first.setFirstName(win1250("Ján"));
    first.setSurname(win1250("Kráľ"));
    first.setEmail("jan@kral.sk");
    first.grade = 2;
    first.schoolIndex = 1;
    second.setFirstName("Jano");
    second.setSurname("Kral");
    second.setNickname("kralik");
    second.setPhone("0900");
    second.schoolIndex = 4;
    // Rows of series, problem and points; cells not listed stay "-". Series 2 holds every kind of
    // meeting: equal (3 and 3), different (4 and 6), 0 against 7, and 8 against "-".
    const int firstPoints[][3] = {{1, 1, 9}, {1, 2, 5}, {2, 1, 3}, {2, 2, 4}, {2, 3, 0}};
    const int secondPoints[][3] = {{2, 1, 3}, {2, 2, 6}, {2, 3, 7}, {2, 4, 8}, {3, 9, 2}};
    for (const auto& [series, problem, points] : firstPoints) first.cell(series, problem) = points;
    for (const auto& [series, problem, points] : secondPoints) second.cell(series, problem) = points;
    // The sums derive from the cells, so they are computed only once all points are in.
    for (Solver* solver : {&first, &second})
      for (int series = 1; series <= kSeries; ++series) recalculateSeries(*solver, series);
  }
};

TEST(Duplicates, TheDefaultPlanTakesWhatIsFilledAndLeavesConflictsOpen) {
  const MergeScene scene;
  const MergePlan plan = planMerge(scene.first, scene.second);
  for (size_t field = 0; field < kMergeFields; ++field) {
    // Only these two are empty in Ján and filled in Jano. Where both are filled, as with the names
    // and the school, the first solver wins: differing fields are not left open, only points are.
    const bool fromSecond = field == Solver::kNickname || field == Solver::kPhone;
    EXPECT_EQ(plan.fields[field], fromSecond ? MergeSide::Second : MergeSide::First) << field;
  }
  EXPECT_EQ(plan.cell(1, 1), MergeSide::First);   // 9 against "-"
  EXPECT_EQ(plan.cell(2, 1), MergeSide::First);   // equal
  EXPECT_EQ(plan.cell(2, 2), std::nullopt);       // 4 against 6
  EXPECT_EQ(plan.cell(2, 3), std::nullopt);       // 0 against 7: 0 was handed in
  EXPECT_EQ(plan.cell(2, 4), MergeSide::Second);  // "-" gives way to 8
  EXPECT_EQ(plan.cell(3, 9), MergeSide::Second);
  EXPECT_EQ(plan.cell(3, 1), MergeSide::First);  // "-" on both sides
  // The two open cells, problems 2 and 3 of series 2, are enough to hold the plan back.
  EXPECT_FALSE(plan.complete());
  EXPECT_TRUE(isPointsConflict(scene.first, scene.second, 2, 3));
  EXPECT_FALSE(isPointsConflict(scene.first, scene.second, 2, 4));
}

TEST(Duplicates, TheMergedSolverHasTheChosenValuesAndItsSumsComputedAgain) {
  const MergeScene scene;
  MergePlan plan = planMerge(scene.first, scene.second);
  // One open cell goes to each side, and the two fields below overrule a default, so the result
  // has to mix both solvers.
  plan.cell(2, 2) = MergeSide::Second;
  plan.cell(2, 3) = MergeSide::First;
  plan.fields[Solver::kFirstName] = MergeSide::Second;
  plan.fields[kMergeSchool] = MergeSide::Second;
  // Stops the test here if a cell is still open, before the plan is used for merging.
  ASSERT_TRUE(plan.complete());
  const Solver merged = mergedSolver(scene.first, scene.second, plan);
  EXPECT_EQ(merged.firstName(), "Jano");
  EXPECT_EQ(merged.surname(), win1250("Kráľ"));
  EXPECT_EQ(merged.nickname(), "kralik");
  EXPECT_EQ(merged.email(), "jan@kral.sk");
  EXPECT_EQ(merged.phone(), "0900");
  EXPECT_EQ(merged.schoolIndex, 4);
  EXPECT_EQ(merged.grade, 2);
  // Indexed from 0 by series and problem, with -1 for "-". In the second row 3 is common to both,
  // 6 and 8 come from Jano and 0 from Ján.
  const int32_t expected[3][9] = {
      {9, 5, -1, -1, -1, -1, -1, -1, -1}, {3, 6, 0, 8, -1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1, -1, -1, -1, 2}};
  for (int series = 1; series <= kSeries; ++series)
    for (int problem = 1; problem <= kProblems; ++problem)
      EXPECT_EQ(merged.cell(series, problem), expected[series - 1][problem - 1]) << series << "/" << problem;
  // Grade 2 drops problem 1 from the score: 5, then 6 + 0 + 8, then 2.
  EXPECT_EQ(merged.seriesScore(1), 5);
  // Ján's own score here would be 4 + 0 = 4, so sums copied from him would fail.
  EXPECT_EQ(merged.seriesScore(2), 14);
  EXPECT_EQ(merged.seriesScore(3), 2);
  EXPECT_EQ(merged.runningTotal(1), 5);
  // Adds the scores up to this series: 5 + 14 = 19, and then 19 + 2 = 21.
  EXPECT_EQ(merged.runningTotal(2), 19);
  EXPECT_EQ(merged.runningTotal(3), 21);
}

}  // namespace
