#include "records/counted.h"

#include <gtest/gtest.h>

#include "records/cp1250.h"

// Slovak has three forms after a number; 0 and the twenties take the last,
// unlike in languages that look at the last digit.
TEST(CountedNoun, TheFormFollowsTheNumber) {
  struct Case {
    uint64_t count;
    const char* expected;
  };
  const Case cases[] = {
      {0, "0 neuložených zmien"},   {1, "1 neuloženú zmenu"},     {2, "2 neuložené zmeny"},
      {4, "4 neuložené zmeny"},     {5, "5 neuložených zmien"},   {11, "11 neuložených zmien"},
      {21, "21 neuložených zmien"}, {22, "22 neuložených zmien"}, {101, "101 neuložených zmien"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(countedNoun(c.count, {"neuloženú zmenu", "neuložené zmeny", "neuložených zmien"}), win1250(c.expected))
        << c.count;
  }
}
