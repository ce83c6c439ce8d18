#pragma once
// Every failure the user should hear about is thrown as a SeminarError; the
// application shows text() in a message box and goes on. The text is in
// Windows-1250, like every other text of the program, since it may quote
// bytes from a data file, NUL bytes included (which what() would cut off).

#include <stdexcept>
#include <string>

class SeminarError : public std::runtime_error {
 public:
  explicit SeminarError(const std::string& cp1250Text) : std::runtime_error(cp1250Text), text_(cp1250Text) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};
