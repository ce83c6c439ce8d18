// Programs run without a shell: what they get and what comes back.

#include <gtest/gtest.h>

#include "files/fs.h"
#include "records/error.h"
#include "support/scratch_folder.h"

#ifndef _WIN32

namespace {

// Characters a shell would act on reach the program as they are.
TEST(RunProgram, ArgumentsReachTheProgramUnchanged) {
  ScratchFolder scratch;
  const std::vector<std::string> args{"%s|", "a b", "$HOME", "x;y", "'q\"", "`id`", "", "*"};
  const ProgramRun run = runProgram("printf", args, scratch.path());
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "a b|$HOME|x;y|'q\"|`id`||*|");
}

TEST(RunProgram, RunsInTheFolderWithTheEnvironmentGiven) {
  ScratchFolder scratch;
  ProgramRun run = runProgram("pwd", {}, scratch.path());
  EXPECT_EQ(run.output, std::filesystem::canonical(scratch.path()).string() + "\n");
  run = runProgram("printenv", {"SEMINAR_TEST_VALUE"}, scratch.path(), {{"SEMINAR_TEST_VALUE", "a:b c"}});
  EXPECT_EQ(run.output, "a:b c\n");
  // A variable we have is replaced, not given twice.
  run = runProgram("sh", {"-c", "env | grep -c '^PATH='"}, scratch.path(), {{"PATH", "/usr/bin:/bin"}});
  EXPECT_EQ(run.output, "1\n");
}

TEST(RunProgram, ReportsExitStatusErrorOutputAndMissingPrograms) {
  ScratchFolder scratch;
  ProgramRun run = runProgram("sh", {"-c", "echo out; echo err >&2; exit 3"}, scratch.path());
  EXPECT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.output, "out\nerr\n");
  // The standard input is empty, so a program that reads it does not wait.
  run = runProgram("cat", {}, scratch.path());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "");
  run = runProgram("seminar-no-such-program", {}, scratch.path());
  EXPECT_FALSE(run.started);
  run = runProgram((scratch / "missing").string(), {}, scratch.path());
  EXPECT_FALSE(run.started);
  try {
    runProgram("pwd", {}, scratch / "no-folder");
    ADD_FAILURE() << "no error";
  } catch (const SeminarError& error) {
    EXPECT_STREQ(error.what(), "Invalid filename");
  }
}

}  // namespace

#endif
