/*
 * Joins the solvers of a winter and a summer part into persons and ranks them by the sum of both
 * totals. linkYear indexes each part by birth number, folded name, and name with school, links two
 * solvers when each is the other's only candidate, turns doubtful pairs into questions, and then
 * lays earlier hand choices over the result. rankYear makes one entry per person from those links,
 * and markSuccessful relies on its order to find the best total in front. Links and entries are
 * indexes into the two solver vectors, -1 for none, so they hold only while those vectors keep
 * their order.
 */
#include "scoring/school_year.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "scoring/duplicates.h"

namespace {

// A solver without a known school has an empty code, so two namesakes without one compare as being
// at the same school.
std::string_view codeOf(const Solver& solver, const SchoolList& schools) {
  const School* school = schoolAt(schools, solver.schoolIndex);
  return school ? school->code() : std::string_view();
}

// The solvers of a part by one key: (hash, index) pairs sorted, so that a
// lookup is a binary search over one array rather than a walk through a
// hash table's scattered nodes; equal hashes are told apart by the keys.
class KeyIndex {
 public:
  // The keys are held by reference: the vector must outlive the index and stay unchanged. Empty
  // keys are left out, since two missing birth numbers say nothing about being the same person.
  explicit KeyIndex(const std::vector<std::string>& keys) : keys_(keys) {
    entries_.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
      if (!keys[i].empty()) entries_.emplace_back(hashOf(keys[i]), static_cast<int32_t>(i));
    std::sort(entries_.begin(), entries_.end());
  }

  // Calls visit with each solver whose key is `key`, in the part's order.
  template <typename Visit>
  void forEach(const std::string& key, Visit visit) const {
    if (key.empty()) return;
    const size_t hash = hashOf(key);
    // The index -1 sorts before every stored one, so the search stops at the first entry with this
    // hash. Entries with equal hashes follow by rising index, which gives the part's order.
    auto at = std::lower_bound(entries_.begin(), entries_.end(), std::pair<size_t, int32_t>(hash, -1));
    for (; at != entries_.end() && at->first == hash; ++at)
      if (keys_[static_cast<size_t>(at->second)] == key) visit(at->second);
  }

 private:
  static size_t hashOf(const std::string& key) { return std::hash<std::string>()(key); }
  const std::vector<std::string>& keys_;
  std::vector<std::pair<size_t, int32_t>> entries_;
};

std::vector<std::string> keysOf(const std::vector<Solver>& solvers, std::string (*key)(const Solver&)) {
  std::vector<std::string> keys;
  keys.reserve(solvers.size());
  for (const Solver& solver : solvers) keys.push_back(key(solver));
  return keys;
}

// What the rules compare of one part, each solver's keys once.
struct PartKeys {
  std::vector<std::string> birthNumber;
  std::vector<std::string> name;           // folded first name and surname
  std::vector<std::string> nameAndSchool;  // the same and the school code; empty without a name
  // Must stay declared after the vectors: members are initialised in declaration order, and each
  // index reads its vector while it is built. The indexes of a copied PartKeys would still refer
  // to the original's vectors.
  KeyIndex byBirthNumber, byNameAndSchool, byName;

  PartKeys(const std::vector<Solver>& solvers, const SchoolList& schools)
      : birthNumber(keysOf(solvers, birthNumberKey)),
        name(keysOf(solvers, foldedName)),
        nameAndSchool(withSchools(solvers, schools, name)),
        byBirthNumber(birthNumber),
        byNameAndSchool(nameAndSchool),
        byName(name) {}

  static std::vector<std::string> withSchools(const std::vector<Solver>& solvers, const SchoolList& schools,
                                              const std::vector<std::string>& names) {
    std::vector<std::string> keys(solvers.size());
    for (size_t i = 0; i < solvers.size(); ++i) {
      if (names[i].empty()) continue;
      keys[i].reserve(names[i].size() + 8);
      keys[i] = names[i];
      // The zero byte keeps the name and the code apart; without it "ab" with "c" and "a" with
      // "bc" would make the same key.
      keys[i] += '\0';
      keys[i] += codeOf(solvers[i], schools);
    }
    return keys;
  }
};

// The solvers of `other` that the rules make one person with solver i of
// `own`: the same birth number, or, where either has none, the same folded
// name and school code.
void candidates(const PartKeys& own, size_t i, const PartKeys& other, std::vector<int32_t>& out) {
  // No solver can be found twice: the first lookup needs both birth numbers present and equal, the
  // second takes a solver only when one of them is missing. Two different known birth numbers
  // never pair, even with the same name and school.
  out.clear();
  const std::string& birthNumber = own.birthNumber[i];
  other.byBirthNumber.forEach(birthNumber, [&](int32_t j) { out.push_back(j); });
  other.byNameAndSchool.forEach(own.nameAndSchool[i], [&](int32_t j) {
    if (birthNumber.empty() || other.birthNumber[static_cast<size_t>(j)].empty()) out.push_back(j);
  });
}

std::string keyText(const PartSolverKey& key) {
  std::string text = key.surname;
  text += '\0';
  text += key.firstName;
  text += '\0';
  text += key.schoolCode;
  text += '\0';
  text += std::to_string(key.occurrence);
  return text;
}

// The occurrence number in the key gives namesakes at one school an entry each.
std::unordered_map<std::string, int32_t> indexByKey(const std::vector<Solver>& solvers, const SchoolList& schools) {
  std::unordered_map<std::string, int32_t> index;
  const std::vector<PartSolverKey> keys = partSolverKeys(solvers, schools);
  index.reserve(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) index.emplace(keyText(keys[i]), static_cast<int32_t>(i));
  return index;
}

// Frees both solvers and also clears the far end of any link they had, so that summerOf and
// winterOf keep mirroring each other. With winter 2 linked to summer 5 and winter 4 to summer 7,
// unlink(2, 7) leaves all four alone. A negative index skips its side.
void unlink(YearLinks& links, int32_t winter, int32_t summer) {
  if (winter >= 0) {
    const int32_t partner = links.summerOf[static_cast<size_t>(winter)];
    if (partner >= 0) links.winterOf[static_cast<size_t>(partner)] = -1;
    links.summerOf[static_cast<size_t>(winter)] = -1;
  }
  if (summer >= 0) {
    const int32_t partner = links.winterOf[static_cast<size_t>(summer)];
    if (partner >= 0) links.summerOf[static_cast<size_t>(partner)] = -1;
    links.winterOf[static_cast<size_t>(summer)] = -1;
  }
}

}  // namespace

// These keys name a solver without an index, so a hand choice can be matched to the solver again
// later. Solvers alike in names and school are numbered 1, 2 and so on in the vector's order, so
// reordering them swaps their keys.
std::vector<PartSolverKey> partSolverKeys(const std::vector<Solver>& solvers, const SchoolList& schools) {
  std::vector<PartSolverKey> keys;
  keys.reserve(solvers.size());
  std::unordered_map<std::string, int32_t> seen;
  for (const Solver& solver : solvers) {
    PartSolverKey key{std::string(solver.surname()), std::string(solver.firstName()),
                      std::string(codeOf(solver, schools)), 1};
    // The key still says occurrence 1 when it is counted, so all namesakes at one school share one
    // counter. A new counter starts at 0, which makes the first of them 1.
    key.occurrence = ++seen[keyText(key)];
    keys.push_back(std::move(key));
  }
  return keys;
}

YearLinks linkYear(const std::vector<Solver>& winter, const std::vector<Solver>& summer, const SchoolList& schools,
                   const std::vector<HandChoice>& choices) {
  const PartKeys winterKeys(winter, schools);
  const PartKeys summerKeys(summer, schools);
  YearLinks links;
  links.summerOf.assign(winter.size(), -1);
  links.winterOf.assign(summer.size(), -1);

  std::vector<int32_t> found;
  std::vector<uint32_t> summerCandidates(summer.size(), 0);
  // Candidates are counted from the summer side first, because being a winter solver's only
  // candidate is not enough. If winter 0 and winter 1 both match only summer 3, each finds one
  // candidate, but summer 3 has two, so both pairs become questions and neither link overwrites
  // the other.
  for (size_t s = 0; s < summer.size(); ++s) {
    candidates(summerKeys, s, winterKeys, found);
    summerCandidates[s] = static_cast<uint32_t>(found.size());
  }
  for (size_t w = 0; w < winter.size(); ++w) {
    candidates(winterKeys, w, summerKeys, found);
    for (const int32_t s : found) {
      if (found.size() == 1 && summerCandidates[static_cast<size_t>(s)] == 1) {
        links.summerOf[w] = s;
        links.winterOf[static_cast<size_t>(s)] = static_cast<int32_t>(w);
      } else {
        links.questions.push_back({static_cast<int32_t>(w), s, YearQuestion::Why::SeveralCandidates, {}});
      }
    }
  }
  // The same name at another school: a pupil who changed schools, or two
  // pupils. Only between solvers the rules left alone, and never where both
  // birth numbers are known (they differ, or the rules had linked them).
  for (size_t w = 0; w < winter.size(); ++w) {
    if (links.summerOf[w] >= 0) continue;
    summerKeys.byName.forEach(winterKeys.name[w], [&](int32_t s) {
      const auto si = static_cast<size_t>(s);
      // An unlinked pair at the same school is either a question from the pass above already or
      // has two differing birth numbers. Skipping it keeps each pair from being asked twice.
      if (links.winterOf[si] >= 0 || summerKeys.nameAndSchool[si] == winterKeys.nameAndSchool[w]) return;
      if (!winterKeys.birthNumber[w].empty() && !summerKeys.birthNumber[si].empty()) return;
      links.questions.push_back({static_cast<int32_t>(w), s, YearQuestion::Why::OtherSchool, {}});
    });
  }
  // The binary search for each choice below depends on this order by winter, then summer index.
  std::sort(links.questions.begin(), links.questions.end(), [](const YearQuestion& a, const YearQuestion& b) {
    return std::pair(a.winter, a.summer) < std::pair(b.winter, b.summer);
  });

  if (choices.empty()) return links;
  const auto winterIndex = indexByKey(winter, schools);
  const auto summerIndex = indexByKey(summer, schools);
  for (const HandChoice& choice : choices) {
    const auto w = winterIndex.find(keyText(choice.winter));
    const auto s = summerIndex.find(keyText(choice.summer));
    // A choice whose solver is no longer found in its part under the stored key is passed over.
    if (w == winterIndex.end() || s == summerIndex.end()) continue;
    const auto question =
        std::lower_bound(links.questions.begin(), links.questions.end(), std::pair(w->second, s->second),
                         [](const YearQuestion& q, const std::pair<int32_t, int32_t>& at) {
                           return std::pair(q.winter, q.summer) < at;
                         });
    // A choice answers the question already there for its pair, or else adds one at the position
    // found, which keeps the list sorted for the next choice.
    if (question != links.questions.end() && question->winter == w->second && question->summer == s->second)
      question->same = choice.same;
    else
      links.questions.insert(question, {w->second, s->second, YearQuestion::Why::ChosenBefore, choice.same});
    if (choice.same) {
      // Either solver may be linked to somebody else. Setting only the two new ends would leave
      // that partner pointing at a solver that no longer points back.
      unlink(links, w->second, s->second);
      links.summerOf[static_cast<size_t>(w->second)] = s->second;
      links.winterOf[static_cast<size_t>(s->second)] = w->second;
    } else if (links.summerOf[static_cast<size_t>(w->second)] == s->second) {
      // A refusal undoes only the link between these two; a link of either to another solver
      // stays.
      unlink(links, w->second, s->second);
    }
  }
  return links;
}

// Each winter solver gives an entry along with the linked summer solver, if there is one; the
// summer solvers left without a link follow. A linked pair therefore counts once, provided both
// link arrays agree and match the vectors in size.
std::vector<YearEntry> rankYear(const std::vector<Solver>& winter, const std::vector<Solver>& summer,
                                const YearLinks& links) {
  std::vector<YearEntry> ranking;
  ranking.reserve(winter.size() + summer.size());
  auto add = [&](int32_t w, int32_t s) {
    YearEntry entry;
    entry.winter = w;
    entry.summer = s;
    if (w >= 0) entry.winterTotal = winter[static_cast<size_t>(w)].runningTotal(kSeries);
    if (s >= 0) entry.summerTotal = summer[static_cast<size_t>(s)].runningTotal(kSeries);
    entry.total = entry.winterTotal + entry.summerTotal;
    ranking.push_back(entry);
  };
  for (size_t w = 0; w < winter.size(); ++w) add(static_cast<int32_t>(w), links.summerOf[w]);
  for (size_t s = 0; s < summer.size(); ++s)
    if (links.winterOf[s] < 0) add(-1, static_cast<int32_t>(s));
  // Stable, so equal totals keep the order in which they were added: winter solvers first, then
  // those only in summer.
  std::stable_sort(ranking.begin(), ranking.end(),
                   [](const YearEntry& a, const YearEntry& b) { return a.total > b.total; });
  // Each round handles one run of equal totals, which share the range of places they fill. Totals
  // 50, 40, 40, 30: the run of 40 has first 1 and end 3, so both get place 2 and lastPlace 3, and
  // 30 gets 4 and 4.
  for (size_t first = 0; first < ranking.size();) {
    size_t end = first + 1;
    while (end < ranking.size() && ranking[end].total == ranking[first].total) ++end;
    for (size_t i = first; i < end; ++i) {
      ranking[i].place = static_cast<int32_t>(first + 1);
      ranking[i].lastPlace = static_cast<int32_t>(end);
    }
    first = end;
  }
  return ranking;
}

// Prefers the summer record when a person has both. At least one index must not be negative, which
// holds for every entry rankYear makes.
const Solver& shownSolver(const YearEntry& entry, const std::vector<Solver>& winter,
                          const std::vector<Solver>& summer) {
  return entry.summer >= 0 ? summer[static_cast<size_t>(entry.summer)] : winter[static_cast<size_t>(entry.winter)];
}

int32_t successThreshold(const SuccessRule& rule, const std::vector<YearEntry>& ranking) {
  switch (rule.kind) {
    case SuccessRule::Kind::AtLeastPoints: return rule.value;
    // This rule has no limit in points; markSuccessful decides it by place and leaves the 0
    // unused.
    case SuccessRule::Kind::FirstPlaces: return 0;
    case SuccessRule::Kind::PercentOfBest: {
      // Expects the ranking sorted by total, best first. A negative best counts as 0, and 64 bits
      // keep the product below from overflowing.
      const int64_t best = ranking.empty() ? 0 : std::max(0, ranking.front().total);
      // Adding 99 rounds a fraction up: 50 percent of 75 is (3750 + 99) / 100 = 38, so 37 points
      // are not enough, while 40 percent of 50 stays exactly 20.
      return static_cast<int32_t>((best * rule.value + 99) / 100);
    }
  }
  return 0;
}

void markSuccessful(std::vector<YearEntry>& ranking, const SuccessRule& rule) {
  const int32_t threshold = successThreshold(rule, ranking);
  // When the best total is 0 the threshold is 0 as well, and everybody with no points would reach
  // it.
  const bool nobody = rule.kind == SuccessRule::Kind::PercentOfBest && (ranking.empty() || ranking.front().total <= 0);
  // Under FirstPlaces the shared place is compared, so a tie at the limit passes whole: with a
  // value of 3 and places 1, 2, 3, 3, four entries succeed.
  for (YearEntry& entry : ranking) {
    if (nobody)
      entry.successful = false;
    else if (rule.kind == SuccessRule::Kind::FirstPlaces)
      entry.successful = entry.place <= rule.value;
    else
      entry.successful = entry.total >= threshold;
  }
}
