#pragma once
// What the report tests share: a save dialog with answers given in advance,
// a scratch folder, and a semester loaded from a fixture folder.

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/dialogs.h"
#include "files/datafiles.h"
#include "files/fs.h"
#include "records/cp1250.h"
#include "state/state.h"

// Answers the save dialog from a queue; an exhausted queue answers "cancel".
class FakeDialogs : public Dialogs {
 public:
  std::deque<std::filesystem::path> saveAnswers;
  int saveAsked = 0;

  std::filesystem::path AskOpenFile() override { return {}; }
  std::filesystem::path AskSaveFile() override {
    ++saveAsked;
    if (saveAnswers.empty()) return {};
    auto answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
  }
  void ShowMessage(const std::string&) override {}
};

// A fresh folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("seminar_reports_") + info->test_suite_name() + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::filesystem::path ReportFixture(const std::string& folder) {
  return std::filesystem::path(SEMINAR_FIXTURES) / "reports" / folder;
}

// Shows bytes readably in a failure message: UTF-8, and line ends marked.
inline std::string Visible(const std::string& bytes) {
  std::string text = Cp1250ToUtf8(bytes), shown;
  for (char c : text) {
    if (c == '\r')
      shown += "<CR>";
    else
      shown += c;
  }
  return shown;
}
