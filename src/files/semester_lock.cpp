/*
 * Takes, moves and gives up a semester's lock through the platform layer, with state_ telling
 * whether there is a lock to let go, so that each lock taken has one owning object.
 */
#include "files/semester_lock.h"

#include <utility>

#include "files/platform.h"

namespace fs = std::filesystem;

fs::path lockPathOf(const fs::path& semesterFile) {
  fs::path name(".");
  name += semesterFile.filename();
  name += ".lock";
  return semesterFile.parent_path() / name;
}

SemesterLock SemesterLock::take(const fs::path& semesterFile) {
  SemesterLock lock;
  lock.semesterFile_ = semesterFile;
  platform::LockHandle handle = -1;
  switch (platform::lockFile(lockPathOf(semesterFile), semesterFile, handle)) {
    case platform::LockResult::Taken:
      lock.state_ = State::Held;
      lock.handle_ = static_cast<long long>(handle);
      break;
    case platform::LockResult::HeldElsewhere: lock.state_ = State::HeldElsewhere; break;
    case platform::LockResult::Failed: lock.state_ = State::Unavailable; break;
  }
  return lock;
}

SemesterLock::~SemesterLock() { release(); }

// The source is left at None with handle -1, so its destructor unlocks nothing.
SemesterLock::SemesterLock(SemesterLock&& other) noexcept
    : state_(std::exchange(other.state_, State::None)),
      semesterFile_(std::move(other.semesterFile_)),
      handle_(std::exchange(other.handle_, -1)) {}

SemesterLock& SemesterLock::operator=(SemesterLock&& other) noexcept {
  if (this != &other) {
    // Must come before semesterFile_ is overwritten: release builds the lock file's path from it.
    release();
    state_ = std::exchange(other.state_, State::None);
    semesterFile_ = std::move(other.semesterFile_);
    handle_ = std::exchange(other.handle_, -1);
  }
  return *this;
}

void SemesterLock::release() {
  // Only Held has a handle to give back; a second call finds None and unlocks nothing.
  if (state_ == State::Held) platform::unlockFile(static_cast<platform::LockHandle>(handle_), lockPathOf(semesterFile_));
  state_ = State::None;
  handle_ = -1;
}
