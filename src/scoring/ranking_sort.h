#pragma once
// The display order of the ranking: a permutation of solvers by their key,
// highest first, whose order among equal keys is the one users and stored
// reports already know (see rankingOrder).

#include <cstddef>
#include <cstdint>
#include <vector>

// When ranges leave the plain array partitions for the ordered tree that
// does each partition in time proportional to its smaller side. The output
// never depends on these; tests lower them to reach the tree on small input.
struct RankingSortLimits {
  // Ranges shorter than this always use the array partitions.
  size_t minTreeRange = 48;
  // How many badly unbalanced partitions a range's ancestors may have had
  // before the range moves to the tree; negative means about log2 of the
  // number of keys.
  int unbalancedBudget = -1;
};

// result[i] is the original index of the key that ends at position i after
// the quicksort that has always ordered the ranking: pivot at the range's
// first key, keys strictly greater than the pivot's moved to its left by
// swaps in the order met, then both sides sorted the same way. Runs in
// O(n log^2 n) in the worst case; on ordinary input it does only the
// array partitions.
std::vector<uint32_t> rankingOrder(const std::vector<int32_t>& keys, const RankingSortLimits& limits = {});
