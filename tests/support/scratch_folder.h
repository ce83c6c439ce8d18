#pragma once
// Fresh folders for tests, removed with everything in them afterwards. Each
// has a name no other test has, also when the plain and the sanitized test
// programs run at the same time.

#include <filesystem>
#include <string>

// A path from UTF-8 text, as the tests' literals are; on Windows a path from
// a plain string would read it in the ANSI code page instead.
std::filesystem::path utf8Path(const std::string& utf8);
// The path's text in UTF-8, on every platform (string() throws on Windows for
// letters outside the ANSI code page).
std::string utf8Text(const std::filesystem::path& path);

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / utf8Path(name); }

 private:
  std::filesystem::path path_;
};

// A scratch folder that is the working directory until the object goes.
class WorkingFolder : public ScratchFolder {
 public:
  WorkingFolder();
  ~WorkingFolder();

 private:
  std::filesystem::path previous_;
};

void writeBytes(const std::filesystem::path& path, const std::string& bytes);
std::string readBytes(const std::filesystem::path& path);
// Makes a FIFO there; false where the system has none (Windows).
bool makeFifo(const std::filesystem::path& path);
