#pragma once
// The failures of files that the user hears about, and their texts, all in
// one table (file_errors.cpp). Every text names the file as pathText shows
// it. Where the program used to show a short English text, it follows the
// Slovak one in parentheses, since people and scripts may look for it.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "records/error.h"

enum class FileProblem {
  NotFound,         // the file does not exist
  InvalidName,      // the system refuses the name
  NoFolder,         // its folder does not exist
  AccessDenied,     // it cannot be opened or replaced
  DiskFull,         // a write ran out of room
  ReadError,        // other failures of reading
  WriteError,       // other failures of writing
  Folder,           // the path is a folder
  Fifo,             // the path is a FIFO: reading it would wait for a writer
  Device,           // the path is a device: /dev/zero never ends
  NotRegular,       // any other thing that is not a plain file (a socket)
  NotSemesterFile,  // a semester's first megabyte without a line end
  NotASheet,        // no correctors' sheet; detail says why
  NotATable,        // no table of registrations; detail says why
  NotANumber,       // a number field of a record that is no number
  BackupFailed,     // NAME.bak could not be made; detail holds why
  NotStorable,      // a record's text its file could not hold; detail says which and why
};

// A path as Windows-1250 text, as messages and the status bar show it.
std::string pathText(const std::filesystem::path& path);

// A path quoted in a message, '<path>'. Unlike a text from the data it is
// kept whole: the system bounds its length, and its end is what names the
// file.
std::string quotedPath(const std::filesystem::path& path);

// A failure of a file. A reader over a stream does not know the file, and
// a field reader not the record: whoever knows adds them on the way out
// (inFile, atRecord), and the text is made again with them.
class FileError : public SeminarError {
 public:
  // detail: the field that is no number (raw bytes), or the text of what
  // kept a backup from being made.
  explicit FileError(FileProblem problem, std::filesystem::path file = {}, std::string detail = {}, size_t record = 0,
                     std::filesystem::path backup = {});

  FileProblem problem() const { return problem_; }
  const std::filesystem::path& file() const { return file_; }
  const std::filesystem::path& backup() const { return backup_; }
  size_t record() const { return record_; }
  const std::string& detail() const { return detail_; }

  // The same error naming the file, unless it names one already.
  FileError inFile(const std::filesystem::path& file) const;
  // The same error in the record of that number (counted from 1).
  FileError atRecord(size_t record) const;

 private:
  FileProblem problem_;
  std::filesystem::path file_;
  std::string detail_;
  size_t record_;
  std::filesystem::path backup_;
};

// The text of a failure, as FileError carries it.
std::string fileErrorText(FileProblem problem, const std::filesystem::path& file, std::string_view detail = {},
                          size_t record = 0, const std::filesystem::path& backup = {});

// The problem of a path that exists but is no plain file (links followed),
// or nothing when it is a plain file or does not exist.
bool isOddFile(const std::filesystem::path& path, FileProblem& problem);
