#include "files/platform.h"

#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

int openNewFile(const fs::path& p, const fs::path& modeOf) {
  mode_t mode = 0666;
  struct stat model;
  if (!modeOf.empty() && ::stat(modeOf.c_str(), &model) == 0) mode = model.st_mode & 0777;
  return ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
}
long writeSome(int fd, const char* data, size_t size) { return ::write(fd, data, size); }
int syncFile(int fd) { return ::fsync(fd); }
int closeFile(int fd) { return ::close(fd); }
int openToAppend(const fs::path& p) { return ::open(p.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC); }
long long endOf(int fd) { return static_cast<long long>(::lseek(fd, 0, SEEK_END)); }
int cutTo(int fd, long long size) { return ::ftruncate(fd, static_cast<off_t>(size)); }
void hideFile(const fs::path&) {}
// A file the user may not write stays as it is, although the folder would
// let us rename another file over it.
bool mayReplace(const fs::path& p) { return ::access(p.c_str(), W_OK) == 0 || errno == ENOENT; }
// The new file keeps the permissions of the one it replaces.
void keepMode(int fd, const fs::path& target) {
  struct stat old;
  if (::stat(target.c_str(), &old) == 0) (void)::fchmod(fd, old.st_mode & 07777);
}
int linkFile(const fs::path& from, const fs::path& to) { return ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno; }
int renameFile(const fs::path& from, const fs::path& to) { return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno; }
// The rename is only on the disk once the folder is; some file systems
// refuse to sync a folder, and the file is in place by then either way.
int syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}
// Past the process's file-size limit a write would kill the program with
// SIGXFSZ. Ignored, the write fails with EFBIG and the save reports a full
// disk like any other. Checked before every save, since someone may have set
// it back meanwhile; a handler someone installed stays.
void ignoreFileSizeSignal() {
  struct sigaction current {};
  if (::sigaction(SIGXFSZ, nullptr, &current) != 0) return;
  if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  (void)::sigaction(SIGXFSZ, &ignore, nullptr);
}
// The status change time, which a hard link moves as well as a write: a
// backup being linked by another save counts as young, though its data is old.
std::optional<std::chrono::seconds> ageOf(const fs::path& p) {
  struct stat status;
  if (::stat(p.c_str(), &status) != 0) return std::nullopt;
  // The precise clock, never behind the file system's coarser one.
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  return now - std::chrono::seconds(status.st_ctime);
}
// An open file description's lock (Linux), unlike a process's, is not let
// go when any other descriptor of the file is closed. The file is removed
// while still locked when the lock is let go; whoever locked the removed
// file in the meantime sees that the name now leads elsewhere and tries
// again.
LockResult lockFile(const fs::path& p, const fs::path& modeOf, LockHandle& handle) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = openNewFile(p, modeOf);
    const int opened = fd >= 0 ? fd : errno == EEXIST ? ::open(p.c_str(), O_RDWR | O_CLOEXEC) : -1;
    if (opened < 0) return LockResult::Failed;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
#ifdef F_OFD_SETLK
    const int command = F_OFD_SETLK;
#else
    const int command = F_SETLK;
#endif
    if (::fcntl(opened, command, &lock) != 0) {
      const int error = errno;
      ::close(opened);
      errno = error;
      return error == EAGAIN || error == EACCES ? LockResult::HeldElsewhere : LockResult::Failed;
    }
    struct stat held, named;
    if (::fstat(opened, &held) == 0 && ::stat(p.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      handle = opened;
      return LockResult::Taken;
    }
    ::close(opened);
  }
  errno = EAGAIN;
  return LockResult::HeldElsewhere;
}
void unlockFile(LockHandle handle, const fs::path& p) {
  if (handle < 0) return;
  (void)::unlink(p.c_str());
  ::close(static_cast<int>(handle));
}
// Any name without "/" is a file name here.
bool isRefusedName(const fs::path&) { return false; }

}  // namespace platform
