#pragma once
// A record's texts kept in one heap block behind one pointer, for records
// held by the hundred thousand: a std::string costs 32 bytes even when
// empty, and a long one a heap block of its own.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

namespace text_block {

// The block of the texts: the end of each text (uint32_t each), then the
// texts' bytes one after the other; nothing when every text is empty.
std::unique_ptr<char[]> build(std::span<const std::string_view> texts);

// Text `index` of a block of `count` texts.
inline std::string_view text(const char* block, size_t count, size_t index) {
  std::uint32_t bounds[2] = {0, 0};
  if (index == 0)
    std::memcpy(&bounds[1], block, sizeof(std::uint32_t));
  else
    std::memcpy(bounds, block + (index - 1) * sizeof(std::uint32_t), sizeof bounds);
  return std::string_view(block + count * sizeof(std::uint32_t) + bounds[0], bounds[1] - bounds[0]);
}

}  // namespace text_block

// N texts in one block: one allocation for all of them, none when all are
// empty. A change of one text builds the block anew, so records that take
// all their texts at once (reading a file) should use assign.
template <size_t N>
class TextBlock {
 public:
  using Texts = std::array<std::string_view, N>;

  TextBlock() = default;
  explicit TextBlock(const Texts& texts) : block_(text_block::build(texts)) {}
  TextBlock(const TextBlock& other) : block_(text_block::build(other.all())) {}
  TextBlock& operator=(const TextBlock& other) {
    if (this != &other) block_ = text_block::build(other.all());
    return *this;
  }
  TextBlock(TextBlock&&) noexcept = default;
  TextBlock& operator=(TextBlock&&) noexcept = default;
  ~TextBlock() = default;

  std::string_view operator[](size_t index) const {
    return block_ ? text_block::text(block_.get(), N, index) : std::string_view();
  }
  Texts all() const {
    Texts texts{};
    for (size_t i = 0; i < N; ++i) texts[i] = (*this)[i];
    return texts;
  }
  // The texts may view into this block: the new block is complete before
  // the old one goes.
  void assign(const Texts& texts) { block_ = text_block::build(texts); }
  void set(size_t index, std::string_view value) {
    Texts texts = all();
    texts[index] = value;
    assign(texts);
  }

 private:
  std::unique_ptr<char[]> block_;
};
