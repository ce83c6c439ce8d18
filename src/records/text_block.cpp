#include "records/text_block.h"

#include <stdexcept>

namespace text_block {

std::unique_ptr<char[]> build(std::span<const std::string_view> texts) {
  const size_t head = texts.size() * sizeof(std::uint32_t);
  size_t total = 0;
  for (const std::string_view text : texts) total += text.size();
  if (total == 0) return nullptr;
  // A record's texts come from one line of a file or from dialog fields,
  // so they stay far below 4 GB; the ends are 32-bit to keep the block
  // small. Past that the ends would wrap and show the wrong texts.
  if (total > UINT32_MAX) throw std::length_error("texts of one record over 4 GB");
  auto block = std::make_unique_for_overwrite<char[]>(head + total);
  char* ends = block.get();
  char* at = block.get() + head;
  std::uint32_t end = 0;
  for (const std::string_view text : texts) {
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    at += text.size();
    end += static_cast<std::uint32_t>(text.size());
    std::memcpy(ends, &end, sizeof end);
    ends += sizeof end;
  }
  return block;
}

}  // namespace text_block
