#pragma once
// Every failure the user should hear about is thrown as a SeminarError; the
// application shows what() in a message box and goes on. The text is in
// Windows-1250, like every other text of the program, since it may quote
// bytes from a data file.

#include <stdexcept>
#include <string>

class SeminarError : public std::runtime_error {
 public:
  explicit SeminarError(const std::string& cp1250Text) : std::runtime_error(cp1250Text) {}
};
