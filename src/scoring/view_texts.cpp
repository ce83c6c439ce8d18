#include "scoring/view_texts.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>

namespace {

// Texts are packed into blocks of at most this size; a longer text gets a
// block of its own. Blocks are never moved, so the kept views stay valid.
constexpr size_t kBlockSize = size_t{1} << 20;
// A short view starts with a block sized for it: a list line or a report
// row rarely takes more.
constexpr size_t kTypicalText = 128;

}  // namespace

std::vector<uint32_t> ViewTexts::memoryOrder(const std::vector<Solver*>& view, const std::vector<Solver>& solvers) {
  std::vector<uint32_t> order(view.size());
  const Solver* first = solvers.data();
  const Solver* end = first + solvers.size();
  const std::less<> before;  // a total order, also for pointers outside solvers
  for (const Solver* solver : view) {
    if (before(solver, first) || !before(solver, end)) {
      std::iota(order.begin(), order.end(), 0);
      return order;
    }
  }
  // A counting sort by the solver's index: linear, and stable.
  std::vector<uint32_t> start(solvers.size() + 1, 0);
  for (const Solver* solver : view) ++start[static_cast<size_t>(solver - first) + 1];
  std::partial_sum(start.begin(), start.end(), start.begin());
  for (size_t i = 0; i < view.size(); ++i)
    order[start[static_cast<size_t>(view[i] - first)]++] = static_cast<uint32_t>(i);
  return order;
}

void ViewTexts::keep(size_t i, std::string_view text) {
  char* at;
  if (text.size() > kBlockSize) {
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(text.size()));
    at = blocks_.back().get();
  } else {
    if (text.size() > room_) {
      const size_t size =
          blocks_.empty() ? std::clamp(texts_.size() * kTypicalText, text.size(), kBlockSize) : kBlockSize;
      blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
      free_ = blocks_.back().get();
      room_ = size;
    }
    at = free_;
    free_ += text.size();
    room_ -= text.size();
  }
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  texts_[i] = std::string_view(at, text.size());
}
