#pragma once
// The mark that a running copy of the program has a semester open: a lock
// on ".NAME.lock" beside the semester file (fcntl on POSIX, LockFileEx on
// Windows), which the system lets go when the process ends, however it
// ends. Whoever holds it owns the semester's journal: another copy must not
// offer that journal for recovery, set it aside or write it, since the
// copy holding it is still writing it.

#include <filesystem>

// The hidden lock file of a semester file.
std::filesystem::path lockPathOf(const std::filesystem::path& semesterFile);

class SemesterLock {
 public:
  enum class State {
    None,         // nothing taken (made empty, or moved away)
    Held,         // this process holds the semester
    HeldElsewhere,  // another running copy does
    Unavailable,  // no lock can be made there (a read-only folder): as before locks
  };

  SemesterLock() = default;
  // Tries once, without waiting.
  static SemesterLock take(const std::filesystem::path& semesterFile);
  ~SemesterLock();
  SemesterLock(SemesterLock&& other) noexcept;
  SemesterLock& operator=(SemesterLock&& other) noexcept;
  SemesterLock(const SemesterLock&) = delete;
  SemesterLock& operator=(const SemesterLock&) = delete;

  State state() const { return state_; }
  bool heldElsewhere() const { return state_ == State::HeldElsewhere; }
  // Held or unavailable: the semester may be opened here.
  bool mayOpen() const { return state_ == State::Held || state_ == State::Unavailable; }
  const std::filesystem::path& semesterFile() const { return semesterFile_; }
  // Lets it go now.
  void release();

 private:
  State state_ = State::None;
  std::filesystem::path semesterFile_;
  long long handle_ = -1;
};
