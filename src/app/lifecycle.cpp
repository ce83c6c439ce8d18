#include "app/commands.h"

#include <chrono>
#include <ctime>
#include <optional>

#include "app/change_journal.h"
#include "app/next_semester.h"
#include "app/session.h"
#include "files/datafiles.h"
#include "files/file_errors.h"
#include "files/file_read.h"
#include "files/file_stamp.h"
#include "files/journal.h"
#include "files/semester_lock.h"
#include "records/counted.h"
#include "records/cp1250.h"
#include "records/error.h"
#include "scoring/camp.h"

namespace fs = std::filesystem;

namespace {

// Shows how many solvers a read got through, once it has ended either way;
// the panel shows no count until the first solver is read.
class ReadCount {
 public:
  explicit ReadCount(const StatusPanels& panels) : panels_(panels) {}
  ~ReadCount() {
    if (count_ > 0) panels_.showSolvers(count_);
  }
  SolverCountSink sink() {
    return [this](int32_t count) { count_ = count; };
  }

 private:
  const StatusPanels& panels_;
  int32_t count_ = 0;
};

// A file's modification time as the user's local date and time.
std::string localTimeText(fs::file_time_type time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(time)));
  char text[32] = "";
  // The program has one thread, so localtime's shared result is safe here.
  if (const std::tm* local = std::localtime(&seconds)) std::strftime(text, sizeof text, "%d.%m.%Y %H:%M:%S", local);
  return text;
}

// The school database's path when it is a folder, a FIFO, a device or any
// other thing that cannot be read as a file: the program cannot run without
// it, as when it is missing, but the message says what is there instead.
std::optional<std::string> oddSchoolsMessage() {
  FileProblem problem{};
  if (!isOddFile(kSchoolFile, problem)) return std::nullopt;
  return win1250("Databáza škôl: ") + FileError(problem, kSchoolFile).text();
}

// Who meets this message has most often started the program outside a
// seminar folder: it says which folder that was and the ways to a seminar
// to look at that really exist: on Linux the installed start script and the
// run command of the sources, on Windows the batch file of the ZIP (a
// double click on seminar.exe starts it in its own bin folder).
std::string missingSchoolsMessage() {
  std::error_code error;
  const fs::path folder = fs::current_path(error);
#ifdef _WIN32
  const char* const kWaysToTheDemo =
      ". Ukážkový seminár otvorí 'spusti-demo.bat' v priečinku programu. Vlastný seminár: v odkaze na seminar.exe "
      "nastavte 'Spustiť v:' na priečinok seminára.";
#else
  const char* const kWaysToTheDemo =
      ". Ukážkový seminár otvorí príkaz 'seminar-start' (nainštalovaný program; prvýkrát ho skopíruje "
      "do ~/seminar) alebo 'bash scripts/run.sh' v zdrojoch, spustený mimo priečinka seminára (skopíruje "
      "ho do run/).";
#endif
  return win1250("Databáza škôl ") + quotedPath(kSchoolFile) + win1250(" nenájdená. Hľadaná v priečinku ") +
         quotedPath(folder) + win1250(kWaysToTheDemo);
}

// Its journal belongs to the copy holding it, which may still be writing
// it: this copy neither offers it nor sets it aside.
std::string openElsewhereText(const fs::path& name) {
  return win1250("Semester ") + quotedPath(name) +
         win1250(" je otvorený v inej kópii programu. Tu sa neotvorí, aby sa neuložené zmeny tamtej kópie "
                 "nestratili; pracujte s ním tam, alebo ju najprv ukončite.");
}

}  // namespace

// Forgets the open semester without asking.
void Commands::dropSemester() {
  if (!session_.semester) return;
  // Its changes were saved, or the user let them go.
  session_.journal.remove(session_);
  session_.forgetHistory();
  session_.clearLines();
  session_.display().disableSemesterControls();
  session_.semester->clear();
  session_.semester.reset();
  session_.properties = {};
  session_.panels.clearAll();
  session_.setChanged(false);
  session_.lock.release();
}

SemesterLock Commands::lockSemester(const fs::path& name) const {
  SemesterLock lock = SemesterLock::take(name);
  if (lock.heldElsewhere()) throw SeminarError(openElsewhereText(name));
  return lock;
}

void Commands::refuseCompanionFile(const fs::path& name) const {
  const std::string file = pathText(name.filename());
  const auto endsWith = [&](std::string_view end) {
    return file.size() > end.size() + 1 && file.front() == '.' && file.ends_with(end);
  };
  if (endsWith(".journal") || (session_.semester && sameFile(name, journalPathOf(session_.file.name))))
    throw SeminarError(win1250("Semester nemožno uložiť do denníka zmien ") + quotedPath(name) + ".");
  if (endsWith(".lock") || (session_.semester && sameFile(name, lockPathOf(session_.file.name))))
    throw SeminarError(win1250("Semester nemožno uložiť do zámku semestra ") + quotedPath(name) + ".");
}

// Shows the open semester, just read or created, under its file's name.
void Commands::showOpenSemester() {
  session_.forgetHistory();
  session_.setChanged(false);
  session_.display().enableSemesterControls();
  session_.redisplay();
  session_.panels.showSemester(pathText(session_.file.name));
}

// Makes a semester read whole from `name` the open one and shows it; no
// semester is open before. Bytes that an end-of-file mark hides were not
// read; the user hears of them, since the next save keeps them only in the
// backup.
void Commands::showReadSemester(const fs::path& name, SemesterFile file, SemesterProperties properties) {
  session_.semester = std::move(file.semester);
  session_.properties = std::move(properties);
  session_.currentIndex = 0;
  session_.currentLine = 0;
  session_.file.name = name;
  session_.file.stamp = file.stamp;
  showOpenSemester();
  if (file.bytesHiddenByEndMark > 0) {
    dialogs_.showMessage(win1250("Súbor ") + quotedPath(session_.file.name) +
                         win1250(" má za značkou konca súboru (bajt 1A) ešte ") +
                         countedNoun(file.bytesHiddenByEndMark, {"bajt", "bajty", "bajtov"}) +
                         win1250(file.bytesHiddenByEndMark == 1 ? ", ktorý sa nenačítal" : ", ktoré sa nenačítali") +
                         win1250(". Pri najbližšom uložení ostane celý súbor v záložke ") +
                         quotedPath(fs::path(session_.file.name) += ".bak") + ".");
  }
  offerRecovery(session_, dialogs_);
  if (session_.history.size() > 0 || !session_.history.savePoint()) {
    session_.panels.showSolvers(static_cast<int32_t>(session_.semester->solvers.size()));
    session_.panels.showCamp(campCount(*session_.semester));
    session_.redisplay();
  }
}

// Whether a save may go on over fileName: when someone else has written the
// file since this program read or saved it, the user decides. Size, time and
// the hash of the bytes all count: a time alone misses a change within the
// file system's time resolution or a copy that kept the time.
// `name` is the open semester's file, maybe under another spelling.
bool Commands::mayReplace(const fs::path& name) {
  const FileStamp onDisk = fileStampComparedTo(name, session_.file.stamp);
  if (!onDisk.exists || onDisk == session_.file.stamp) return true;
  return dialogs_.askReplaceChangedFile(
      win1250("Súbor ") + quotedPath(name) +
      win1250(" sa zmenil odkedy ho tento program načítal alebo uložil: naposledy ho niekto zapísal ") +
      localTimeText(onDisk.modified) +
      win1250(". Ak ho prepíšete, tamtá verzia sa stratí (ostane len v záložke .bak). Prepísať ho?"));
}

// Writes the open semester to `name` and returns the stamp of the file
// written, or nothing when the backup could not be made and the user chose
// not to save without it. Nothing of the state changes here: the caller
// takes the name and the stamp once the write has succeeded.
std::optional<FileStamp> Commands::writeSemesterTo(const fs::path& name) {
  return writeSemesterTo(*session_.semester, name);
}

std::optional<FileStamp> Commands::writeSemesterTo(const Semester& semester, const fs::path& name) {
  bool declined = false;
  try {
    return saveSemesterFile(semester, name, [&](const FileError& why) {
      declined = !dialogs_.askSaveWithoutBackup(why.text() + win1250(" Uložiť bez zálohy?"));
      return !declined;
    });
  } catch (const FileError&) {
    if (declined) return std::nullopt;
    throw;
  }
}

bool Commands::startUp() {
  session_.display().disableSemesterControls();
  if (const auto odd = oddSchoolsMessage()) {
    dialogs_.showMessage(*odd);
    return false;
  }
  if (!fileExists(kSchoolFile)) {
    dialogs_.showMessage(missingSchoolsMessage());
    return false;
  }
  session_.view = ViewSettings();
  session_.dialogIndex = 0;
  session_.semester.reset();
  session_.lock.release();
  session_.schools = loadSchoolFile(kSchoolFile);
  session_.panels.showSchools(static_cast<int32_t>(session_.schools.size()));
  session_.file.name = kDefaultSemesterFile;
  session_.display().showViewSettings(session_.view);
  session_.setChanged(false);
  session_.file.stamp = {};
  const fs::path& name = session_.file.name;
  if (FileProblem odd{}; isOddFile(name, odd)) throw FileError(odd, name);
  if (fileExists(name)) {
    // Before its journal is looked at: a copy running on it writes that.
    SemesterLock lock = SemesterLock::take(name);
    if (lock.heldElsewhere()) {
      dialogs_.showMessage(openElsewhereText(name));
      return true;
    }
    session_.lock = std::move(lock);
    SemesterFile file;
    {
      // With no semester open, a failed read leaves the count of the
      // records read before the bad one.
      ReadCount read(session_.panels);
      file = readSemesterFile(name, read.sink());
    }
    showReadSemester(name, std::move(file), readPropertiesOf(name));
  }
  return true;
}

bool Commands::mayDropChanges() {
  if (!session_.semester || !session_.file.changed) return true;
  static const std::string kQuestion = win1250("Uložiť zmeny v ");
  switch (dialogs_.askUnsavedChanges(kQuestion + pathText(session_.file.name) + "?")) {
    case UnsavedAnswer::Save: return saveSemester();
    case UnsavedAnswer::Discard: return true;
    case UnsavedAnswer::Cancel: break;
  }
  return false;
}

bool Commands::closeSemester() {
  if (!mayDropChanges()) return false;
  dropSemester();
  return true;
}

void Commands::openSemester() {
  const std::filesystem::path name = dialogs_.askOpenFile();
  if (name.empty()) return;
  // Read first: a file that is missing, no file or bad leaves the open
  // semester, its unsaved changes and the panels as they were, and nothing
  // is asked about a semester that would not be replaced.
  SemesterFile file = readSemesterFile(name);
  SemesterProperties properties = readPropertiesOf(name);
  // The open semester's own lock is let go with it and taken again.
  const bool reopened = session_.semester && sameFile(name, session_.file.name);
  SemesterLock lock = reopened ? SemesterLock() : lockSemester(name);
  if (!closeSemester()) return;
  session_.lock = reopened ? lockSemester(name) : std::move(lock);
  const auto count = static_cast<int32_t>(file.semester->solvers.size());
  if (count > 0) session_.panels.showSolvers(count);
  showReadSemester(name, std::move(file), std::move(properties));
}

void Commands::newSemester() {
  const std::filesystem::path name = dialogs_.askSaveFile(SaveFor::NewSemester);
  if (name.empty()) return;
  if (sameFile(name, kSchoolFile)) throw SeminarError(win1250("Semester nemožno uložiť do databázy škôl."));
  refuseCompanionFile(name);
  const bool reopened = session_.semester && sameFile(name, session_.file.name);
  SemesterLock lock = reopened ? SemesterLock() : lockSemester(name);
  if (!closeSemester()) return;
  session_.lock = reopened ? lockSemester(name) : std::move(lock);
  session_.semester = std::make_unique<Semester>();
  session_.currentIndex = 0;
  session_.currentLine = 0;
  session_.file.name = name;
  session_.file.stamp = {};
  session_.panels.showSolvers(0);
  session_.panels.showCamp(0);
  showOpenSemester();
}

bool Commands::saveSemester() {
  if (!session_.semester || !mayReplace(session_.file.name)) return false;
  const std::optional<FileStamp> stamp = writeSemesterTo(session_.file.name);
  if (!stamp) return false;
  session_.file.stamp = *stamp;
  session_.markSaved();
  noteSaved();
  return true;
}

// A save changes nothing on the screen but the title's mark: the status bar
// says that it happened, where, and how many solvers the file holds now.
void Commands::noteSaved() {
  session_.display().showStatus(
      win1250("Semester uložený do súboru ") + quotedPath(session_.file.name) + ": " +
      countedNoun(session_.semester->solvers.size(), {"riešiteľ", "riešitelia", "riešiteľov"}) + ".");
}

void Commands::saveSemesterAs() {
  if (!session_.semester) return;
  const std::filesystem::path name = dialogs_.askSaveFile(SaveFor::Semester);
  if (name.empty()) return;
  if (sameFile(name, kSchoolFile)) throw SeminarError(win1250("Semester nemožno uložiť do databázy škôl."));
  refuseCompanionFile(name);
  // Another file is the user's choice in the dialog; only the file this
  // program holds can have been changed behind its back.
  const bool same = sameFile(name, session_.file.name);
  if (same && !mayReplace(name)) return;
  // Another copy's semester is not written over under its hands.
  SemesterLock lock = same ? SemesterLock() : lockSemester(name);
  // The semester moves to the new name only once it is written there: a
  // failed save leaves it with its file, so that the next "Ulož" still
  // writes where the user believes it is.
  const std::optional<FileStamp> stamp = writeSemesterTo(name);
  if (!stamp) return;
  // The changes the old file's journal holds are in the new file now.
  try {
    session_.journal.remove(session_);
  } catch (const SeminarError&) {
    // Not replayed: it no longer matches the history, nor the old file once
    // that is saved again.
  }
  session_.file.name = name;
  session_.file.stamp = *stamp;
  if (!same) session_.lock = std::move(lock);
  session_.markSaved();
  session_.panels.showSemester(pathText(session_.file.name));
  // The properties follow the semester to its new name; the old name's
  // file stays for the old file.
  if (!session_.properties.empty()) writePropertiesOf(name, session_.properties);
  noteSaved();
}

void Commands::newSemesterFromCurrent() {
  if (!session_.semester || !mayDropChanges()) return;
  const std::optional<NextSemesterChoice> choice =
      dialogs_.askNextSemester(graduateList(*session_.semester, session_.schools));
  if (!choice) return;
  const fs::path name = dialogs_.askSaveNextSemester(
      proposedNextSemesterName(session_.file.name, [](const fs::path& path) { return fileExists(path); }));
  if (name.empty()) return;
  if (sameFile(name, kSchoolFile)) throw SeminarError(win1250("Semester nemožno uložiť do databázy škôl."));
  if (sameFile(name, session_.file.name))
    throw SeminarError(win1250("Nový semester nemožno uložiť do súboru otvoreného semestra ") + quotedPath(name) + ".");
  refuseCompanionFile(name);
  SemesterLock lock = lockSemester(name);
  SemesterFile file{nextSemester(*session_.semester, *choice), {}, 0};
  const std::optional<FileStamp> stamp = writeSemesterTo(*file.semester, name);
  if (!stamp) return;
  file.stamp = *stamp;
  // The open semester's changes were saved, or the user let them go.
  dropSemester();
  session_.lock = std::move(lock);
  const auto count = static_cast<int32_t>(file.semester->solvers.size());
  if (count > 0) session_.panels.showSolvers(count);
  showReadSemester(name, std::move(file), {});
}

void Commands::refuseDataFile(const std::filesystem::path& path) const {
  if ((session_.semester && sameFile(path, session_.file.name)) || sameFile(path, kDefaultSemesterFile))
    throw SeminarError(win1250("Výpis nemožno uložiť do súboru semestra ") + quotedPath(path) + ".");
  if (sameFile(path, kSchoolFile))
    throw SeminarError(win1250("Výpis nemožno uložiť do databázy škôl ") + quotedPath(path) + ".");
  if (session_.semester &&
      (sameFile(path, journalPathOf(session_.file.name)) || sameFile(path, lockPathOf(session_.file.name))))
    throw SeminarError(win1250("Výpis nemožno uložiť do súboru ") + quotedPath(path) +
                       win1250(", ktorý program vedie pri otvorenom semestri."));
}

void Commands::shutDown() {
  if (session_.semester) {
    try {
      session_.journal.remove(session_);
    } catch (const SeminarError&) {
      // The program ends either way; the journal is offered at the next
      // start, where the user decides.
    }
    session_.semester->clear();
  }
  session_.semester.reset();
  session_.lock.release();
  session_.schools.clear();
}
