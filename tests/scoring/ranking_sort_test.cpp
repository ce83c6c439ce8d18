#include "scoring/ranking_sort.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace {

// The ranking's quicksort as the list has always done it, over keys and
// their indices: pivot at lo, strictly greater keys swapped to its left in
// the order met, ranges on a stack, non-increasing ranges skipped.
std::vector<uint32_t> SchemeOrder(const std::vector<int32_t>& keys) {
  std::vector<std::pair<int32_t, uint32_t>> view;
  for (size_t i = 0; i < keys.size(); ++i) view.emplace_back(keys[i], static_cast<uint32_t>(i));
  std::vector<std::pair<size_t, size_t>> stack;
  if (view.size() >= 2) stack.emplace_back(0, view.size() - 1);
  while (!stack.empty()) {
    const auto [lo, hi] = stack.back();
    stack.pop_back();
    bool nonIncreasing = true;
    for (size_t i = lo; i < hi; ++i) nonIncreasing = nonIncreasing && view[i].first >= view[i + 1].first;
    if (hi <= lo || nonIncreasing) continue;
    const int32_t pivot = view[lo].first;
    size_t m = lo;
    for (size_t i = lo + 1; i <= hi; ++i) {
      if (view[i].first > pivot) {
        ++m;
        std::swap(view[m], view[i]);
      }
    }
    std::swap(view[lo], view[m]);
    if (m > lo + 1) stack.emplace_back(lo, m - 1);
    if (m + 1 < hi) stack.emplace_back(m + 1, hi);
  }
  std::vector<uint32_t> order;
  for (const auto& entry : view) order.push_back(entry.second);
  return order;
}

// Limits that decide where ranges go; the order must not depend on them.
struct LimitsCase {
  const char* name;
  RankingSortLimits limits;
};

const LimitsCase kLimits[] = {
    {"Default", {}},
    // Every range of two or more keys is partitioned in the tree.
    {"TreeOnly", {2, 0}},
    // Ranges move to the tree after one uneven cut and back to the array
    // once short, so both ways and both hand-overs are taken often.
    {"Mixed", {6, 1}},
};

std::vector<int32_t> RandomKeys(std::mt19937& random, size_t n, uint32_t spread) {
  std::vector<int32_t> keys(n);
  for (auto& key : keys) key = static_cast<int32_t>(random() % spread);
  return keys;
}

// A list kept in ranking order: non-increasing with many ties.
std::vector<int32_t> RankedKeys(std::mt19937& random, size_t n, uint32_t spread) {
  std::vector<int32_t> keys = RandomKeys(random, n, spread);
  std::sort(keys.begin(), keys.end(), std::greater<>());
  return keys;
}

using Inputs = std::vector<std::vector<int32_t>>;

// Lists in ranking order of a few sizes and spreads of totals, each changed
// by `change` (given the list and its spread).
template <typename Change>
std::function<Inputs(std::mt19937&)> RankedThen(Change change) {
  return [change](std::mt19937& random) {
    Inputs inputs;
    for (size_t n : {20, 300, 3000}) {
      for (int round = 0; round < 6; ++round) {
        const auto spread = static_cast<uint32_t>(1 + random() % 200);
        std::vector<int32_t> keys = RankedKeys(random, n, spread);
        change(random, keys, spread);
        inputs.push_back(keys);
      }
    }
    return inputs;
  };
}

struct Pattern {
  const char* name;
  // The inputs of one pattern, from a fixed seed.
  std::function<Inputs(std::mt19937&)> make;
};

const Pattern kPatterns[] = {
    {"RandomWithHeavyTies",
     [](std::mt19937& random) {
       Inputs inputs;
       for (size_t n = 0; n < 40; ++n) inputs.push_back(RandomKeys(random, n, 1 + random() % 4));
       for (int round = 0; round < 150; ++round)
         inputs.push_back(RandomKeys(random, random() % 400, 1 + random() % 20));
       for (size_t n : {1000, 3000}) inputs.push_back(RandomKeys(random, n, 30));
       return inputs;
     }},
    {"AllEqual", [](std::mt19937&) { return Inputs{std::vector<int32_t>(2000, 7)}; }},
    {"Ascending",
     [](std::mt19937& random) {
       Inputs inputs;
       for (size_t n : {2, 3, 50, 1000, 3000}) {
         std::vector<int32_t> distinct(n);
         std::vector<int32_t> withTies(n);
         for (size_t i = 0; i < n; ++i) {
           distinct[i] = static_cast<int32_t>(i);
           withTies[i] = static_cast<int32_t>(i / (1 + random() % 4));
         }
         inputs.push_back(distinct);
         inputs.push_back(withTies);
       }
       return inputs;
     }},
    {"RankingOrderWithAppendedRows", RankedThen([](std::mt19937& random, std::vector<int32_t>& keys, uint32_t spread) {
       const size_t appended = 1 + random() % 10;
       for (size_t i = 0; i < appended; ++i) keys.push_back(static_cast<int32_t>(random() % (spread + 2)) - 1);
     })},
    {"RankingOrderWithCorrectedRows", RankedThen([](std::mt19937& random, std::vector<int32_t>& keys, uint32_t) {
       const size_t corrected = 1 + random() % 10;
       for (size_t i = 0; i < corrected; ++i) keys[random() % keys.size()] += static_cast<int32_t>(random() % 21) - 10;
     })},
    {"LeadingBlockOfTheTopTotal",
     [](std::mt19937& random) {
       Inputs inputs;
       for (size_t n : {30, 500, 3000}) {
         const size_t block = n / 3;
         std::vector<int32_t> thenRandom = RandomKeys(random, n, 50);
         std::vector<int32_t> thenRanked = RankedKeys(random, n, 50);
         std::vector<int32_t> thenAscending(n);
         for (size_t i = 0; i < n; ++i) thenAscending[i] = static_cast<int32_t>(i % 50);
         for (auto* keys : {&thenRandom, &thenRanked, &thenAscending})
           std::fill(keys->begin(), keys->begin() + static_cast<std::ptrdiff_t>(block), 50);
         // Appended rows behind the block and the ranked rest.
         for (int i = 0; i < 5; ++i) thenRanked.push_back(static_cast<int32_t>(random() % 51));
         inputs.insert(inputs.end(), {thenRandom, thenRanked, thenAscending});
       }
       return inputs;
     }},
    {"OrganPipeAndSawtooth",
     [](std::mt19937&) {
       std::vector<int32_t> organ(2000);
       std::vector<int32_t> sawtooth(2000);
       for (size_t i = 0; i < 2000; ++i) {
         organ[i] = static_cast<int32_t>(i < 1000 ? i : 2000 - i);
         sawtooth[i] = static_cast<int32_t>(i % 7);
       }
       return Inputs{organ, sawtooth};
     }},
};

// Names instead of bytes when a parameterised case fails.
void PrintTo(const Pattern& pattern, std::ostream* out) { *out << pattern.name; }
void PrintTo(const LimitsCase& limits, std::ostream* out) { *out << limits.name; }

class RankingOrderMatchesTheScheme : public ::testing::TestWithParam<std::tuple<Pattern, LimitsCase>> {};

TEST_P(RankingOrderMatchesTheScheme, OnEveryInput) {
  const auto& [pattern, limits] = GetParam();
  // The same seed for every limits case, so each sees the same inputs.
  std::mt19937 random(20260301);
  for (const auto& keys : pattern.make(random))
    ASSERT_EQ(rankingOrder(keys, limits.limits), SchemeOrder(keys)) << "n = " << keys.size();
}

INSTANTIATE_TEST_SUITE_P(Patterns, RankingOrderMatchesTheScheme,
                         ::testing::Combine(::testing::ValuesIn(kPatterns), ::testing::ValuesIn(kLimits)),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param).name) + "_" + std::get<1>(test.param).name;
                         });

// Orders worked out by hand, so that a fault shared by the sort and the
// transcription above still shows.
TEST(RankingOrder, SmallInputsByHand) {
  struct Case {
    std::vector<int32_t> keys;
    std::vector<uint32_t> order;
  };
  const Case cases[] = {
      {{}, {}},
      {{8}, {0}},
      {{4, 4, 4, 4}, {0, 1, 2, 3}},
      // 7 at 1 and 3 pass the pivot 5; the last of them comes first.
      {{5, 7, 5, 7, 5}, {3, 1, 0, 2, 4}},
      {{1, 2, 3}, {2, 1, 0}},
      {{3, 9, 9, 3, 9, 1}, {4, 1, 2, 0, 3, 5}},
      {{INT32_MIN, INT32_MAX, -1, 0}, {1, 3, 2, 0}},
  };
  for (const auto& c : cases) {
    for (const auto& limits : kLimits) EXPECT_EQ(rankingOrder(c.keys, limits.limits), c.order) << limits.name;
  }
}

}  // namespace
