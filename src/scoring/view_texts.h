#pragma once
// A text made for every solver of a view, handed over in the view's order.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/records.h"

// A line or a report row reads a solver's record and then its texts. In
// a ranking's order the solvers lie scattered over memory and every line
// waits for those two loads in a row: at 100,000 solvers that was most of
// a redisplay. ViewTexts makes the texts visiting the solvers in the order
// they lie in memory, keeps them packed, and hands them over in the view's
// order, where each waits on one load whose address is known in advance.
class ViewTexts {
 public:
  // make(const Solver&, std::string& text) writes one solver's text into
  // text, which it finds empty. It is called once for each place in the
  // view: a solver the view holds twice is made twice.
  template <class Make>
  ViewTexts(const std::vector<Solver*>& view, const std::vector<Solver>& solvers, Make make) : texts_(view.size()) {
    std::string text;
    for (const uint32_t i : memoryOrder(view, solvers)) {
      text.clear();
      make(*view[i], text);
      keep(i, text);
    }
  }

  size_t size() const { return texts_.size(); }
  // The text of the view's place i.
  std::string_view operator[](size_t i) const { return texts_[i]; }

  // The places of the view in the order their solvers lie in solvers,
  // places of one solver in view order. When a view holds a solver that
  // solvers does not, the view's own order.
  static std::vector<uint32_t> memoryOrder(const std::vector<Solver*>& view, const std::vector<Solver>& solvers);

 private:
  void keep(size_t i, std::string_view text);

  std::vector<std::string_view> texts_;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* free_ = nullptr;
  size_t room_ = 0;
};

// Hands take(i, text) the text make gives the view's place i, for every
// place in the view's order. A view already in memory order, as database
// order is, needs nothing kept: each text is made and handed over in turn.
template <class Make, class Take>
void forEachViewText(const std::vector<Solver*>& view, const std::vector<Solver>& solvers, Make make, Take take) {
  if (std::is_sorted(view.begin(), view.end(), std::less<>())) {
    std::string text;
    for (size_t i = 0; i < view.size(); ++i) {
      text.clear();
      make(*view[i], text);
      take(i, std::string_view(text));
    }
    return;
  }
  const ViewTexts texts(view, solvers, make);
  for (size_t i = 0; i < texts.size(); ++i) take(i, texts[i]);
}
