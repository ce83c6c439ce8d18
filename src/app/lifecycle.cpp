#include "app/lifecycle.h"

#include <chrono>
#include <ctime>
#include <optional>

#include "app/dialogs.h"
#include "app/state.h"
#include "files/datafiles.h"
#include "files/file_errors.h"
#include "files/file_read.h"
#include "files/file_stamp.h"
#include "records/cp1250.h"
#include "records/error.h"

namespace fs = std::filesystem;

namespace {

// Shows how many solvers a read got through, once it has ended either way;
// the panel shows no count until the first solver is read.
class ReadCount {
 public:
  ~ReadCount() {
    if (count_ > 0) appState().panels.showSolvers(count_);
  }
  SolverCountSink sink() {
    return [this](int32_t count) { count_ = count; };
  }

 private:
  int32_t count_ = 0;
};

// Whether two names reach the same file: the same file on disk when both
// exist (links, other spellings), else the same normalised path.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  const auto left = std::filesystem::weakly_canonical(a, error);
  if (error) return false;
  const auto right = std::filesystem::weakly_canonical(b, error);
  return !error && left == right;
}

// Forgets the open semester without asking.
void DropSemester() {
  AppState& app = appState();
  if (!app.semester) return;
  clearLines();
  disableSemesterControls();
  app.semester->clear();
  app.semester.reset();
  app.panels.clearAll();
  setChanged(false);
}

// Shows the open semester, just read or created, under fileName.
void ShowOpenSemester() {
  AppState& app = appState();
  setChanged(false);
  enableSemesterControls();
  redisplay(*app.semester);
  app.panels.showSemester(pathText(app.fileName));
}

// A file name quoted in a message. Unlike a text from the data it is kept
// whole: the system bounds its length, and its end is what names the file.
std::string quotedPath(const std::string& path) { return "'" + path + "'"; }

// Makes a semester read whole from `name` the open one and shows it; no
// semester is open before. Bytes that an end-of-file mark hides were not
// read; the user hears of them, since the next save keeps them only in the
// backup.
void showReadSemester(Dialogs& dialogs, const fs::path& name, SemesterFile file) {
  AppState& app = appState();
  app.semester = std::move(file.semester);
  app.fileName = name;
  app.fileStamp = file.stamp;
  ShowOpenSemester();
  if (file.bytesHiddenByEndMark > 0) {
    dialogs.showMessage(win1250("Súbor ") + quotedPath(pathText(app.fileName)) +
                        win1250(" má za značkou konca súboru (bajt 1A) ešte ") +
                        std::to_string(file.bytesHiddenByEndMark) +
                        win1250(" bajtov, ktoré sa nenačítali. Pri najbližšom uložení ostane celý súbor v záložke ") +
                        quotedPath(pathText(app.fileName) + ".bak") + ".");
  }
}

// A file's modification time as the user's local date and time.
std::string localTimeText(fs::file_time_type time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(time)));
  char text[32] = "";
  // The program has one thread, so localtime's shared result is safe here.
  if (const std::tm* local = std::localtime(&seconds)) std::strftime(text, sizeof text, "%d.%m.%Y %H:%M:%S", local);
  return text;
}

// Whether a save may go on over fileName: when someone else has written the
// file since this program read or saved it, the user decides. Size, time and
// the hash of the bytes all count: a time alone misses a change within the
// file system's time resolution or a copy that kept the time.
// `name` is the open semester's file, maybe under another spelling.
bool mayReplace(Dialogs& dialogs, const fs::path& name) {
  const AppState& app = appState();
  const FileStamp onDisk = fileStampComparedTo(name, app.fileStamp);
  if (!onDisk.exists || onDisk == app.fileStamp) return true;
  return dialogs.askReplaceChangedFile(
      win1250("Súbor ") + quotedPath(pathText(name)) +
      win1250(" sa zmenil odkedy ho tento program načítal alebo uložil: naposledy ho niekto zapísal ") +
      localTimeText(onDisk.modified) +
      win1250(". Ak ho prepíšete, tamtá verzia sa stratí (ostane len v záložke .bak). Prepísať ho?"));
}

// Writes the open semester to `name` and returns the stamp of the file
// written, or nothing when the backup could not be made and the user chose
// not to save without it. Nothing of the state changes here: the caller
// takes the name and the stamp once the write has succeeded.
std::optional<FileStamp> writeSemesterTo(Dialogs& dialogs, const fs::path& name) {
  bool declined = false;
  try {
    return saveSemesterFile(*appState().semester, name, [&](const FileError& why) {
      declined = !dialogs.askSaveWithoutBackup(why.text() + win1250(" Uložiť bez zálohy?"));
      return !declined;
    });
  } catch (const FileError&) {
    if (declined) return std::nullopt;
    throw;
  }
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
// seminar folder: it says which folder that was and the two ways to a
// seminar to look at that really exist, the installed start script and the
// run command of the sources.
std::string missingSchoolsMessage() {
  std::error_code error;
  const fs::path folder = fs::current_path(error);
  return win1250("Databáza škôl ") + quotedPath(pathText(kSchoolFile)) + win1250(" nenájdená. Hľadaná v priečinku ") +
         quotedPath(pathText(folder)) +
         win1250(
             ". Ukážkový seminár otvorí príkaz 'seminar-start' (nainštalovaný program; prvýkrát ho skopíruje "
             "do ~/seminar) alebo 'bash scripts/run.sh' v zdrojoch, spustený mimo priečinka seminára (skopíruje "
             "ho do run/).");
}

}  // namespace

bool startUp(Dialogs& dialogs) {
  disableSemesterControls();
  if (const auto odd = oddSchoolsMessage()) {
    dialogs.showMessage(*odd);
    return false;
  }
  if (!fileExists(kSchoolFile)) {
    dialogs.showMessage(missingSchoolsMessage());
    return false;
  }
  AppState& app = appState();
  app.byPoints = false;
  app.byNickname = false;
  app.dialogIndex = 0;
  app.series = 1;
  app.semester.reset();
  app.schools = loadSchoolFile(kSchoolFile);
  app.panels.showSchools(static_cast<int32_t>(app.schools.size()));
  app.fileName = kDefaultSemesterFile;
  boundDisplay().showViewSettings(app.viewSettings());
  setChanged(false);
  app.fileStamp = {};
  if (FileProblem odd{}; isOddFile(app.fileName, odd)) throw FileError(odd, app.fileName);
  if (fileExists(app.fileName)) {
    SemesterFile file;
    {
      // With no semester open, a failed read leaves the count of the
      // records read before the bad one.
      ReadCount read;
      file = readSemesterFile(app.fileName, read.sink());
    }
    showReadSemester(dialogs, app.fileName, std::move(file));
  }
  return true;
}

bool mayDropChanges(Dialogs& dialogs) {
  const AppState& app = appState();
  if (!app.semester || !app.changed) return true;
  static const std::string question = win1250("Uložiť zmeny v ");
  switch (dialogs.askUnsavedChanges(question + pathText(app.fileName) + "?")) {
    case UnsavedAnswer::Save: return saveSemester(dialogs);
    case UnsavedAnswer::Discard: return true;
    case UnsavedAnswer::Cancel: break;
  }
  return false;
}

bool closeSemester(Dialogs& dialogs) {
  if (!mayDropChanges(dialogs)) return false;
  DropSemester();
  return true;
}

void openSemester(Dialogs& dialogs) {
  const std::filesystem::path name = dialogs.askOpenFile();
  if (name.empty()) return;
  // Read first: a file that is missing, no file or bad leaves the open
  // semester, its unsaved changes and the panels as they were, and nothing
  // is asked about a semester that would not be replaced.
  SemesterFile file = readSemesterFile(name);
  if (!closeSemester(dialogs)) return;
  const auto count = static_cast<int32_t>(file.semester->solvers.size());
  if (count > 0) appState().panels.showSolvers(count);
  showReadSemester(dialogs, name, std::move(file));
}

void newSemester(Dialogs& dialogs) {
  const std::filesystem::path name = dialogs.askSaveFile(SaveFor::NewSemester);
  if (name.empty()) return;
  if (SameFile(name, kSchoolFile)) throw SeminarError(win1250("Semester nemožno uložiť do databázy škôl."));
  if (!closeSemester(dialogs)) return;
  AppState& app = appState();
  app.semester = std::make_unique<Semester>();
  app.fileName = name;
  app.fileStamp = {};
  app.panels.showSolvers(0);
  app.panels.showCamp(0);
  ShowOpenSemester();
}

bool saveSemester(Dialogs& dialogs) {
  AppState& app = appState();
  if (!app.semester || !mayReplace(dialogs, app.fileName)) return false;
  const std::optional<FileStamp> stamp = writeSemesterTo(dialogs, app.fileName);
  if (!stamp) return false;
  app.fileStamp = *stamp;
  setChanged(false);
  return true;
}

void saveSemesterAs(Dialogs& dialogs) {
  AppState& app = appState();
  if (!app.semester) return;
  const std::filesystem::path name = dialogs.askSaveFile(SaveFor::Semester);
  if (name.empty()) return;
  if (SameFile(name, kSchoolFile)) throw SeminarError(win1250("Semester nemožno uložiť do databázy škôl."));
  // Another file is the user's choice in the dialog; only the file this
  // program holds can have been changed behind its back.
  if (SameFile(name, app.fileName) && !mayReplace(dialogs, name)) return;
  // The semester moves to the new name only once it is written there: a
  // failed save leaves it with its file, so that the next "Ulož" still
  // writes where the user believes it is.
  const std::optional<FileStamp> stamp = writeSemesterTo(dialogs, name);
  if (!stamp) return;
  app.fileName = name;
  app.fileStamp = *stamp;
  setChanged(false);
  app.panels.showSemester(pathText(app.fileName));
}

void refuseDataFile(const std::filesystem::path& path) {
  const AppState& app = appState();
  if ((app.semester && SameFile(path, app.fileName)) || SameFile(path, kDefaultSemesterFile))
    throw SeminarError(win1250("Výpis nemožno uložiť do súboru semestra '") + pathText(path) + "'.");
  if (SameFile(path, kSchoolFile))
    throw SeminarError(win1250("Výpis nemožno uložiť do databázy škôl '") + pathText(path) + "'.");
}

void shutDown() {
  AppState& app = appState();
  if (app.semester) app.semester->clear();
  app.semester.reset();
  app.schools.clear();
}
