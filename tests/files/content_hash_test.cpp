/*
 * Checks that the content hash depends on the bytes and their number, and not on how they were
 * split into add calls.
 */
#include "files/content_hash.h"

#include <gtest/gtest.h>

#include <string>

// A file is hashed in whatever pieces it is read or written in; the value
// must depend on the bytes alone.
TEST(ContentHash, AnySplitOfTheSameBytesGivesTheSameValue) {
  const std::string bytes = "Ema;Abel;0;1;Bratislava;\r\nJán;Ďurica;3;2;\x9A\x9D\xBE\r\n";
  const std::uint64_t whole = contentHash(bytes);
  // Tries each first cut with every third second cut. Where the cuts meet or fall on an end, a
  // piece is empty and must change nothing.
  for (size_t first = 0; first <= bytes.size(); ++first) {
    for (size_t second = first; second <= bytes.size(); second += 3) {
      ContentHash hash;
      hash.add(std::string_view(bytes).substr(0, first));
      hash.add(std::string_view(bytes).substr(first, second - first));
      hash.add(std::string_view(bytes).substr(second));
      ASSERT_EQ(hash.value(), whole) << first << ", " << second;
      ASSERT_EQ(hash.size(), bytes.size());
    }
  }
  ContentHash byteByByte;
  for (const char c : bytes) byteByByte.add(std::string_view(&c, 1));
  EXPECT_EQ(byteByByte.value(), whole);
}

TEST(ContentHash, ChangedBytesGiveAnotherValue) {
  const std::string base = "Ema;Abel;0;1;;;;;;;;;-;-;-;-;0;0\r\n";
  struct Case {
    const char* what;
    std::string other;
  };
  std::string oneByte = base;
  oneByte[9] = '1';
  std::string swapped = base;
  // Positions 0 and 8 hold E and a semicolon. A hash that merely combined eight-byte words without
  // regard to order would miss this swap.
  std::swap(swapped[0], swapped[8]);
  const Case cases[] = {
      {"one byte changed", oneByte},
      {"two bytes swapped a word apart", swapped},
      {"a zero byte added", base + std::string(1, '\0')},
      {"the last byte dropped", base.substr(0, base.size() - 1)},
      {"empty", ""},
  };
  for (const Case& c : cases) EXPECT_NE(contentHash(c.other), contentHash(base)) << c.what;
  // Zero bytes alone must still count, so the length has to enter the value.
  EXPECT_NE(contentHash(std::string(1, '\0')), contentHash(""));
  EXPECT_NE(contentHash(std::string(8, '\0')), contentHash(std::string(16, '\0')));
}
