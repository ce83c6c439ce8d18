#include "files/textfile.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <limits>

#include "files/fs.h"
#include "records/error.h"

TextReader::TextReader(std::string bytes) : bytes_(std::move(bytes)) {
  if (auto end = bytes_.find('\x1A'); end != std::string::npos) {
    const std::string_view after = std::string_view(bytes_).substr(end + 1);
    if (after.find_first_not_of("\r\n") != std::string_view::npos) hiddenBytes_ = after.size();
    bytes_.resize(end);
  }
}

std::string readAllBytes(std::istream& in, size_t expectedSize) {
  std::string bytes;
  // Grown by doubling, a 21 MB file's buffer would end at 32 MB, and each
  // step holds the old buffer and the new one at once.
  bytes.reserve(expectedSize);
  adviseFilledSoon(bytes.data(), bytes.capacity());
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<size_t>(in.gcount()));
    if (in.eof()) break;
  }
  if (in.bad() || (in.fail() && !in.eof())) throw SeminarError("Disk read error");
  return bytes;
}

std::string_view TextReader::nextField() {
  const size_t start = pos_;
  const char* data = bytes_.data();
  const size_t size = bytes_.size();
  size_t i = start;
  while (i < size && data[i] != ';' && data[i] != '\r') ++i;
  std::string_view field(data + start, i - start);
  pos_ = (i < size && data[i] == ';') ? i + 1 : i;
  return field;
}

void TextReader::skipLine() {
  const void* cr = pos_ < bytes_.size() ? std::memchr(bytes_.data() + pos_, '\r', bytes_.size() - pos_) : nullptr;
  if (!cr) {
    pos_ = bytes_.size();
    return;
  }
  pos_ = static_cast<size_t>(static_cast<const char*>(cr) - bytes_.data()) + 1;
  if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
}

std::string readField(TextReader& in) { return std::string(in.nextField()); }

void appendNumber(std::string& out, int32_t value) {
  char digits[12];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

bool parseNumber(std::string_view field, int32_t& value) {
  if (field == "-") {
    value = -1;
    return true;
  }
  size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  if (i == field.size()) return false;
  int64_t magnitude = 0;
  const int64_t limit = negative ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
  for (; i < field.size(); ++i) {
    const char c = field[i];
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) return false;
  }
  value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  return true;
}

int32_t readNumber(TextReader& in) {
  const std::string_view field = in.nextField();
  int32_t value = 0;
  if (!parseNumber(field, value)) throw SeminarError(quoteForMessage(field) + " is not a valid integer value");
  return value;
}

void TextWriter::write(std::string_view text) {
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out_) throw SeminarError("Disk full");
}
