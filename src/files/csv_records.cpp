/*
 * Splits one record off the text per call, character by character, and leaves pos_ behind its line
 * end, so a caller loops until atEnd().
 */
#include "files/csv_records.h"

std::vector<std::string> CsvRecords::next() {
  // A blank line gives one empty field, not none.
  std::vector<std::string> fields(1);
  bool quoted = false;
  bool wasQuoted = false;  // the field's quotes are behind
  unclosed_ = false;
  while (pos_ < text_.size()) {
    const char c = text_[pos_++];
    if (quoted) {
      if (c != '"') {
        fields.back() += c;
      } else if (pos_ < text_.size() && text_[pos_] == '"') {
        fields.back() += '"';
        ++pos_;
      } else {
        quoted = false;
      }
      continue;
    }
    if (c == separator_) {
      fields.emplace_back();
      wasQuoted = false;
      continue;
    }
    if (c == '\r' || c == '\n') {
      // Left unread, the LF would come back as an extra blank record.
      if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
      break;
    }
    if (c == '"' && !wasQuoted && fields.back().empty()) {
      quoted = wasQuoted = true;
    } else {
      fields.back() += c;
    }
  }
  unclosed_ = quoted;
  return fields;
}
