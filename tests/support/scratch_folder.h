#pragma once
// Fresh folders for tests, removed with everything in them afterwards. Each
// has a name no other test has, also when the plain and the sanitized test
// programs run at the same time.

#include <filesystem>
#include <string>

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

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
