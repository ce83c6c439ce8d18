/*
 * Two in-memory stream buffers: the output one keeps bytes up to its limit and refuses the rest,
 * the input one hands out its bytes singly and throws at the limit.
 */
#pragma once
// Streams that fail after a given number of bytes, to reach the error paths
// of readers and writers without a real broken disk.

#include <algorithm>
#include <streambuf>
#include <string>

class FailingOutBuf : public std::streambuf {
 public:
  explicit FailingOutBuf(size_t limit) : limit_(limit) {}
  std::string written;

 protected:
  int_type overflow(int_type ch) override {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    if (written.size() >= limit_) return traits_type::eof();
    written += traits_type::to_char_type(ch);
    return ch;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    // The min keeps the unsigned subtraction from wrapping. With limit 5, 3 bytes written and n =
    // 4, room is 2, and the short count 2 reports the failure.
    const auto room = static_cast<std::streamsize>(limit_ - std::min(limit_, written.size()));
    const auto take = std::min(n, room);
    written.append(s, static_cast<size_t>(take));
    return take;
  }

 private:
  size_t limit_;
};

class FailingInBuf : public std::streambuf {
 public:
  FailingInBuf(std::string bytes, size_t limit) : bytes_(std::move(bytes)), limit_(limit) {}

 protected:
  int_type underflow() override {
    // The end is tested before the limit: 4 bytes with limit 4 end normally, with limit 3 the
    // fourth read throws.
    if (pos_ >= bytes_.size()) return traits_type::eof();
    if (pos_ >= limit_) throw std::ios_base::failure("device error");
    current_ = bytes_[pos_];
    setg(&current_, &current_, &current_ + 1);
    ++pos_;
    return traits_type::to_int_type(current_);
  }

 private:
  std::string bytes_;
  size_t limit_;
  size_t pos_ = 0;
  char current_ = 0;
};
