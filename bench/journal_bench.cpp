// The cost a confirmed change adds before its dialog may close: its line
// written to the journal and synced to the disk.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "files/journal.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own beside the other temporary files, removed afterwards.
class BenchFolder {
 public:
  BenchFolder() {
    std::random_device random;
    path_ = fs::temp_directory_path() / ("seminar-journal-bench-" + std::to_string(random()));
    fs::create_directories(path_);
  }
  ~BenchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Points of one solver in one series, as the points entry confirms them,
// appended to a journal that grows as an hour of typing makes it grow.
void BM_JournaledEdit(benchmark::State& state) {
  BenchFolder folder;
  const fs::path journal = journalPathOf(folder.path() / "zoln.csv");
  appendToJournal(journal, journalHeader(FileStamp{true, 21400000, {}, 0x0123456789ABCDEFull}));
  const JournalRecord record{
      JournalKind::Edit, JournalClock::now(), {"body", "48213", "2", "-;-;-;-;-;-;-;-;-", "5;3;-;0;9;1;-;-;2"}};
  for (auto _ : state) appendToJournal(journal, journalLine(record));
}
BENCHMARK(BM_JournaledEdit)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
