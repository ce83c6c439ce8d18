#pragma once
// The dialogs of the core tests: the file dialogs answer from queues set in
// advance (an empty path cancels), and a dialog that the test did not
// expect fails it. Messages are collected as UTF-8.

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/dialogs.h"
#include "records/cp1250.h"

class StrictDialogs : public Dialogs {
 public:
  std::deque<std::filesystem::path> openAnswers;
  std::deque<std::filesystem::path> saveAnswers;
  std::vector<std::string> messages;
  int openAsked = 0;
  int saveAsked = 0;

  std::filesystem::path askOpenFile() override { return next(openAnswers, openAsked, "open"); }
  std::filesystem::path askSaveFile() override { return next(saveAnswers, saveAsked, "save"); }
  void showMessage(const std::string& text) override { messages.push_back(cp1250ToUtf8(text)); }

 private:
  static std::filesystem::path next(std::deque<std::filesystem::path>& answers, int& asked, const char* kind) {
    ++asked;
    if (answers.empty()) {
      ADD_FAILURE() << "a " << kind << " dialog was shown that the test did not expect";
      return {};
    }
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
};
