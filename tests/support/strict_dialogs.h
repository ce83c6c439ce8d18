#pragma once
// The dialogs of the core tests: the file dialogs answer from queues set in
// advance (an empty path cancels), so does the question before replacing a
// changed file, and a dialog that the test did not expect fails it.
// Messages and questions are collected as UTF-8.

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
  std::deque<bool> replaceAnswers;  // true: replace
  std::vector<std::string> messages;
  std::vector<std::string> questions;
  int openAsked = 0;
  int saveAsked = 0;

  std::filesystem::path askOpenFile() override { return next(openAnswers, openAsked, "open"); }
  std::filesystem::path askSaveFile() override { return next(saveAnswers, saveAsked, "save"); }
  void showMessage(const std::string& text) override { messages.push_back(cp1250ToUtf8(text)); }
  bool askReplaceChangedFile(const std::string& text) override {
    questions.push_back(cp1250ToUtf8(text));
    if (replaceAnswers.empty()) {
      ADD_FAILURE() << "a question was asked that the test did not expect: " << questions.back();
      return false;
    }
    const bool answer = replaceAnswers.front();
    replaceAnswers.pop_front();
    return answer;
  }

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
