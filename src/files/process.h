#pragma once
// Running other programs, and what the program itself runs in: its own file
// and a folder for the desktop's run-time files. One implementation per
// system (process_posix.cpp, process_windows.cpp, chosen by the build).

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What a program run by runProgram did.
struct ProgramRun {
  bool started = false;  // false: no such program, nothing ran
  int exitCode = -1;     // its exit status; -1 when a signal ended it
  std::string output;    // what it wrote on its standard output and error
};

// The separator of the folders in a list such as PATH or TEXINPUTS.
#ifdef _WIN32
inline constexpr char kFolderListSeparator = ';';
#else
inline constexpr char kFolderListSeparator = ':';
#endif

// A path as runProgram passes it on: its bytes, on Windows as UTF-8.
std::string pathArgument(const std::filesystem::path& path);

// Runs a program in a folder and waits for it, without a shell: the
// arguments reach it as they are, whatever characters they hold. A program
// name without a "/" is looked up on PATH. On Windows the arguments and
// variables are UTF-8 and are quoted for the C runtime's reading of the
// command line; a name without a folder is looked up with ".exe" added,
// "\\" counts as a folder's separator too, and only programs (".exe",
// ".com") run: a batch file would go through the command interpreter. `environment` sets variables for
// it on top of ours; its standard input is empty. A folder that does not
// exist raises an invalid name (a FileError, files/file_errors.h).
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::filesystem::path& workingFolder,
                      const std::vector<std::pair<std::string, std::string>>& environment = {});

// Whether runProgram would find the program (see there).
bool programExists(const std::string& program);

// The file of the program running now; empty when the system does not say.
std::filesystem::path runningProgramFile();

// A folder for the desktop's run-time files (sockets, locks) that only this
// user can enter, for a system that names none (XDG_RUNTIME_DIR unset: a
// root shell, a container, a minimal system): runtime-UID in the temporary
// folder, made with mode 0700 when missing. Nothing when an existing one is
// not such a folder (a link, someone else's, open to others), and on
// Windows, where the desktop needs none.
std::optional<std::filesystem::path> privateRuntimeFolder();
