// "Možné duplikáty...": finding solvers who are probably one person,
// merging a pair and setting a pair aside.
#include <algorithm>
#include <memory>
#include <optional>

#include "app/commands.h"
#include "app/edits.h"
#include "app/session.h"
#include "records/cp1250.h"
#include "records/error.h"

// Without a semester the default Opening goes back. Otherwise the -1 stands where a solver's index
// could be, since the list of duplicates belongs to no single solver.
Opening Commands::openDuplicates() {
  if (!session_.semester) return {};
  return {Opens::Duplicates, -1};
}

// Computed anew on each call. The pairs hold indexes into the semester's solvers, so a list kept
// across an insertion, deletion or merge would name other people.
std::vector<DuplicatePair> Commands::possibleDuplicates() const {
  if (!session_.semester) return {};
  const std::vector<Solver>& solvers = session_.semester->solvers;
  std::vector<DuplicatePair> pairs = findDuplicates(solvers);
  std::erase_if(pairs, [&](const DuplicatePair& pair) {
    return session_.distinctPersons.contains(solvers[static_cast<size_t>(pair.first)],
                                             solvers[static_cast<size_t>(pair.second)]);
  });
  return pairs;
}

// Each group comes with the first of its pairs, in member order, that is not set aside. With
// members 4, 7, 9 and the pair 4-7 set aside, 4-9 is shown; a group whose pairs are all set aside
// is dropped.
std::vector<DuplicateOffer> Commands::duplicateGroups() const {
  if (!session_.semester) return {};
  const std::vector<Solver>& solvers = session_.semester->solvers;
  const DistinctPersons& distinct = session_.distinctPersons;
  const auto solver = [&](int32_t index) -> const Solver& { return solvers[static_cast<size_t>(index)]; };
  std::vector<DuplicateOffer> offers;
  for (DuplicateGroup& group : findDuplicateGroups(solvers)) {
    const std::vector<int32_t>& members = group.members;
    // Only the pairs set aside are passed over, so this ends after as many
    // steps as the user has answered.
    std::optional<DuplicatePair> shown;
    for (size_t a = 0; a < members.size() && !shown; ++a)
      for (size_t b = a + 1; b < members.size() && !shown; ++b)
        if (distinct.empty() || !distinct.contains(solver(members[a]), solver(members[b])))
          shown = DuplicatePair{members[a], members[b], sharedReasons(solver(members[a]), solver(members[b]))};
    if (shown) offers.push_back({std::move(group), *shown});
  }
  return offers;
}

// The pair was chosen earlier, so both indexes are checked again before use. The merged solver is
// computed here, and the edit gets the result rather than the plan.
void Commands::mergeDuplicates(const DuplicatePair& pair, const MergePlan& plan) {
  const Solver* first = session_.solverAt(pair.first);
  const Solver* second = session_.solverAt(pair.second);
  if (!first || !second || pair.first == pair.second)
    throw SeminarError(win1250("Dvojica riešiteľov na zlúčenie už neexistuje."));
  if (!plan.complete())
    throw SeminarError(win1250("Pred zlúčením treba pri každej úlohe s rôznymi bodmi vybrať, ktoré platia."));
  session_.perform(std::make_unique<MergeEdit>(session_, pair.first, pair.second, mergedSolver(*first, *second, plan)));
}

// Goes straight into the session's set and not through perform, so no Edit is made for it. A pair
// whose solver is gone is ignored without a message.
void Commands::markNotDuplicates(const DuplicatePair& pair) {
  const Solver* first = session_.solverAt(pair.first);
  const Solver* second = session_.solverAt(pair.second);
  if (first && second) session_.distinctPersons.add(*first, *second);
}
