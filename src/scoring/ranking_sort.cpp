// The ranking's quicksort, with the same result but without its quadratic
// cases.
//
// The array partitions are kept as they are, because on ordinary input they
// are the fastest way to the known order. A range whose ancestors were cut
// very unevenly (smaller side under a sixteenth) too often, as in a list kept
// in ranking order with a few rows added or corrected, or ascending totals,
// moves to an implicit treap instead. There one partition costs
// O((s + 1) log n) for a smaller side of s elements, which makes the whole
// sort O(n log^2 n).
//
// What a partition with pivot key K does to the keys after the pivot, in the
// order met: a greater key joins the end of the greater block; when keys not
// greater are waiting right of that block, the first of them is swapped to
// the back of them. So the keys not greater form a queue: each is appended
// when met, and each greater key met while the queue is not empty moves the
// queue's front to its back. At the end the pivot swaps places with the last
// greater key, which thus comes first. A run of r greater keys therefore
// rotates the queue by r modulo its length, and there are at most twice as
// many runs as the smaller side has keys, plus three, so each partition is a
// few splits and joins per run.
//
// A non-increasing range is one that the partitions leave as it is, with
// every pivot staying first; the list skips it, and so does the tree, by a
// flag kept per subtree. For the same reason a prefix of keys each not less
// than any after it is final, and the tree writes it out at once.

#include "scoring/ranking_sort.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <utility>

namespace {

struct Entry {
  int32_t key;
  uint32_t index;
};

constexpr uint32_t kNil = UINT32_MAX;

// A sequence of entries as an implicit treap (ordered by position, not by
// key). Every node keeps what a partition or a skip needs to know about its
// subtree without visiting it.
class Rope {
 public:
  // Every entry enters a tree at most once, so this many nodes never move.
  explicit Rope(size_t capacity) { nodes_.reserve(capacity); }

  // A tree holding first[0..count) in this order.
  uint32_t build(const Entry* first, size_t count) {
    // A Cartesian tree of random priorities, built left to right; a node is
    // complete when it leaves the stack.
    std::vector<uint32_t> spine;
    for (size_t i = 0; i < count; ++i) {
      const auto id = static_cast<uint32_t>(nodes_.size());
      Node node{};
      node.left = kNil;
      node.right = kNil;
      node.priority = nextPriority();
      node.entry = first[i];
      nodes_.push_back(node);
      uint32_t last = kNil;
      while (!spine.empty() && nodes_[spine.back()].priority < node.priority) {
        last = spine.back();
        spine.pop_back();
        pull(last);
      }
      nodes_[id].left = last;
      if (!spine.empty()) nodes_[spine.back()].right = id;
      spine.push_back(id);
    }
    uint32_t root = kNil;
    while (!spine.empty()) {
      root = spine.back();
      spine.pop_back();
      pull(root);
    }
    return root;
  }

  size_t size(uint32_t t) const { return t == kNil ? 0 : nodes_[t].size; }
  const Entry& entry(uint32_t t) const { return nodes_[t].entry; }
  bool nonIncreasing(uint32_t t) const { return nodes_[t].nonIncreasing; }
  int32_t firstKey(uint32_t t) const { return nodes_[t].firstKey; }
  int32_t maxKey(uint32_t t) const { return nodes_[t].maxKey; }

  // Length of the longest non-increasing prefix of t.
  size_t nonIncreasingPrefix(uint32_t t) const {
    size_t length = 0;
    bool hasPrevious = false;
    int32_t previous = 0;
    while (t != kNil) {
      const Node& node = nodes_[t];
      if (node.left != kNil) {
        const Node& left = nodes_[node.left];
        if (!left.nonIncreasing || (hasPrevious && previous < left.firstKey)) {
          t = node.left;  // the prefix ends inside the left subtree
          continue;
        }
        length += left.size;
        previous = left.lastKey;
        hasPrevious = true;
      }
      if (hasPrevious && previous < node.entry.key) return length;
      ++length;
      previous = node.entry.key;
      hasPrevious = true;
      t = node.right;
    }
    return length;
  }

  // The greatest key at position `from` or later; t must hold such a key.
  int32_t maxFrom(uint32_t t, size_t from) const {
    int32_t result = INT32_MIN;
    while (t != kNil) {
      const Node& node = nodes_[t];
      const size_t leftSize = size(node.left);
      if (from <= leftSize) {
        result = std::max(result, node.entry.key);
        if (node.right != kNil) result = std::max(result, nodes_[node.right].maxKey);
        t = node.left;
      } else {
        from -= leftSize + 1;
        t = node.right;
      }
    }
    return result;
  }

  // Position of the first key less than `key`, or the size if none is.
  size_t firstLess(uint32_t t, int32_t key) const {
    return firstWhere(
        t, [key](int32_t k) { return k < key; }, [key](const Node& n) { return n.minKey < key; });
  }

  // The first k entries of t, and the rest.
  std::pair<uint32_t, uint32_t> split(uint32_t t, size_t k) {
    // Cutting at either end would rebuild a whole spine for nothing.
    if (k == 0) return {kNil, t};
    if (k >= size(t)) return {t, kNil};
    Node& node = nodes_[t];
    const size_t leftSize = size(node.left);
    if (k <= leftSize) {
      const auto [a, b] = split(node.left, k);
      nodes_[t].left = b;
      pull(t);
      return {a, t};
    }
    const auto [a, b] = split(node.right, k - leftSize - 1);
    nodes_[t].right = a;
    pull(t);
    return {t, b};
  }

  // a followed by b.
  uint32_t join(uint32_t a, uint32_t b) {
    if (a == kNil) return b;
    if (b == kNil) return a;
    if (nodes_[a].priority > nodes_[b].priority) {
      nodes_[a].right = join(nodes_[a].right, b);
      pull(a);
      return a;
    }
    nodes_[b].left = join(a, nodes_[b].left);
    pull(b);
    return b;
  }

  // Position of the first key greater than `key`, or the size if none is.
  size_t firstGreater(uint32_t t, int32_t key) const {
    return firstWhere(
        t, [key](int32_t k) { return k > key; }, [key](const Node& n) { return n.maxKey > key; });
  }

  // Position of the first key not greater than `key`, or the size if none is.
  size_t firstNotGreater(uint32_t t, int32_t key) const {
    return firstWhere(
        t, [key](int32_t k) { return k <= key; }, [key](const Node& n) { return n.minKey <= key; });
  }

  // Writes the entries of t in order from out on.
  void write(uint32_t t, Entry* out) const {
    while (t != kNil) {
      const Node& node = nodes_[t];
      write(node.left, out);
      out += size(node.left);
      *out++ = node.entry;
      t = node.right;
    }
  }

 private:
  struct Node {
    uint32_t left;
    uint32_t right;
    uint32_t priority;
    uint32_t size;
    Entry entry;
    int32_t minKey;
    int32_t maxKey;
    int32_t firstKey;
    int32_t lastKey;
    bool nonIncreasing;
  };

  template <typename Matches, typename SubtreeHas>
  size_t firstWhere(uint32_t t, Matches matches, SubtreeHas subtreeHas) const {
    if (t == kNil || !subtreeHas(nodes_[t])) return size(t);
    size_t position = 0;
    // The subtree at t always holds a match.
    for (;;) {
      const Node& node = nodes_[t];
      if (node.left != kNil && subtreeHas(nodes_[node.left])) {
        t = node.left;
        continue;
      }
      position += size(node.left);
      if (matches(node.entry.key)) return position;
      ++position;
      t = node.right;
    }
  }

  void pull(uint32_t t) {
    Node& node = nodes_[t];
    const int32_t key = node.entry.key;
    node.size = 1;
    node.minKey = key;
    node.maxKey = key;
    node.firstKey = key;
    node.lastKey = key;
    node.nonIncreasing = true;
    if (node.left != kNil) {
      const Node& left = nodes_[node.left];
      node.size += left.size;
      node.minKey = std::min(node.minKey, left.minKey);
      node.maxKey = std::max(node.maxKey, left.maxKey);
      node.firstKey = left.firstKey;
      node.nonIncreasing = left.nonIncreasing && left.lastKey >= key;
    }
    if (node.right != kNil) {
      const Node& right = nodes_[node.right];
      node.size += right.size;
      node.minKey = std::min(node.minKey, right.minKey);
      node.maxKey = std::max(node.maxKey, right.maxKey);
      node.lastKey = right.lastKey;
      node.nonIncreasing = node.nonIncreasing && right.nonIncreasing && key >= right.firstKey;
    }
  }

  // splitmix64: priorities only shape the tree, never the result.
  uint32_t nextPriority() {
    uint64_t z = (seed_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
  }

  std::vector<Node> nodes_;
  uint64_t seed_ = 0x5EED;
};

class RankingSorter {
 public:
  RankingSorter(const std::vector<int32_t>& keys, const RankingSortLimits& limits)
      : entries_(keys.size()),
        rope_(keys.size()),
        minTreeRange_(std::max<size_t>(limits.minTreeRange, 2)),
        budget_(limits.unbalancedBudget >= 0 ? limits.unbalancedBudget
                                             : static_cast<int>(std::bit_width(keys.size()))) {
    for (size_t i = 0; i < keys.size(); ++i) entries_[i] = {keys[i], static_cast<uint32_t>(i)};
  }

  std::vector<uint32_t> run() {
    if (entries_.size() >= 2) tasks_.push_back({0, entries_.size(), kNil, 0, false});
    while (!tasks_.empty()) {
      const Task task = tasks_.back();
      tasks_.pop_back();
      if (task.tree == kNil)
        sortArrayRange(task);
      else
        sortTreeRange(task);
    }
    std::vector<uint32_t> order(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) order[i] = entries_[i].index;
    return order;
  }

 private:
  // A range [lo, lo + count) still to sort: in the array, or held by a tree.
  struct Task {
    size_t lo;
    size_t count;
    uint32_t tree;
    int unbalanced;
    // Left over by a partition that moved nothing.
    bool afterPeel;
  };

  void sortArrayRange(const Task& task) {
    const size_t lo = task.lo;
    const size_t hi = lo + task.count - 1;
    if (task.count < 2 || arrayNonIncreasing(lo, hi)) return;
    if (task.unbalanced >= budget_ && task.count >= minTreeRange_) {
      tasks_.push_back({lo, task.count, rope_.build(&entries_[lo], task.count), task.unbalanced, false});
      return;
    }
    const size_t p = partitionArray(lo, hi);
    const int next = nextUnbalanced(task, p - lo, hi - p);
    pushBoth({lo, p - lo, kNil, next, false}, {p + 1, hi - p, kNil, next, false});
  }

  bool arrayNonIncreasing(size_t lo, size_t hi) const {
    for (size_t i = lo; i < hi; ++i)
      if (entries_[i].key < entries_[i + 1].key) return false;
    return true;
  }

  size_t partitionArray(size_t lo, size_t hi) {
    const int32_t pivot = entries_[lo].key;
    size_t m = lo;
    for (size_t i = lo + 1; i <= hi; ++i) {
      if (entries_[i].key > pivot) {
        ++m;
        std::swap(entries_[m], entries_[i]);
      }
    }
    std::swap(entries_[lo], entries_[m]);
    return m;
  }

  void sortTreeRange(const Task& task) {
    const uint32_t tree = task.tree;
    if (task.count < minTreeRange_ || rope_.nonIncreasing(tree)) {
      // A non-increasing range is final; a short one goes on in the array.
      rope_.write(tree, &entries_[task.lo]);
      if (!rope_.nonIncreasing(tree)) tasks_.push_back({task.lo, task.count, kNil, task.unbalanced, false});
      return;
    }
    // Peeling in bulk is tried only where one peel followed another, since
    // on its own it costs more than a partition that moves nothing.
    if (task.afterPeel && rope_.firstKey(tree) >= rope_.maxKey(tree) && peelFinalPrefix(task)) return;
    auto [pivot, rest] = rope_.split(tree, 1);
    const int32_t key = rope_.entry(pivot).key;
    uint32_t greater = kNil;
    uint32_t queue = kNil;
    while (rest != kNil) {
      const size_t runStart = rope_.firstGreater(rest, key);
      auto [notGreaterRun, fromRun] = rope_.split(rest, runStart);
      queue = rope_.join(queue, notGreaterRun);
      if (fromRun == kNil) break;
      const size_t runLength = rope_.firstNotGreater(fromRun, key);
      auto [greaterRun, after] = rope_.split(fromRun, runLength);
      greater = rope_.join(greater, greaterRun);
      rest = after;
      const size_t queueLength = rope_.size(queue);
      if (queueLength > 0 && runLength % queueLength != 0) {
        auto [front, back] = rope_.split(queue, runLength % queueLength);
        queue = rope_.join(back, front);
      }
    }
    const size_t greaterCount = rope_.size(greater);
    const size_t queueCount = rope_.size(queue);
    entries_[task.lo + greaterCount] = rope_.entry(pivot);
    const int next = nextUnbalanced(task, greaterCount, queueCount);
    Task left{task.lo, greaterCount, greater, next, false};
    const Task right{task.lo + greaterCount + 1, queueCount, queue, next, greaterCount == 0};
    if (greaterCount > 1) {
      // The last greater key comes first. If it is not less than the other
      // greater keys, the next partition would leave it there.
      auto [body, last] = rope_.split(greater, greaterCount - 1);
      if (rope_.entry(last).key >= rope_.maxKey(body)) {
        entries_[task.lo] = rope_.entry(last);
        left = {task.lo + 1, greaterCount - 1, body, next, true};
      } else {
        left.tree = rope_.join(last, body);
      }
    }
    pushBoth(left, right);
  }

  // A first key not less than any other is a pivot that moves nothing and
  // leaves the rest to sort; so is the next one if it is not less than any
  // after it, and so on. Writes out at least two such keys at once and goes
  // on with the rest; returns false, changing nothing, if there is only one.
  bool peelFinalPrefix(const Task& task) {
    const size_t prefix = rope_.nonIncreasingPrefix(task.tree);
    const int32_t restMax = rope_.maxFrom(task.tree, prefix);
    // The prefix is non-increasing, so its keys not less than restMax come
    // first.
    const size_t peeled = std::min(prefix, rope_.firstLess(task.tree, restMax));
    if (peeled < 2) return false;
    auto [done, rest] = rope_.split(task.tree, peeled);
    rope_.write(done, &entries_[task.lo]);
    push({task.lo + peeled, task.count - peeled, rest, task.unbalanced, true});
    return true;
  }

  // The count of uneven cuts for both sides of a pivot that had leftCount
  // keys of its range before it and rightCount after it.
  static int nextUnbalanced(const Task& task, size_t leftCount, size_t rightCount) {
    const bool uneven = std::min(leftCount, rightCount) * 16 < task.count;
    return task.unbalanced + (uneven ? 1 : 0);
  }

  // Pushes both sides of a pivot, the smaller last so that it is sorted
  // first and the stack stays shallow.
  void pushBoth(const Task& left, const Task& right) {
    if (left.count > right.count) {
      push(left);
      push(right);
    } else {
      push(right);
      push(left);
    }
  }

  void push(const Task& side) {
    if (side.count >= 2)
      tasks_.push_back(side);
    else if (side.count == 1 && side.tree != kNil)
      rope_.write(side.tree, &entries_[side.lo]);
  }

  std::vector<Entry> entries_;
  Rope rope_;
  size_t minTreeRange_;
  int budget_;
  std::vector<Task> tasks_;
};

}  // namespace

std::vector<uint32_t> rankingOrder(const std::vector<int32_t>& keys, const RankingSortLimits& limits) {
  return RankingSorter(keys, limits).run();
}
