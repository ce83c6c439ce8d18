#pragma once
// A seminar folder in a fresh scratch folder, made the working directory
// for the test and left again afterwards, and dialogs that give answers set
// in advance.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "records/cp1250.h"
#include "support/recording_sink.h"
#include "support/sample_semester.h"
#include "support/scratch_folder.h"
#include "support/strict_dialogs.h"

class SeminarFolderTest : public CoreTest {
 protected:
  std::unique_ptr<WorkingFolder> working;
  std::filesystem::path folder;

  void SetUp() override {
    CoreTest::SetUp();
    working = std::make_unique<WorkingFolder>();
    folder = working->path();
    std::filesystem::create_directories(folder / "data");
  }
  void TearDown() override {
    // The folder goes with the lock still let go first: Windows cannot
    // remove a file that is held open, and the removal would wait on it.
    session.lock.release();
    working.reset();
    CoreTest::TearDown();
  }

  // Writes bytes given as UTF-8 text, turned into Windows-1250.
  static void Write(const std::filesystem::path& path, const std::string& utf8) {
    std::ofstream(path, std::ios::binary) << win1250(utf8);
  }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return cp1250ToUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
  }
};
