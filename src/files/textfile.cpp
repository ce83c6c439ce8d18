#include "files/textfile.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <iterator>
#include <limits>

#include "files/content_hash.h"
#include "files/file_errors.h"
#include "files/memory.h"
#include "records/error.h"

namespace {

// Whether bytes after the end mark hold anything but line ends, which a
// save would then drop.
bool holdsText(std::string_view bytes) { return bytes.find_first_not_of("\r\n") != std::string_view::npos; }

// Counts the lines of bytes given in pieces of any size: every CR ends a
// line, one LF right after it goes with it, and bytes after the last line
// end make one more line.
class LineCounter {
 public:
  void add(std::string_view bytes) {
    if (bytes.empty()) return;
    for (const char* at = bytes.data();
         (at = static_cast<const char*>(
              std::memchr(at, '\r', static_cast<size_t>(bytes.data() + bytes.size() - at)))) != nullptr;
         ++at)
      ++ended_;
    const size_t lastCr = bytes.rfind('\r');
    const bool crBefore = lastCr != std::string_view::npos || afterCr_;
    std::string_view tail = lastCr == std::string_view::npos ? bytes : bytes.substr(lastCr + 1);
    if (crBefore && !tail.empty() && tail.front() == '\n') tail.remove_prefix(1);
    if (lastCr != std::string_view::npos) open_ = false;
    open_ = open_ || !tail.empty();
    afterCr_ = lastCr == bytes.size() - 1;
  }
  size_t lines() const { return ended_ + (open_ ? 1 : 0); }

 private:
  size_t ended_ = 0;
  bool open_ = false;     // bytes since the last line end
  bool afterCr_ = false;  // the last byte so far was a CR
};

}  // namespace

TextReader::TextReader(std::string bytes) : bytes_(std::move(bytes)) {
  if (auto end = bytes_.find('\x1A'); end != std::string::npos) {
    const std::string_view after = std::string_view(bytes_).substr(end + 1);
    if (holdsText(after)) hiddenBytes_ = after.size();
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
  if (in.bad() || (in.fail() && !in.eof())) throw FileError(FileProblem::ReadError);
  return bytes;
}

TextReader::TextReader(std::istream& in, ContentHash* hash, size_t blockSize)
    : in_(&in), hash_(hash), blockSize_(std::max<size_t>(blockSize, 1)), streamDone_(false) {
  countAhead();
  fill();
}

// A pass through a stream that can go back, counting what the reader will
// find; the reading then starts again where it stood.
void TextReader::countAhead() {
  const std::istream::pos_type start = in_->tellg();
  if (start == std::istream::pos_type(-1)) return;
  std::string block(blockSize_, '\0');
  LineCounter lines;
  for (bool marked = false; !marked && *in_;) {
    in_->read(block.data(), static_cast<std::streamsize>(block.size()));
    std::string_view bytes(block.data(), static_cast<size_t>(in_->gcount()));
    if (const size_t mark = bytes.find('\x1A'); mark != std::string_view::npos) {
      bytes = bytes.substr(0, mark);
      marked = true;
    }
    countedBytes_ += bytes.size();
    lines.add(bytes);
  }
  if (in_->bad()) throw FileError(FileProblem::ReadError);
  countedLines_ = lines.lines();
  in_->clear();
  in_->seekg(start);
  if (!*in_) throw FileError(FileProblem::ReadError);
  counted_ = true;
}

// Makes the bytes held reach from the reader's place past the end of its
// line and one byte beyond (the LF that may go with the CR), or to the end
// of the text: fields are then read from what is held.
void TextReader::fill() {
  size_t searched = pos_;
  while (!streamDone_) {
    const void* cr =
        searched < bytes_.size() ? std::memchr(bytes_.data() + searched, '\r', bytes_.size() - searched) : nullptr;
    const size_t at = cr ? static_cast<size_t>(static_cast<const char*>(cr) - bytes_.data()) : bytes_.size();
    if (cr && at + 1 < bytes_.size()) return;
    searched = at - pos_;
    bytes_.erase(0, pos_);
    pos_ = 0;
    readBlock();
  }
}

void TextReader::readBlock() {
  const size_t held = bytes_.size();
  bytes_.resize(held + blockSize_);
  in_->read(bytes_.data() + held, static_cast<std::streamsize>(blockSize_));
  const auto got = static_cast<size_t>(in_->gcount());
  bytes_.resize(held + got);
  if (in_->bad()) throw FileError(FileProblem::ReadError);
  if (got < blockSize_) streamDone_ = true;
  const std::string_view fresh = std::string_view(bytes_).substr(held);
  if (hash_) hash_->add(fresh);
  const size_t mark = fresh.find('\x1A');
  if (mark == std::string_view::npos) return;
  // The text ends at the mark; the rest is read only to be hashed and to
  // count what the mark hides.
  std::string_view after = fresh.substr(mark + 1);
  size_t afterSize = after.size();
  bool hidden = holdsText(after);
  std::string block(streamDone_ ? 0 : blockSize_, '\0');
  while (!streamDone_) {
    in_->read(block.data(), static_cast<std::streamsize>(block.size()));
    after = std::string_view(block.data(), static_cast<size_t>(in_->gcount()));
    if (in_->bad()) throw FileError(FileProblem::ReadError);
    if (after.size() < block.size()) streamDone_ = true;
    if (hash_) hash_->add(after);
    afterSize += after.size();
    hidden = hidden || holdsText(after);
  }
  if (hidden) hiddenBytes_ = afterSize;
  bytes_.resize(held + mark);
  streamDone_ = true;
}

size_t TextReader::linesAhead() const { return counted_ ? countedLines_ : lineCount(rest()); }
size_t TextReader::bytesAhead() const { return counted_ ? countedBytes_ : rest().size(); }

size_t lineCount(std::string_view bytes) {
  LineCounter lines;
  lines.add(bytes);
  return lines.lines();
}

namespace {

constexpr uint64_t kOnes = 0x0101010101010101u;
constexpr uint64_t kHigh = 0x8080808080808080u;

// The high bit of every byte of a word that equals c: exact for the lowest
// such byte, while a byte above it may be marked wrongly.
uint64_t bytesEqual(uint64_t word, char c) {
  const uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
  return (x - kOnes) & ~x & kHigh;
}

// Where the first ";" or CR lies from `from` on, or size: eight bytes at a
// time, since the texts of a record are most of a semester file's bytes
// and too short for memchr to pay.
size_t fieldEnd(const char* data, size_t from, size_t size) {
  size_t i = from;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= size; i += 8) {
      uint64_t word = 0;
      std::memcpy(&word, data + i, 8);
      if (const uint64_t found = bytesEqual(word, ';') | bytesEqual(word, '\r'))
        return i + static_cast<size_t>(std::countr_zero(found)) / 8;
    }
  }
  while (i < size && data[i] != ';' && data[i] != '\r') ++i;
  return i;
}

// The same for ";" alone, within a line.
size_t semicolonOrEnd(const char* data, size_t size) {
  size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= size; i += 8) {
      uint64_t word = 0;
      std::memcpy(&word, data + i, 8);
      if (const uint64_t found = bytesEqual(word, ';')) return i + static_cast<size_t>(std::countr_zero(found)) / 8;
    }
  }
  while (i < size && data[i] != ';') ++i;
  return i;
}

}  // namespace

std::string_view TextReader::nextField() {
  const size_t start = pos_;
  const char* data = bytes_.data();
  const size_t size = bytes_.size();
  const size_t i = fieldEnd(data, start, size);
  std::string_view field(data + start, i - start);
  pos_ = (i < size && data[i] == ';') ? i + 1 : i;
  return field;
}

std::string_view TextReader::line() const {
  const std::string_view held = rest();
  return held.substr(0, held.find('\r'));
}

void TextReader::skipLine() {
  const void* cr = pos_ < bytes_.size() ? std::memchr(bytes_.data() + pos_, '\r', bytes_.size() - pos_) : nullptr;
  if (!cr) {
    pos_ = bytes_.size();
    return;
  }
  pos_ = static_cast<size_t>(static_cast<const char*>(cr) - bytes_.data()) + 1;
  if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
  if (in_) fill();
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
  if (!parseNumber(field, value)) throw FileError(FileProblem::NotANumber, {}, std::string(field));
  return value;
}

std::string_view LineFields::next() {
  const char* const first = at_;
  const size_t size = static_cast<size_t>(end_ - first);
  const size_t length = semicolonOrEnd(first, size);
  at_ = length < size ? first + length + 1 : end_;
  return std::string_view(first, length);
}

// "-" written with blanks, a plus, long numbers, and every field that is
// no number at all, with the message naming it.
int32_t LineFields::unusualNumber() {
  const std::string_view field = next();
  int32_t value = 0;
  if (!parseNumber(field, value)) throw FileError(FileProblem::NotANumber, {}, std::string(field));
  return value;
}

void TextWriter::write(std::string_view text) {
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out_) throw FileError(FileProblem::DiskFull);
}
