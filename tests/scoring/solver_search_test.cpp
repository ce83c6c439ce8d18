/*
 * Checks the search for solvers by typed words and the stepping through what it finds. A small
 * fixed set of people is converted to Windows-1250, as is the typed text, and a SolverQuery built
 * from it is matched either against the solvers in database order or against a view. Both searches
 * return ascending places, which the stepping functions then take as their list of matches.
 */
#include "scoring/solver_search.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "records/cp1250.h"
#include "support/builders.h"

namespace {

// Texts are UTF-8 here and are converted when the scene is built; school is an index into the
// scene's list.
struct Person {
  const char* firstName;
  const char* surname;
  const char* nickname;
  int school;
};

// Database order; school 2 names no school.
const Person kPeople[] = {
    {"Ján", "Šťastný", "jano", 0},      {"Juraj", "Šťastný", "", 1},     {"Peter", "Ďurko", "pet", 0},
    {"Ľudmila", "Kováčová", "mila", 1}, {"Anna", "Hrušková", "anka", 2}, {"Tomáš", "Bôbik", "Ťuťo", 1},
};

struct Scene {
  SchoolList schools = {makeSchool("GAB"), makeSchool(".ZS")};
  std::vector<Solver> solvers;
  Scene() {
    for (const Person& person : kPeople) {
      Solver solver = Solver::blank();
      solver.setFirstName(win1250(person.firstName));
      solver.setSurname(win1250(person.surname));
      solver.setNickname(win1250(person.nickname));
      solver.schoolIndex = person.school;
      solvers.push_back(std::move(solver));
    }
  }
  // Without a view, a place is simply the solver's index in kPeople.
  std::vector<int32_t> rows(const char* typed) const {
    return matchingPlaces(solvers, schools, SolverQuery(win1250(typed)));
  }
};

// All the words must be found, in any order and each in any of the texts, with case and diacritics
// ignored. For "o s" Peter Ďurko has an o but no s, so place 2 is missing. A query of blanks finds
// nobody rather than everybody.
TEST(SolverSearch, EachWordIsAPartOfANameNicknameOrSchoolCode) {
  const struct {
    const char* typed;
    std::vector<int32_t> rows;
  } cases[] = {
      {"stast", {0, 1}},
      {"STAST", {0, 1}},
      {"šťast", {0, 1}},
      {"ŠŤASTNÝ", {0, 1}},
      {"dur", {2}},
      {"lud", {3}},
      {"stast jur", {1}},
      {"jur stast", {1}},
      {"  stast   jan ", {0}},
      {"jan stastny", {0}},
      {"ova", {3, 4}},
      {"ko", {2, 3, 4}},
      {"jano", {0}},  // the nickname
      {"tuto", {5}},
      {"gab", {0, 2}},  // the school's code
      {".zs", {1, 3, 5}},
      {"zs stast", {1}},
      // A word never spans two texts.
      {"janstast", {}},
      {"o s", {0, 3, 4, 5}},
      {"xyz", {}},
      {"stast xyz", {}},
      {"", {}},
      {"   ", {}},
  };
  const Scene scene;
  for (const auto& c : cases) EXPECT_EQ(scene.rows(c.typed), c.rows) << c.typed;
}

// The lines of a view come in the view's order, whatever the order the
// solvers lie in.
TEST(SolverSearch, MatchesOfAViewComeInItsOrder) {
  Scene scene;
  std::vector<Solver*> view;
  // Place 0 holds solver 5, place 1 solver 3 and so on. Only Juraj, solver 1 at place 2, has no
  // "o", so the first search skips place 2.
  for (const size_t i : {5u, 3u, 1u, 0u, 4u, 2u}) view.push_back(&scene.solvers[i]);
  const SolverQuery query(win1250("o"));
  EXPECT_EQ(matchingPlaces(view, scene.solvers, scene.schools, query), (std::vector<int32_t>{0, 1, 3, 4, 5}));
  EXPECT_EQ(matchingPlaces(view, scene.solvers, scene.schools, SolverQuery(win1250("stast"))),
            (std::vector<int32_t>{2, 3}));
  // A view that is not of these solvers is searched all the same.
  Scene other;
  // The view still points to the first scene's solvers, where Ďurko is solver 2, last in the view
  // at place 5.
  EXPECT_EQ(matchingPlaces(view, other.solvers, other.schools, SolverQuery(win1250("dur"))), std::vector<int32_t>{5});
}

// The starting point is a place and need not be a match itself: from 6, forward gives 9 and
// backward gives 5. A start of -1 lies before all the places, so a backward step from it wraps to
// the last match.
TEST(SolverSearch, StepsWrapAroundAtEitherEnd) {
  const std::vector<int32_t> matches = {2, 5, 9};
  const struct {
    int32_t from;
    bool forward;
    int32_t to;
  } cases[] = {
      {-1, true, 2}, {-1, false, 9}, {2, true, 5},  {6, true, 9},  {9, true, 2},   {12, true, 2},
      {5, false, 2}, {6, false, 5},  {2, false, 9}, {0, false, 9}, {12, false, 9},
  };
  for (const auto& c : cases) EXPECT_EQ(stepMatch(matches, c.from, c.forward), c.to) << c.from << " " << c.forward;
  EXPECT_EQ(stepMatch({}, 3, true), -1);
  EXPECT_EQ(stepMatch({}, 3, false), -1);
  // A single match is its own next one, by wrapping round.
  EXPECT_EQ(stepMatch({4}, 4, true), 4);
  // Numbers count from 1, leaving 0 for a place that is not among the matches.
  EXPECT_EQ(matchNumber(matches, 2), 1);
  EXPECT_EQ(matchNumber(matches, 9), 3);
  EXPECT_EQ(matchNumber(matches, 6), 0);
  EXPECT_EQ(matchNumber(matches, -1), 0);
}

}  // namespace
