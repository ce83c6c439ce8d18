#include "records/cp1250.h"

#include <gtest/gtest.h>

TEST(Cp1250, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(utf8ToCp1250(cp1250ToUtf8(all)), all);
}

TEST(Cp1250, SlovakAndCzechLetters) {
  struct Case {
    const char* utf8;
    unsigned char byte;
  };
  const Case cases[] = {
      {"á", 0xE1}, {"ä", 0xE4}, {"č", 0xE8}, {"ď", 0xEF}, {"é", 0xE9}, {"ě", 0xEC}, {"í", 0xED},
      {"ĺ", 0xE5}, {"ľ", 0xBE}, {"ň", 0xF2}, {"ó", 0xF3}, {"ô", 0xF4}, {"ŕ", 0xE0}, {"ř", 0xF8},
      {"š", 0x9A}, {"ť", 0x9D}, {"ú", 0xFA}, {"ů", 0xF9}, {"ý", 0xFD}, {"ž", 0x9E}, {"Č", 0xC8},
      {"Ľ", 0xBC}, {"Š", 0x8A}, {"Ť", 0x8D}, {"Ž", 0x8E}, {"€", 0x80}, {"„", 0x84}, {"ˇ", 0xA1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8ToCp1250(c.utf8), std::string(1, static_cast<char>(c.byte))) << c.utf8;
    EXPECT_EQ(cp1250ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << c.utf8;
  }
}

TEST(Cp1250, UnassignedBytesMapToTheirC1Controls) {
  for (unsigned char byte : {0x81, 0x83, 0x88, 0x90, 0x98}) {
    EXPECT_EQ(cp1250ToUnicode(byte), char32_t{byte});
    EXPECT_EQ(unicodeToCp1250(byte), byte);
  }
}

TEST(Cp1250, WhatTheCodePageCannotHoldBecomesAQuestionMark) {
  EXPECT_EQ(utf8ToCp1250("a\xE2\x82\xACz"), "a\x80z");  // the euro sign is held
  EXPECT_EQ(utf8ToCp1250("ñ"), "?");                    // Spanish n with tilde is not
  EXPECT_EQ(utf8ToCp1250("日本"), "??");
  EXPECT_EQ(utf8ToCp1250("\xF0\x9F\x98\x80!"), "?!");  // outside the BMP
  EXPECT_EQ(utf8ToCp1250("\xC3"), "?");                // cut sequence
  EXPECT_EQ(utf8ToCp1250("\xC0\xAF"), "?");            // overlong form
  EXPECT_EQ(utf8ToCp1250("\xED\xA0\x80x"), "?x");      // a surrogate
  EXPECT_EQ(utf8ToCp1250("\x80x"), "?x");              // a stray continuation byte
  EXPECT_FALSE(unicodeToCp1250(U'ñ').has_value());
}

// Searching ignores case and diacritics: every letter of the code page
// folds to its base letter in lower case, and nothing else changes, so a
// folded text stays as long as the text.
TEST(Cp1250, SearchFoldingDropsCaseAndDiacritics) {
  const struct {
    const char* text;
    const char* folded;
  } cases[] = {
      {"ŠŤASTNÝ Šťastný", "stastny stastny"},
      {"Ďurko Ľudmila Ĺ ĺ Ŕ ŕ Ô ô Ä ä Ň ň Č č Ž ž", "durko ludmila l l r r o o a a n n c c z z"},
      {"Řehoř Ůžasný Ěva", "rehor uzasny eva"},
      {"Łódź Đuro Ąę Śź Ő Ű Ţ Ş", "lodz duro ae sz o u t s"},
      {"ABC xyz 019 .;-_", "abc xyz 019 .;-_"},
      {"„Hľadať“ ß × ÷ €", "„hladat“ ß × ÷ €"},
  };
  for (const auto& c : cases) EXPECT_EQ(cp1250ToUtf8(foldedForSearch(win1250(c.text))), c.folded) << c.text;
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string folded = foldedForSearch(all);
  ASSERT_EQ(folded.size(), all.size());
  // Folding twice changes nothing more.
  EXPECT_EQ(foldedForSearch(folded), folded);
}

TEST(Cp1250, AFoldedWordIsFoundInTheTextAsItIs) {
  const struct {
    const char* text;
    const char* word;
    bool found;
  } cases[] = {
      {"Šťastný", "stast", true}, {"Šťastný", "tny", true}, {"Šťastný", "y", true}, {"Šťastný", "stastnyx", false},
      {"Šťastný", "tsa", false},  {"ŠŠŠťa", "sta", true},  // after a false start
      {"", "a", false},           {"Ďurko", "", true},
  };
  for (const auto& c : cases) EXPECT_EQ(containsFolded(win1250(c.text), c.word), c.found) << c.text << " " << c.word;
}
