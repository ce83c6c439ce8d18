#pragma once
// Every failure the user should hear about is thrown as a SeminarError; the
// application shows text() in a message box and goes on. The text is in
// Windows-1250, like every other text of the program, since it may quote
// bytes from a data file, NUL bytes included (which what() would cut off).

#include <stdexcept>
#include <string>
#include <string_view>

class SeminarError : public std::runtime_error {
 public:
  explicit SeminarError(const std::string& cp1250Text) : std::runtime_error(cp1250Text), text_(cp1250Text) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// A text quoted in a message, '<text>': a text longer than
// kQuotedTextLimit is cut there and ends in an ellipsis, so that a huge
// field from a damaged file still gives a message box one can read.
inline constexpr size_t kQuotedTextLimit = 60;
std::string quoteForMessage(std::string_view text);
