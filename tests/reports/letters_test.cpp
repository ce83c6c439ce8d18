// The places the diplomas and the web page write, whom the diplomas are
// for, and how a template's text goes into a document.

#include <gtest/gtest.h>

#include <sstream>

#include "reports/letters.h"
#include "support/builders.h"

namespace {

std::vector<Solver*> viewOf(std::vector<Solver>& solvers, std::initializer_list<int32_t> places) {
  std::vector<Solver*> view;
  auto place = places.begin();
  for (Solver& solver : solvers) {
    solver.place = *place++;
    view.push_back(&solver);
  }
  return view;
}

TEST(PlaceTexts, SharedPlacesAsRanges) {
  struct Case {
    std::initializer_list<int32_t> places;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {{}, {}},
      {{1, 2, 3}, {"1.", "2.", "3."}},
      {{1, 1}, {"1.-2.", "1.-2."}},
      {{1, 2, 2, 2, 5}, {"1.", "2.-4.", "2.-4.", "2.-4.", "5."}},
      {{1, 2, 2}, {"1.", "2.-3.", "2.-3."}},
  };
  for (const Case& c : cases) {
    std::vector<Solver> solvers(c.places.size(), Solver::blank());
    EXPECT_EQ(placeTexts(viewOf(solvers, c.places), "-"), c.texts);
  }
}

TEST(DiplomaPlaces, ByPlacePointsOrMark) {
  std::vector<Solver> solvers{makeSolver("A", 30), makeSolver("B", 20), makeSolver("C", 20), makeSolver("D", 5)};
  solvers[3].campMark = true;
  const std::vector<Solver*> view = viewOf(solvers, {1, 2, 2, 4});
  using Whom = DiplomaChoice::Whom;
  struct Case {
    DiplomaChoice choice;
    std::vector<size_t> chosen;
  };
  const Case cases[] = {
      {{Whom::FirstPlaces, 2, 0, false}, {0, 1, 2}},  // the second place is shared: both
      {{Whom::FirstPlaces, 1, 0, false}, {0}},
      {{Whom::FirstPlaces, 0, 0, false}, {}},
      {{Whom::AtLeastPoints, 10, 20, false}, {0, 1, 2}},
      {{Whom::AtLeastPoints, 10, 31, false}, {}},
      {{Whom::AtLeastPoints, 10, 0, false}, {0, 1, 2, 3}},
      {{Whom::CampMarked, 10, 0, false}, {3}},
  };
  for (const Case& c : cases) EXPECT_EQ(diplomaPlaces(view, 1, c.choice), c.chosen);
}

std::string diplomas(const Semester& semester, const SchoolList& schools, const DiplomaChoice& choice,
                     std::string_view diplomaTemplate) {
  std::ostringstream bytes;
  TextWriter out(bytes);
  writeDiplomas({semester, schools, {1, true, false}}, choice, {"T"}, diplomaTemplate, out);
  return bytes.str();
}

// A template's lines end in CR LF in the document whatever ended them in
// its file, so that a template edited on any system gives the same bytes.
TEST(WriteDiplomas, TemplateLinesEndInCrLf) {
  Semester semester;
  const SchoolList schools;
  const std::string expected = diplomas(semester, schools, {}, "\\def\\a{x}\r\n\\def\\b{y}\r\n");
  for (const std::string_view text : {"\\def\\a{x}\n\\def\\b{y}\n", "\\def\\a{x}\n\\def\\b{y}"})
    EXPECT_EQ(diplomas(semester, schools, {}, text), expected);
}

TEST(WriteDiplomas, NobodyChosenGivesNoPage) {
  Semester semester;
  semester.solvers = {makeSolver("A", 30)};
  const SchoolList schools{makeSchool("G")};
  buildView(semester, {1, true, false});
  const DiplomaChoice nobody{DiplomaChoice::Whom::AtLeastPoints, 10, 31, false};
  EXPECT_EQ(diplomas(semester, schools, nobody, "").find("\\diplom\r\n"), std::string::npos);
  EXPECT_NE(diplomas(semester, schools, {}, "").find("\\diplom\r\n"), std::string::npos);
}

}  // namespace
