#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scoring/view_texts.h"
#include "support/builders.h"

namespace {

// Solvers named by their index, the name made long for some, and a view
// built from a list of indices (any order, repeats allowed).
struct Scene {
  std::vector<Solver> solvers;
  std::vector<Solver*> view;

  Scene(size_t count, const std::vector<size_t>& places) {
    for (size_t i = 0; i < count; ++i) solvers.push_back(makeSolver("S" + std::to_string(i), 0));
    for (const size_t place : places) view.push_back(&solvers[place]);
  }
};

std::string TextOf(const Solver& solver) {
  return std::string(solver.surname()) + "|" + std::string(solver.firstName());
}

// Each place of the view gets its own solver's text, whatever the order the
// texts were made in, and each is made exactly once.
TEST(ViewTexts, EachPlaceHoldsItsSolversText) {
  const struct {
    const char* name;
    size_t count;
    std::vector<size_t> places;
  } cases[] = {
      {"empty view", 3, {}},
      {"database order", 4, {0, 1, 2, 3}},
      {"a ranking's order", 6, {4, 1, 5, 0, 3, 2}},
      {"some solvers, one of them twice", 6, {5, 2, 5, 0}},
  };
  for (const auto& c : cases) {
    Scene scene(c.count, c.places);
    size_t made = 0;
    const ViewTexts texts(scene.view, scene.solvers, [&](const Solver& solver, std::string& text) {
      EXPECT_TRUE(text.empty()) << c.name;
      ++made;
      text = TextOf(solver);
    });
    ASSERT_EQ(texts.size(), c.places.size()) << c.name;
    EXPECT_EQ(made, c.places.size()) << c.name;
    for (size_t i = 0; i < c.places.size(); ++i) EXPECT_EQ(texts[i], TextOf(scene.solvers[c.places[i]])) << c.name;
  }
}

// Whether the view is in memory order (made as handed over) or not (made
// ahead), every place is handed over once, in the view's order, with its
// own solver's text.
TEST(ViewTexts, ForEachHandsOverEveryPlaceInTheViewsOrder) {
  for (const std::vector<size_t>& places : {std::vector<size_t>{0, 1, 2, 3, 4}, std::vector<size_t>{1, 3},
                                            std::vector<size_t>{4, 1, 3, 0, 2}, std::vector<size_t>{}}) {
    Scene scene(5, places);
    std::vector<std::string> handed;
    forEachViewText(
        scene.view, scene.solvers, [](const Solver& solver, std::string& text) { text += TextOf(solver); },
        [&](size_t i, std::string_view text) {
          EXPECT_EQ(i, handed.size());
          handed.emplace_back(text);
        });
    std::vector<std::string> expected;
    for (const size_t place : places) expected.push_back(TextOf(scene.solvers[place]));
    EXPECT_EQ(handed, expected);
  }
}

// Made in the order the solvers lie in memory; a solver outside the list
// makes the view's own order the only safe one.
TEST(ViewTexts, MemoryOrderFollowsTheSolversOrFallsBackToTheView) {
  Scene scene(5, {3, 0, 4, 0, 1});
  EXPECT_EQ(ViewTexts::memoryOrder(scene.view, scene.solvers), (std::vector<uint32_t>{1, 3, 4, 0, 2}));
  Solver stranger = makeSolver("X", 0);
  scene.view.insert(scene.view.begin() + 2, &stranger);
  EXPECT_EQ(ViewTexts::memoryOrder(scene.view, scene.solvers), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
  const ViewTexts texts(scene.view, scene.solvers,
                        [](const Solver& solver, std::string& text) { text = TextOf(solver); });
  EXPECT_EQ(texts[2], TextOf(stranger));
  EXPECT_EQ(texts[0], TextOf(scene.solvers[3]));
}

// Texts of every size stay whole and in place, across the blocks that hold
// them: many small ones, empty ones, and ones longer than a block.
TEST(ViewTexts, TextsOfAnySizeStayWholeAcrossBlocks) {
  const size_t count = 3000;
  std::vector<size_t> places;
  for (size_t i = 0; i < count; ++i) places.push_back((i * 7) % count);
  Scene scene(count, places);
  auto make = [](const Solver& solver, std::string& text) {
    const std::string name(solver.surname());
    const size_t index = std::stoul(name.substr(1));
    const size_t size = index % 1000 == 1 ? (size_t{3} << 20) : index % 5 == 0 ? 0 : 500 + index % 300;
    text.assign(size, static_cast<char>('a' + index % 26));
    if (!text.empty()) text.front() = 'S';
  };
  const ViewTexts texts(scene.view, scene.solvers, make);
  for (size_t i = 0; i < count; ++i) {
    std::string expected;
    make(*scene.view[i], expected);
    ASSERT_EQ(texts[i], expected) << "place " << i;
  }
}

}  // namespace
