/*
 * Finds solvers that look like one person and merges two of them into one record. Detection turns
 * a solver into one text key per rule in kRules, and equal keys that are not empty bring solvers
 * together. Its results are positions in the given vector, so they hold only until solvers are
 * added, removed or reordered, while DistinctPersons knows a pair by its texts. Merging takes two
 * steps: planMerge chooses a side wherever the points don't conflict, and mergedSolver carries out
 * the plan once the open cells are decided.
 */
#include "scoring/duplicates.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "records/cp1250.h"
#include "scoring/series_score.h"

namespace {

// The no-break space of Windows-1250 is a blank to whoever typed it.
bool isBlankOrNoBreakSpace(char c) { return isBlank(c) || c == '\xA0'; }

std::string withoutBlanksOrSlashes(std::string_view text) {
  std::string out;
  for (const char c : text)
    if (!isBlankOrNoBreakSpace(c) && c != '/') out += c;
  return out;
}

using KeyOf = std::string (*)(const Solver&);

std::string nameKey(const Solver& solver) { return foldedName(solver); }
std::string emailKey(const Solver& solver) { return foldedWords(solver.email()); }
std::string nicknameKey(const Solver& solver) { return foldedWords(solver.nickname()); }

// The pair search, the group search and sharedReasons all loop over this table, so a rule added
// here reaches all three; its reason must be a bit of its own, because reasons are combined with
// |.
const std::pair<DuplicateReason, KeyOf> kRules[] = {
    {kSameName, nameKey},
    {kSameBirthNumber, birthNumberKey},
    {kSameEmail, emailKey},
    {kSameNickname, nicknameKey},
};

}  // namespace

std::string birthNumberKey(const Solver& solver) { return withoutBlanksOrSlashes(solver.birthNumber()); }

std::string foldedWords(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool blank = false;
  for (const char c : foldedForSearch(text)) {
    if (isBlankOrNoBreakSpace(c)) {
      blank = true;
      continue;
    }
    // A blank is written only once a further character follows, which drops blanks at both ends
    // and shrinks runs inside: "  a   b " becomes "a b".
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

std::string foldedName(const Solver& solver) {
  std::string name(solver.firstName());
  name += ' ';
  name += solver.surname();
  // Folding also drops the joining blank when either name is missing, so a solver with neither
  // gets an empty key and matches nobody.
  return foldedWords(name);
}

std::string reasonsText(uint8_t reasons) {
  static const std::pair<DuplicateReason, std::string> texts[] = {
      {kSameName, win1250("rovnaké meno")},
      {kSameBirthNumber, win1250("rovnaké rodné číslo")},
      {kSameEmail, win1250("rovnaký e-mail")},
      {kSameNickname, win1250("rovnaká prezývka")},
  };
  std::string text;
  for (const auto& [reason, words] : texts)
    if (reasons & reason) text += (text.empty() ? "" : ", ") + words;
  return text;
}

std::vector<DuplicatePair> findDuplicates(const std::vector<Solver>& solvers) {
  // The ordered map both sorts the result and gathers the reasons: solvers 2 and 5 sharing name
  // and e-mail meet at {2, 5} with 1 | 4 = 5.
  std::map<std::pair<int32_t, int32_t>, uint8_t> pairs;
  for (const auto& [reason, keyOf] : kRules) {
    std::unordered_map<std::string, std::vector<int32_t>> groups;
    for (size_t i = 0; i < solvers.size(); ++i) {
      std::string key = keyOf(solvers[i]);
      if (!key.empty()) groups[std::move(key)].push_back(static_cast<int32_t>(i));
    }
    // Indexes were added in ascending order, so a < b gives first < second. A group of n members
    // makes n(n - 1)/2 pairs, 499500 for 1000 equal names; findDuplicateGroups keeps such a group
    // whole.
    for (const auto& [key, members] : groups)
      for (size_t a = 0; a < members.size(); ++a)
        for (size_t b = a + 1; b < members.size(); ++b) pairs[{members[a], members[b]}] |= reason;
  }
  std::vector<DuplicatePair> found;
  found.reserve(pairs.size());
  for (const auto& [pair, reasons] : pairs) found.push_back({pair.first, pair.second, reasons});
  return found;
}

std::vector<DuplicateGroup> findDuplicateGroups(const std::vector<Solver>& solvers) {
  std::vector<DuplicateGroup> groups;
  std::vector<std::pair<std::string, int32_t>> keys;
  keys.reserve(solvers.size());
  for (const auto& [reason, keyOf] : kRules) {
    keys.clear();
    for (size_t i = 0; i < solvers.size(); ++i)
      if (std::string key = keyOf(solvers[i]); !key.empty()) keys.emplace_back(std::move(key), static_cast<int32_t>(i));
    // Equal keys end up side by side, each run in file order.
    std::sort(keys.begin(), keys.end());
    // Each round takes one run of equal keys, [start, end): for keys a, a, b the run [0, 2)
    // becomes a group and the lone b is skipped.
    for (size_t start = 0, end = 0; start < keys.size(); start = end) {
      for (end = start + 1; end < keys.size() && keys[end].first == keys[start].first;) ++end;
      if (end - start < 2) continue;
      DuplicateGroup& group = groups.emplace_back();
      group.reasons = reason;
      group.members.reserve(end - start);
      for (size_t k = start; k < end; ++k) group.members.push_back(keys[k].second);
    }
  }
  // One group for the same solvers however many fields they share.
  std::sort(groups.begin(), groups.end(),
            [](const DuplicateGroup& a, const DuplicateGroup& b) { return a.members < b.members; });
  std::vector<DuplicateGroup> merged;
  // Sorting put equal member lists next to each other, so comparing with the last merged group is
  // enough. {2, 5} found by name and by e-mail becomes one group with reasons 5, while {2, 5, 7}
  // stays separate.
  for (DuplicateGroup& group : groups) {
    if (!merged.empty() && merged.back().members == group.members)
      merged.back().reasons |= group.reasons;
    else
      merged.push_back(std::move(group));
  }
  return merged;
}

uint8_t sharedReasons(const Solver& a, const Solver& b) {
  uint8_t reasons = 0;
  for (const auto& [reason, keyOf] : kRules) {
    const std::string key = keyOf(a);
    // Testing one key for emptiness is enough, since an equal key is then not empty either.
    if (!key.empty() && key == keyOf(b)) reasons |= reason;
  }
  return reasons;
}

std::pair<std::string, std::string> DistinctPersons::key(const Solver& a, const Solver& b) {
  const auto textsOf = [](const Solver& solver) {
    std::string text;
    for (const std::string_view field : solver.texts()) {
      text += field;
      // The closing zero byte keeps field borders in the key, so "ab", "c" and "a", "bc" differ.
      text += '\0';
    }
    return text;
  };
  auto keys = std::pair(textsOf(a), textsOf(b));
  // Putting the smaller text first makes the key the same whichever solver is named first.
  if (keys.second < keys.first) std::swap(keys.first, keys.second);
  return keys;
}

void DistinctPersons::add(const Solver& a, const Solver& b) { pairs_.insert(key(a, b)); }

bool DistinctPersons::contains(const Solver& a, const Solver& b) const { return pairs_.count(key(a, b)) != 0; }

bool MergePlan::complete() const {
  for (const auto& series : cells)
    for (const auto& cell : series)
      if (!cell) return false;
  return true;
}

bool mergeFieldEmpty(const Solver& solver, size_t field) {
  if (field < Solver::kTexts) return solver.text(static_cast<Solver::Text>(field)).empty();
  if (field == kMergeGrade) return solver.grade == 0;
  return false;
}

// Only -1 means not handed in, so 0 against 5 is a conflict, but -1 against 5 is not.
bool isPointsConflict(const Solver& first, const Solver& second, int series, int problem) {
  const int32_t a = first.cell(series, problem);
  const int32_t b = second.cell(series, problem);
  return a != -1 && b != -1 && a != b;
}

MergePlan planMerge(const Solver& first, const Solver& second) {
  MergePlan plan;
  for (size_t field = 0; field < kMergeFields; ++field)
    plan.fields[field] =
        mergeFieldEmpty(first, field) && !mergeFieldEmpty(second, field) ? MergeSide::Second : MergeSide::First;
  for (int series = 1; series <= kSeries; ++series)
    for (int problem = 1; problem <= kProblems; ++problem) {
      // The cell stays without a side, which makes complete() return false until one is set.
      if (isPointsConflict(first, second, series, problem)) continue;
      plan.cell(series, problem) = first.cell(series, problem) == -1 && second.cell(series, problem) != -1
                                       ? MergeSide::Second
                                       : MergeSide::First;
    }
  return plan;
}

Solver mergedSolver(const Solver& first, const Solver& second, const MergePlan& plan) {
  const auto from = [&](MergeSide side) -> const Solver& { return side == MergeSide::First ? first : second; };
  // Whatever the plan doesn't cover, such as campMark, stays as the first solver has it.
  Solver merged = first;
  Solver::Texts texts;
  for (size_t field = 0; field < Solver::kTexts; ++field)
    texts[field] = from(plan.fields[field]).text(static_cast<Solver::Text>(field));
  merged.setTexts(texts);
  merged.schoolIndex = from(plan.fields[kMergeSchool]).schoolIndex;
  merged.grade = from(plan.fields[kMergeGrade]).grade;
  for (int series = 1; series <= kSeries; ++series)
    for (int problem = 1; problem <= kProblems; ++problem)
      merged.cell(series, problem) = from(plan.cell(series, problem).value_or(MergeSide::First)).cell(series, problem);
  // The sums copied from the first solver belong to its own points and grade, so they are
  // recomputed only after the chosen grade and all cells are in place.
  for (int series = 1; series <= kSeries; ++series) recalculateSeries(merged, series);
  return merged;
}
