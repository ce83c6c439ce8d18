#pragma once
// What the fuzz targets share: the bytes of one input as a file's content,
// and a failure that libFuzzer reports with the input that caused it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/file_errors.h"
#include "files/textfile.h"

inline std::string bytesOf(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Aborts, so that libFuzzer keeps the input as a crash.
[[noreturn]] inline void fuzzFailure(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// A field as the reader returns it never holds a separator of the format.
inline bool holdsNoSeparator(std::string_view text) { return text.find_first_of(";\r\x1A") == std::string_view::npos; }

// The one error a semester's content can cause: a field of a record that
// the reader can return and that really is no number.
inline bool isNumberError(const FileError& error) {
  int32_t value = 0;
  return error.problem() == FileProblem::NotANumber && error.record() > 0 && holdsNoSeparator(error.detail()) &&
         !parseNumber(error.detail(), value);
}
