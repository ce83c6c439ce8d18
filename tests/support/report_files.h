#pragma once
// What the report tests share: the golden case folders and a readable form
// of report bytes for failure messages.

#include <filesystem>
#include <string>

#include "records/cp1250.h"

inline std::filesystem::path reportFixture(const std::string& folder) {
  return std::filesystem::path(SEMINAR_FIXTURES) / "reports" / folder;
}

// Shows bytes readably in a failure message: UTF-8, and line ends marked.
inline std::string visible(const std::string& bytes) {
  std::string shown;
  for (char c : cp1250ToUtf8(bytes)) {
    if (c == '\r')
      shown += "<CR>";
    else
      shown += c;
  }
  return shown;
}
