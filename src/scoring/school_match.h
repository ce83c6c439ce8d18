#pragma once
// Finding a school of the school database from the way a person writes it
// on a registration form: "Gymnázium Ľ. Štúra, Trenčín", "GJH Bratislava",
// "ZŠ Hradská 1 Žilina". Texts are Windows-1250 bytes.
//
// Both sides are cut into folded words (case and marks aside, every other
// character a break). A written word counts for a school when it is one of
// the school's words (code, name, second name, street, town), the
// beginning of one ("gym." of "gymnázium"), an initial ("Ľ." of
// "Ľudovíta", only beside other matches) or the initials of its name
// ("ZŠ", "GJH"). Each match weighs as rare as the school's word is in the
// whole database, so "Trenčín" says more than "gymnázium" and a code says
// most.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/records.h"

struct SchoolCandidate {
  int32_t school = 0;  // its index in the school database
  double score = 0;
};

struct SchoolMatch {
  // The best schools, best first, at most kSchoolCandidates.
  std::vector<SchoolCandidate> candidates;
  // The school the text surely names, or -1 when the user must choose:
  // nothing similar (no candidates), or candidates too close to each other
  // or to nothing.
  int32_t sure = -1;
};

inline constexpr size_t kSchoolCandidates = 5;

class SchoolMatcher {
 public:
  explicit SchoolMatcher(const SchoolList& schools);
  SchoolMatch match(std::string_view written) const;

 private:
  struct Token {
    std::string word;
    int32_t school;  // its dense number: schools without texts have none
    bool code;
    double weight;  // as rare as the word is, more for a code
  };
  double weightOf(size_t schoolsWithWord) const;

  std::vector<Token> tokens_;       // sorted by word, for whole words and beginnings alike
  std::vector<int32_t> schoolOf_;   // the database's index of each dense number
  std::vector<uint32_t> initialsOf_;  // the first letters of its name's and street's words, a bit a letter
};

// The folded words of a text: letters in lower case without their marks,
// digits, cut at every other character ("ZŠ Hradská 1" is "zs", "hradska",
// "1").
std::vector<std::string> foldedParts(std::string_view text);
