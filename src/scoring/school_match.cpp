#include "scoring/school_match.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "records/cp1250.h"

namespace {

// How a written word counts against the school's word it matches: the
// whole word, its beginning, or a single letter.
constexpr double kWhole = 1.0;
constexpr double kBeginning = 0.7;
constexpr double kInitial = 0.25;
// A code is chosen for being short and distinct; writing it is naming the
// school.
constexpr double kCodeBonus = 2.0;
// The shortest beginning that counts ("gym" of "gymnázium").
constexpr size_t kShortestBeginning = 3;
// A sure match has at least this share of what the written words could
// weigh at most, and leads the next candidate by this factor and by this
// much: as much as a word that a few schools of a small database share.
constexpr double kSureCoverage = 0.75;
constexpr double kSureLead = 1.2;
constexpr double kSureMargin = 1.0;

// The towns people shorten to their district's letters, as on number
// plates: "GJH BA".
constexpr std::pair<std::string_view, std::string_view> kTownShorthands[] = {
    {"ba", "bratislava"}, {"bb", "banska bystrica"}, {"ke", "kosice"},  {"nr", "nitra"},
    {"po", "presov"},     {"tn", "trencin"},         {"tt", "trnava"},  {"za", "zilina"},
    {"mi", "michalovce"}, {"pp", "poprad"},          {"zv", "zvolen"},  {"lm", "liptovsky mikulas"},
    {"pd", "prievidza"},  {"nz", "nove zamky"},      {"sn", "spisska nova ves"},
};

// The written words with a town's shorthand spelled out.
std::vector<std::string> spelledOut(std::vector<std::string> words) {
  std::vector<std::string> out;
  for (std::string& word : words) {
    const auto* town = std::find_if(std::begin(kTownShorthands), std::end(kTownShorthands),
                                    [&](const auto& shorthand) { return shorthand.first == word; });
    if (town == std::end(kTownShorthands)) {
      out.push_back(std::move(word));
      continue;
    }
    for (std::string_view rest = town->second; !rest.empty();) {
      const size_t blank = rest.find(' ');
      out.emplace_back(rest.substr(0, blank));
      rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    }
  }
  return out;
}

bool isWordByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

bool isDigits(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::vector<std::string> foldedParts(std::string_view text) {
  const std::string folded = foldedForSearch(text);
  std::vector<std::string> parts;
  std::string word;
  for (const char c : folded) {
    // Folding leaves lower-case letters; of the bytes above 7F it leaves,
    // C0 to FF are letters without a base letter (ß) but for × and ÷.
    const auto byte = static_cast<unsigned char>(c);
    if (isWordByte(byte)) {
      word += c;
    } else if (!word.empty()) {
      parts.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) parts.push_back(std::move(word));
  return parts;
}

namespace {

// The letter's bit in a set of initials; 0 for a byte that is no a-z.
uint32_t initialBit(char c) { return c >= 'a' && c <= 'z' ? uint32_t{1} << (c - 'a') : 0; }

}  // namespace

SchoolMatcher::SchoolMatcher(const SchoolList& schools) {
  std::unordered_map<std::string, size_t> schoolsWithWord;
  for (size_t i = 0; i < schools.size(); ++i) {
    const School& school = schools[i];
    const auto dense = static_cast<int32_t>(schoolOf_.size());
    std::unordered_set<std::string> seen;
    auto addOnce = [&](const std::string& word, bool code) {
      if (word.empty() || !seen.insert(word + (code ? "\1" : "")).second) return;
      tokens_.push_back({word, dense, code, 0});
      ++schoolsWithWord[word];
    };
    for (const std::string& part : foldedParts(school.code())) addOnce(part, true);
    std::string initials;
    uint32_t letters = 0;
    for (std::string_view text : {school.name(), school.name2()})
      for (const std::string& part : foldedParts(text)) {
        addOnce(part, false);
        if (!isDigits(part)) initials += part.front();
        letters |= initialBit(part.front());
      }
    if (initials.size() >= 2) {
      addOnce(initials, false);
      // The name's kind alone: "ZŠ" of "Základná škola Hradská".
      std::string kind;
      for (const std::string& part : foldedParts(school.name()))
        if (!isDigits(part)) kind += part.front();
      if (kind.size() >= 2) addOnce(kind, false);
    }
    for (const std::string& part : foldedParts(school.street())) {
      addOnce(part, false);
      letters |= initialBit(part.front());
    }
    for (const std::string& part : foldedParts(school.town())) addOnce(part, false);
    if (seen.empty()) continue;  // a blank line of the database
    schoolOf_.push_back(static_cast<int32_t>(i));
    initialsOf_.push_back(letters);
  }
  for (Token& token : tokens_) {
    token.weight = weightOf(schoolsWithWord.at(token.word));
    if (token.code) token.weight *= kCodeBonus;
  }
  std::sort(tokens_.begin(), tokens_.end(),
            [](const Token& a, const Token& b) { return a.word != b.word ? a.word < b.word : a.school < b.school; });
}

double SchoolMatcher::weightOf(size_t schoolsWithWord) const {
  return std::log(1.0 + static_cast<double>(schoolOf_.size()) /
                            static_cast<double>(std::max<size_t>(schoolsWithWord, 1)));
}

SchoolMatch SchoolMatcher::match(std::string_view written) const {
  SchoolMatch result;
  const std::vector<std::string> words = spelledOut(foldedParts(written));
  if (words.empty() || tokens_.empty()) return result;

  // Scores by the schools' dense numbers, and which of them any word reached.
  std::vector<double> scores(schoolOf_.size(), 0.0);
  std::vector<double> wordBest(schoolOf_.size(), 0.0);
  std::vector<int32_t> reached, wordReached;
  uint32_t initials = 0;
  double most = 0;  // what the written words could weigh at most
  for (const std::string& word : words) {
    if (word.size() == 1 && !isDigits(word)) {
      initials |= initialBit(word[0]);
      continue;
    }
    double wordMost = 0;
    const bool mayBegin = word.size() >= kShortestBeginning && !isDigits(word);
    for (auto it = std::lower_bound(tokens_.begin(), tokens_.end(), word,
                                    [](const Token& token, const std::string& w) { return token.word < w; });
         it != tokens_.end() && it->word.starts_with(word); ++it) {
      const bool whole = it->word.size() == word.size();
      if (!whole && !mayBegin) continue;
      // A beginning is no code: "gjhx" is not "gjh".
      const double weight = whole ? it->weight : it->weight * kBeginning / (it->code ? kCodeBonus : 1.0);
      double& best = wordBest[static_cast<size_t>(it->school)];
      if (best == 0) wordReached.push_back(it->school);
      best = std::max(best, weight);
      wordMost = std::max(wordMost, weight);
    }
    // A word no school has (a town missing from the database) weighs as
    // the rarest word would.
    most += wordMost > 0 ? wordMost : weightOf(1);
    for (const int32_t school : wordReached) {
      double& score = scores[static_cast<size_t>(school)];
      if (score == 0) reached.push_back(school);
      score += wordBest[static_cast<size_t>(school)];
      wordBest[static_cast<size_t>(school)] = 0;
    }
    wordReached.clear();
  }
  for (const int32_t school : reached) {
    double score = scores[static_cast<size_t>(school)];
    score += kInitial * std::popcount(initials & initialsOf_[static_cast<size_t>(school)]);
    result.candidates.push_back({schoolOf_[static_cast<size_t>(school)], score});
  }
  std::sort(result.candidates.begin(), result.candidates.end(), [](const SchoolCandidate& a, const SchoolCandidate& b) {
    return a.score != b.score ? a.score > b.score : a.school < b.school;
  });
  if (result.candidates.size() > kSchoolCandidates) result.candidates.resize(kSchoolCandidates);
  if (!result.candidates.empty()) {
    const double first = result.candidates[0].score;
    const double second = result.candidates.size() > 1 ? result.candidates[1].score : 0;
    if (first >= kSureCoverage * most && first >= kSureLead * second && first - second >= kSureMargin)
      result.sure = result.candidates[0].school;
  }
  return result;
}
