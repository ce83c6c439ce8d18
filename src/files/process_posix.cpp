/*
 * Runs a child program with fork and execve and collects what it writes through one pipe shared by
 * its standard output and error. The lookup on PATH, the argument texts and the environment are
 * all prepared before the fork, so that the child only redirects, changes folder and executes. The
 * parent then reads to the end of the pipe and only afterwards collects the exit status. The same
 * lookup answers whether a program exists, so both answers follow one rule.
 */
#include "files/process.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "files/file_errors.h"
#include "files/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The program's file as execvp would find it; looked up here, before the
// fork, because the child may only make async-signal-safe calls.
std::optional<std::string> programFile(const std::string& program) {
  // X_OK on a folder means that it may be searched, so folders have to be ruled out separately.
  auto runnable = [](const std::string& file) { return ::access(file.c_str(), X_OK) == 0 && !isFolder(file); };
  if (program.find('/') != std::string::npos) return runnable(program) ? std::optional(program) : std::nullopt;
  const char* path = std::getenv("PATH");
  const std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  // The "<=" lets a trailing colon count as one more, empty entry: for "/bin:" the second round
  // starts at 5, the size, and looks in ".". A PATH set to nothing gives that one entry too.
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = end == start ? "." : folders.substr(start, end - start);
    const std::string file = folder + "/" + program;
    if (runnable(file)) return file;
    start = end + 1;
  }
  return std::nullopt;
}

std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string_view variable(*entry);
    bool replaced = false;
    // The "=" is part of the comparison, so a change of "TEX" drops "TEX=..." but leaves
    // "TEXINPUTS=..." alone.
    for (const auto& change : changes)
      replaced = replaced || variable.substr(0, change.first.size() + 1) == change.first + "=";
    if (!replaced) result.emplace_back(variable);
  }
  for (const auto& change : changes) result.push_back(change.first + "=" + change.second);
  return result;
}

// The pointers lead into the strings' own buffers, so texts must stay alive and unchanged until
// execve has used them; the null pointer marks the end of the array.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

void closeOnExec(int fd) { (void)::fcntl(fd, F_SETFD, FD_CLOEXEC); }

}  // namespace

std::string pathArgument(const fs::path& path) { return path.string(); }

bool programExists(const std::string& program) { return programFile(program).has_value(); }

fs::path runningProgramFile() {
  std::error_code ec;
  const fs::path file = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : file;
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args, const fs::path& workingFolder,
                      const std::vector<std::pair<std::string, std::string>>& environment) {
  if (!isFolder(workingFolder)) throw FileError(FileProblem::InvalidName, workingFolder);
  const std::optional<std::string> file = programFile(program);
  if (!file) return ProgramRun{};
  std::vector<std::string> argvTexts{program};
  argvTexts.insert(argvTexts.end(), args.begin(), args.end());
  std::vector<std::string> envTexts = environmentWith(environment);
  std::vector<char*> argv = pointersTo(argvTexts);
  std::vector<char*> envp = pointersTo(envTexts);
  const std::string folder = workingFolder.string();

  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) throw FileError(FileProblem::ReadError, *file);
  // The copies dup2 makes in the child do not inherit this flag, so descriptors 1 and 2 survive
  // execve while the original pipe ends close.
  closeOnExec(pipeEnds[0]);
  closeOnExec(pipeEnds[1]);
  const int empty = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t child = ::fork();
  if (child == 0) {
    if (empty >= 0) ::dup2(empty, 0);
    ::dup2(pipeEnds[1], 1);
    ::dup2(pipeEnds[1], 2);
    // A child that cannot enter the folder or execute the file is seen by the caller as exit code
    // 126 or 127, with started still true. _exit leaves the parent's copied stdio buffers and exit
    // handlers alone.
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::execve(file->c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  if (empty >= 0) ::close(empty);
  if (child < 0) {
    ::close(pipeEnds[0]);
    throw FileError(FileProblem::ReadError, *file);
  }
  ProgramRun run;
  run.started = true;
  char buffer[4096];
  // Reading comes before waiting: a pipe holds a limited amount, and a child blocked on a full one
  // would never end.
  for (;;) {
    const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
    if (got > 0) {
      run.output.append(buffer, static_cast<size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(pipeEnds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::optional<fs::path> privateRuntimeFolder() {
  const char* temporary = std::getenv("TMPDIR");
  const fs::path folder = fs::path(temporary && *temporary ? temporary : "/tmp") /
                          ("runtime-" + std::to_string(static_cast<unsigned long>(::getuid())));
  // Creating first and examining afterwards leaves no gap between a check and the creation; EEXIST
  // goes on to the examination below.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  // One that was there already is taken only when nobody else can have put
  // it there or look into it: not a link, ours, and closed to others.
  struct stat status {};
  // lstat does not follow a link, so a link fails the folder test. The mask 07777 covers the
  // set-ID and sticky bits as well: mode 01700 is refused.
  if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid() ||
      (status.st_mode & 07777) != 0700)
    return std::nullopt;
  return folder;
}
