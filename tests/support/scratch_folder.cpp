/*
 * Creates uniquely named folders under the system's temporary directory and removes them on
 * destruction; WorkingFolder also switches the process's current directory and restores it. The
 * helpers convert paths to and from UTF-8 and move file contents byte for byte.
 */
#include "support/scratch_folder.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {

// A random part, so that two test programs (or two runs of one) never meet
// in one folder, and a counter for the folders of one program.
std::string uniqueName() {
  static const std::string run = [] {
    std::random_device random;
    return std::to_string(random()) + std::to_string(random());
  }();
  static std::atomic<unsigned> counter{0};
  return "seminar-test-" + run + "-" + std::to_string(counter++);
}

}  // namespace

ScratchFolder::ScratchFolder() : path_(fs::temp_directory_path() / uniqueName()) { fs::create_directories(path_); }

ScratchFolder::~ScratchFolder() {
  // The error_code overload reports a failed removal here instead of throwing out of a destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

// The base class has already made the folder, and previous_ is read before the switch.
WorkingFolder::WorkingFolder() : previous_(fs::current_path()) { fs::current_path(path()); }

// Runs before the base destructor, so the process has left the folder when it is removed; Windows
// refuses to delete a current directory.
WorkingFolder::~WorkingFolder() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}

// A char8_t string is what makes path read the bytes as UTF-8.
fs::path utf8Path(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string utf8Text(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool makeFifo(const fs::path& path) {
#ifdef _WIN32
  (void)path;
  return false;
#else
  return ::mkfifo(path.c_str(), 0600) == 0;
#endif
}
