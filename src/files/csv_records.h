#pragma once
// The records of a CSV text one by one, as spreadsheets and online forms
// write them (RFC 4180): a field that starts with a quote runs to the
// closing quote, doubled quotes standing for one, line breaks inside it
// kept; CR LF, LF and CR end a record outside quotes. A quote inside an
// unquoted field is an ordinary character, and an unclosed quote runs to
// the end. The bytes are taken as they are, in whatever encoding.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CsvRecords {
 public:
  CsvRecords(std::string_view text, char separator) : text_(text), separator_(separator) {}
  bool atEnd() const { return pos_ >= text_.size(); }
  size_t pos() const { return pos_; }
  // The last record ended inside quotes that never closed.
  bool unclosed() const { return unclosed_; }
  std::vector<std::string> next();

 private:
  std::string_view text_;
  char separator_;
  size_t pos_ = 0;
  bool unclosed_ = false;
};
