#include "files/content_hash.h"

#include <bit>
#include <cstring>

void ContentHash::add(std::string_view bytes) {
  size_ += bytes.size();
  const char* at = bytes.data();
  const char* const end = at + bytes.size();
  while (pendingBytes_ > 0 && at < end) {
    pending_ |= std::uint64_t{static_cast<unsigned char>(*at++)} << (8 * pendingBytes_);
    if (++pendingBytes_ == 8) {
      mix(pending_);
      pending_ = 0;
      pendingBytes_ = 0;
    }
  }
  // Whole words in the order the pending bytes take, the first byte lowest,
  // so that a split never changes the value.
  for (; end - at >= 8; at += 8) {
    std::uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&word, at, sizeof word);
    } else {
      for (int i = 7; i >= 0; --i) word = (word << 8) | static_cast<unsigned char>(at[i]);
    }
    mix(word);
  }
  for (; at < end; ++at) {
    pending_ |= std::uint64_t{static_cast<unsigned char>(*at)} << (8 * pendingBytes_);
    ++pendingBytes_;
  }
}

std::uint64_t ContentHash::value() const {
  ContentHash last = *this;
  // The length goes in last, so that trailing zero bytes count.
  if (last.pendingBytes_ > 0) last.mix(last.pending_);
  last.mix(size_);
  return last.hash_;
}

std::uint64_t contentHash(std::string_view bytes) {
  ContentHash hash;
  hash.add(bytes);
  return hash.value();
}
