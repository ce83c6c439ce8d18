// Programs run without a shell: what they get and what comes back.

#include <gtest/gtest.h>

#include "files/file_errors.h"
#include "files/process.h"
#include "files/safe_save.h"
#include "records/error.h"
#include "support/scratch_folder.h"

namespace {

// The same program on both systems. On Windows the arguments travel as one
// command line, quoted by runProgram and split again by the program's C
// runtime: quotes, backslashes before them and at the end, empty words and
// what a command interpreter would act on must come back as they went.
TEST(RunProgram, ArgumentsAndVariablesArriveAsGivenOnEverySystem) {
  ScratchFolder scratch;
  const std::vector<std::string> args{"a b",  "",       "q\"uote",  "back\\slash", "tail\\", "two \\\\",
                                      "\\\"", "%PATH%", "x;y&z|w^", "\t",          "'s'"};
  const ProgramRun run = runProgram(SEMINAR_ECHO_ARGS, args, scratch.path(), {{"SEMINAR_TEST_VALUE", "a;b c"}});
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, static_cast<int>(args.size()));
  std::string expected;
  for (const std::string& arg : args) expected += arg + "|";
  std::string output = run.output;
  std::erase(output, '\r');
  EXPECT_EQ(output, expected + "\na;b c\n");
}

#ifdef _WIN32
// What the other test below does with POSIX tools; on Windows a batch file
// does not count as a program, since only the command interpreter runs it.
TEST(RunProgram, OnWindowsMissingProgramsBatchFilesAndFoldersAreSaid) {
  ScratchFolder scratch;
  writeWholeFile(scratch / "script.bat", "echo hello\r\n");
  EXPECT_FALSE(runProgram("seminar-no-such-program", {}, scratch.path()).started);
  EXPECT_FALSE(runProgram(pathArgument(scratch / "missing.exe"), {}, scratch.path()).started);
  EXPECT_FALSE(runProgram(pathArgument(scratch / "script.bat"), {}, scratch.path()).started);
  try {
    runProgram(SEMINAR_ECHO_ARGS, {}, scratch / "no-folder");
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.problem(), FileProblem::InvalidName);
    EXPECT_EQ(error.file(), scratch / "no-folder");
  }
}
#endif

}  // namespace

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
  } catch (const FileError& error) {
    EXPECT_EQ(error.problem(), FileProblem::InvalidName);
    EXPECT_EQ(error.file(), scratch / "no-folder");
  }
}

}  // namespace

#endif
