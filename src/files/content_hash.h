#pragma once
// The hash of a file's bytes in a file stamp, taken over bytes that arrive
// in pieces of any size: the same bytes give the same hash however they are
// split. It only tells a changed file from the one this run read or wrote,
// and is never stored, so it is chosen for speed: eight bytes a step.

#include <cstdint>
#include <string_view>

class ContentHash {
 public:
  void add(std::string_view bytes);
  std::uint64_t value() const;
  std::uint64_t size() const { return size_; }

 private:
  void mix(std::uint64_t word) {
    hash_ = (hash_ ^ word) * 0x9E3779B97F4A7C15ull;
    hash_ ^= hash_ >> 29;
  }

  std::uint64_t hash_ = 0xCBF29CE484222325ull;
  std::uint64_t pending_ = 0;  // the bytes of an unfinished word
  int pendingBytes_ = 0;
  std::uint64_t size_ = 0;
};

std::uint64_t contentHash(std::string_view bytes);
