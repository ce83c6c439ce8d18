#pragma once
// A seminar folder in a fresh temporary directory, made the working
// directory for the test and left again afterwards, and dialogs that give
// answers set in advance.

#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/dialogs.h"
#include "app/sample_semester.h"
#include "records/cp1250.h"
#include "support/recording_sink.h"

class ScriptedDialogs : public Dialogs {
 public:
  std::deque<std::filesystem::path> openAnswers;  // an empty path cancels
  std::deque<std::filesystem::path> saveAnswers;
  std::vector<std::string> messages;              // as UTF-8
  int openAsked = 0;
  int saveAsked = 0;

  std::filesystem::path AskOpenFile() override { return Next(openAnswers, openAsked); }
  std::filesystem::path AskSaveFile() override { return Next(saveAnswers, saveAsked); }
  void ShowMessage(const std::string& text) override { messages.push_back(Cp1250ToUtf8(text)); }

 private:
  static std::filesystem::path Next(std::deque<std::filesystem::path>& answers, int& asked) {
    ++asked;
    if (answers.empty()) {
      ADD_FAILURE() << "a file dialog was shown that the test did not expect";
      return {};
    }
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

class SeminarFolderTest : public CoreTest {
 protected:
  std::filesystem::path folder;
  ScriptedDialogs dialogs;

  void SetUp() override {
    CoreTest::SetUp();
    std::random_device random;
    folder = std::filesystem::temp_directory_path() / ("seminar-app-" + std::to_string(random()));
    std::filesystem::create_directories(folder / "data");
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    CoreTest::TearDown();
  }

  // Writes bytes given as UTF-8 text, turned into Windows-1250.
  static void Write(const std::filesystem::path& path, const std::string& utf8) {
    std::ofstream(path, std::ios::binary) << Win1250(utf8);
  }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Cp1250ToUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
  }

 private:
  std::filesystem::path previous_;
};
