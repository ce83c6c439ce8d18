#pragma once
// Semicolon-separated text: the field reader over bytes and the line writer.
//
// Reading: a line ends at CR, and one LF right after it goes with it; a lone
// LF is an ordinary character. The text ends at its end or at the first 1A
// byte. A ";" ends a field; fields of a line that has run out read as empty.

#include <charconv>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

class ContentHash;

class TextReader {
 public:
  // Takes the bytes up to the first 1A.
  explicit TextReader(std::string bytes);
  // Reads the stream block by block as the reading goes on, holding only
  // the block being read (and a line longer than a block whole), so that a
  // large file is never in memory whole; every byte the stream holds, past
  // an end mark too, is added to the hash when one is given. A stream that
  // can go back (a file) is first read through once to count its lines. A
  // stream that fails raises a FileError of ReadError.
  explicit TextReader(std::istream& in, ContentHash* hash = nullptr, size_t blockSize = size_t{1} << 20);

  // How many bytes the 1A mark hid: those after it, when anything but line
  // ends (CR, LF) follows it; 0 otherwise. Opening tells the user, since a
  // save would drop them for good. Over a stream it is known once the
  // reader is at its end.
  size_t bytesHiddenByEndMark() const { return hiddenBytes_; }

  bool atEnd() const { return pos_ >= bytes_.size(); }
  bool atLineEnd() const { return !atEnd() && bytes_[pos_] == '\r'; }
  // One field; it stays valid until the reader moves past its line.
  std::string_view nextField();
  // The line the reader stands in, from its place to the CR (or the end
  // of the text), held whole; valid until the reader moves past it.
  std::string_view line() const;
  // Past the next CR (and one LF after it); nothing at the end.
  void skipLine();
  // The bytes not read yet that the reader holds: over a stream, the rest
  // of its block.
  std::string_view rest() const { return std::string_view(bytes_).substr(pos_); }
  // How many lines, and bytes, the text holds up to the end mark, asked
  // before reading: over a stream that cannot go back, only those of the
  // block held.
  size_t linesAhead() const;
  size_t bytesAhead() const;

 private:
  void fill();
  void readBlock();
  void countAhead();

  std::string bytes_;
  size_t pos_ = 0;
  size_t hiddenBytes_ = 0;
  // Over a stream:
  std::istream* in_ = nullptr;
  ContentHash* hash_ = nullptr;
  size_t blockSize_ = 0;
  bool streamDone_ = true;
  size_t countedLines_ = 0;
  size_t countedBytes_ = 0;
  bool counted_ = false;
};

// How many lines the reader finds in the bytes: CR ends a line, one LF
// right after it goes with it, and a last line may lack both.
size_t lineCount(std::string_view bytes);

// Every byte of a stream; a stream that fails raises a FileError of
// ReadError.
// expectedSize only sizes the buffer: a stream longer or shorter reads whole.
std::string readAllBytes(std::istream& in, size_t expectedSize = 0);

std::string readField(TextReader& in);
// A number as the files write it, appended to out.
void appendNumber(std::string& out, int32_t value);
// A field as a 32-bit number: "-" is -1; otherwise leading blanks, one sign
// and decimal digits, nothing else. Anything else raises a FileError of
// NotANumber quoting the field (cut as quoteForMessage does); the reader of
// records adds the record and the file.
int32_t readNumber(TextReader& in);
// The same rules on a text already in hand; nothing when it is not a number.
bool parseNumber(std::string_view field, int32_t& value);

// The fields of one line as the reader reads them, read where they lie:
// a field ends at ";", and fields past the line's end read as empty.
class LineFields {
 public:
  explicit LineFields(std::string_view line) : at_(line.data()), end_(line.data() + line.size()) {}
  std::string_view next();
  // A field as readNumber reads it, with the same FileError. A semester's
  // line holds 38 numbers, so the usual ones are read here at once: "-",
  // a problem not handed in, one or two digits, and digits after at most
  // a minus.
  int32_t nextNumber() {
    const char* const first = at_;
    const auto ended = [&](const char* last) {
      if (last != end_ && *last != ';') return false;
      at_ = last == end_ ? last : last + 1;
      return true;
    };
    if (first != end_) {
      if (*first == '-' && ended(first + 1)) return -1;
      const auto digit = [](char c) { return static_cast<unsigned>(c - '0'); };
      if (const unsigned high = digit(*first); high < 10) {
        if (ended(first + 1)) return static_cast<int32_t>(high);
        if (const unsigned low = first + 1 != end_ ? digit(first[1]) : 10; low < 10 && ended(first + 2))
          return static_cast<int32_t>(high * 10 + low);
      }
    }
    int32_t value = 0;
    const auto [last, problem] = std::from_chars(first, end_, value);
    if (problem == std::errc() && ended(last)) return value;
    return unusualNumber();
  }

 private:
  int32_t unusualNumber();

  const char* at_;
  const char* end_;
};

// Writes texts and CR LF line ends. A stream that fails raises a FileError
// of DiskFull.
class TextWriter {
 public:
  explicit TextWriter(std::ostream& out) : out_(out) {}
  void write(std::string_view text);
  void writeLine(std::string_view text) {
    write(text);
    endLine();
  }
  void endLine() { write("\r\n"); }

 private:
  std::ostream& out_;
};
