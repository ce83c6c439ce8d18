/*
 * Runs a child program with CreateProcessW and collects its standard output and error through one
 * pipe. Names, arguments and variables come in as UTF-8 and are turned into wide text; the
 * arguments are joined into a single command line, and the changed variables are merged into a
 * copy of our environment. The parent closes its write end, reads until the pipe ends, and then
 * waits for the process and takes its exit code. The program lookup is shared with the existence
 * check.
 */
#include "files/process.h"

#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string_view>

#include "files/file_errors.h"
#include "files/file_read.h"

#include <windows.h>

namespace fs = std::filesystem;

namespace {

// The first call only measures, the second fills: the two bytes of "ž" give a length of 1. Empty
// text returns early because the conversion reports a length of zero as an error.
std::wstring wideOf(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

bool isProgramFile(const fs::path& file) {
  std::wstring extension = file.extension().native();
  for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towlower(c));
  return (extension == L".exe" || extension == L".com") && fileExists(file) && !isFolder(file);
}

// What CreateProcessW would run: a name with a folder as it is, a bare name
// from PATH; ".exe" added to a name without an extension.
std::optional<fs::path> programFile(const std::string& program) {
  fs::path name(wideOf(program));
  // Whatever follows the last dot counts as an extension: "tool" becomes "tool.exe", but "tool.v2"
  // stays as it is and isProgramFile then refuses it, so such a name has to be given with its
  // ".exe".
  if (!name.has_extension()) name += L".exe";
  if (program.find_first_of("/\\") != std::string::npos)
    return isProgramFile(name) ? std::optional(name) : std::nullopt;
  const wchar_t* path = ::_wgetenv(L"PATH");
  const std::wstring folders = path ? path : L"";
  size_t start = 0;
  while (start < folders.size()) {
    size_t end = folders.find(L';', start);
    if (end == std::wstring::npos) end = folders.size();
    std::wstring folder = folders.substr(start, end - start);
    // An entry of PATH may be written in quotes, which are no part of the folder's name.
    if (folder.size() >= 2 && folder.front() == L'"' && folder.back() == L'"')
      folder = folder.substr(1, folder.size() - 2);
    // Empty entries are skipped here, not read as the current folder.
    if (!folder.empty() && isProgramFile(fs::path(folder) / name)) return fs::path(folder) / name;
    start = end + 1;
  }
  return std::nullopt;
}

// One argument as the C runtime's command-line reading gives it back:
// quoted when it is empty or holds white space or a quote; a quote is
// escaped, and the backslashes before a quote (or the closing one) doubled.
void appendArgument(std::wstring& line, const std::wstring& arg) {
  if (!line.empty()) line += L' ';
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += arg;
    return;
  }
  line += L'"';
  // Backslashes are held back until the next character shows whether they must be doubled.
  size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') {
      // Twice the held backslashes, and one more for the quote itself: one backslash and a quote
      // become three backslashes and a quote.
      line.append(backslashes * 2 + 1, L'\\');
    } else {
      line.append(backslashes, L'\\');
    }
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

// Our variables with the changes, as the block CreateProcessW takes; names
// compare without case, as Windows compares them.
std::wstring environmentBlock(const std::vector<std::pair<std::string, std::string>>& changes) {
  auto sameName = [](std::wstring_view entry, const std::wstring& name) {
    // The length test keeps the index in range, and the "=" must come right after the name: "PATH"
    // fits "Path=..." but not "PATHEXT=...".
    if (entry.size() <= name.size() || entry[name.size()] != L'=') return false;
    for (size_t i = 0; i < name.size(); ++i)
      if (std::towupper(entry[i]) != std::towupper(name[i])) return false;
    return true;
  };
  std::vector<std::pair<std::wstring, std::wstring>> wideChanges;
  for (const auto& [name, value] : changes) wideChanges.emplace_back(wideOf(name), wideOf(value));
  std::wstring block;
  if (wchar_t* ours = ::GetEnvironmentStringsW()) {
    // The system's block is a row of zero-terminated entries, and an empty entry ends it.
    for (const wchar_t* entry = ours; *entry; entry += std::wcslen(entry) + 1) {
      const std::wstring_view variable(entry);
      bool replaced = false;
      for (const auto& change : wideChanges) replaced = replaced || sameName(variable, change.first);
      if (!replaced) block.append(variable).push_back(L'\0');
    }
    ::FreeEnvironmentStringsW(ours);
  }
  for (const auto& [name, value] : wideChanges) block.append(name).append(L"=").append(value).push_back(L'\0');
  // This second zero, after the one that closes the last entry, ends the whole block.
  block.push_back(L'\0');
  return block;
}

}  // namespace

std::string pathArgument(const fs::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

bool programExists(const std::string& program) { return programFile(program).has_value(); }

fs::path runningProgramFile() {
  std::wstring file(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
    if (length == 0) return {};
    // A path that does not fit is cut and reported with the buffer's full size, so only a smaller
    // length is a whole path; otherwise the buffer doubles, from 260 to 520 and so on.
    if (length < file.size()) return fs::path(file.substr(0, length));
    file.resize(file.size() * 2);
  }
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args, const fs::path& workingFolder,
                      const std::vector<std::pair<std::string, std::string>>& environment) {
  if (!isFolder(workingFolder)) throw FileError(FileProblem::InvalidName, workingFolder);
  const std::optional<fs::path> file = programFile(program);
  if (!file) return ProgramRun{};
  // CreateProcessW may write into the command line, so it has to be a buffer of our own that can
  // be changed.
  std::wstring line;
  appendArgument(line, wideOf(program));
  for (const std::string& arg : args) appendArgument(line, wideOf(arg));
  std::wstring block = environmentBlock(environment);

  // This makes both pipe ends inheritable; the read end is taken out again below, so that the
  // child gets only the end it writes to.
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!::CreatePipe(&readEnd, &writeEnd, &inherited, 0)) throw FileError(FileProblem::ReadError, *file);
  ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  HANDLE empty = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = empty;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process{};
  // The standard handles reach the child only when handles are inherited, hence TRUE. Without
  // CREATE_UNICODE_ENVIRONMENT the wide block would be read as ANSI text. CREATE_NO_WINDOW keeps a
  // console program from opening a window.
  const BOOL created = ::CreateProcessW(file->c_str(), line.data(), nullptr, nullptr, TRUE,
                                        CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, block.data(),
                                        workingFolder.c_str(), &startup, &process);
  // Only the child may hold the write end now, so that reading ends when
  // it does.
  ::CloseHandle(writeEnd);
  if (empty != INVALID_HANDLE_VALUE) ::CloseHandle(empty);
  // A file that was found but could not be launched is reported like one that was not found:
  // started stays false.
  if (!created) {
    ::CloseHandle(readEnd);
    return ProgramRun{};
  }
  ::CloseHandle(process.hThread);
  ProgramRun run;
  run.started = true;
  char buffer[4096];
  // Once the last write handle is closed, ReadFile fails with a broken pipe, which is the normal
  // end here. Waiting for the process before reading could hang on a full pipe.
  DWORD got = 0;
  while (::ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) run.output.append(buffer, got);
  ::CloseHandle(readEnd);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 0;
  // The code is unsigned, so large ones turn negative: 0xC0000005 is returned as -1073741819.
  run.exitCode = ::GetExitCodeProcess(process.hProcess, &exitCode) ? static_cast<int>(exitCode) : -1;
  ::CloseHandle(process.hProcess);
  return run;
}

std::optional<fs::path> privateRuntimeFolder() { return std::nullopt; }
