#include "app/lifecycle.h"

#include "app/dialogs.h"
#include "app/state.h"
#include "files/datafiles.h"
#include "files/fs.h"
#include "records/cp1250.h"
#include "records/error.h"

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

// Reads the semester at fileName and shows it. A failed read throws before
// semester is set, so the program stays with no semester.
void showSemesterFile() {
  AppState& app = appState();
  {
    ReadCount read;
    app.semester = loadSemesterFile(app.fileName, read.sink());
  }
  ShowOpenSemester();
}

}  // namespace

std::string pathText(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return utf8ToCp1250(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

bool startUp(Dialogs& dialogs) {
  disableSemesterControls();
  if (!fileExists(kSchoolFile)) {
    dialogs.showMessage(win1250("Databáza škôl 'data\\zoln.sko' nenájdená."));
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
  if (fileExists(app.fileName)) showSemesterFile();
  return true;
}

bool mayDropChanges(Dialogs& dialogs) {
  const AppState& app = appState();
  if (!app.semester || !app.changed) return true;
  static const std::string question = win1250("Uložiť zmeny v ");
  switch (dialogs.askUnsavedChanges(question + pathText(app.fileName) + "?")) {
    case UnsavedAnswer::Save:
      saveSemester();
      return true;
    case UnsavedAnswer::Discard:
      return true;
    case UnsavedAnswer::Cancel:
      break;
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
  if (name.empty() || !closeSemester(dialogs)) return;
  if (!fileExists(name)) return;
  appState().fileName = name;
  showSemesterFile();
}

void newSemester(Dialogs& dialogs) {
  const std::filesystem::path name = dialogs.askSaveFile(SaveFor::Semester);
  if (name.empty()) return;
  if (SameFile(name, kSchoolFile)) throw SeminarError(win1250("Semester nemožno uložiť do databázy škôl."));
  if (!closeSemester(dialogs)) return;
  AppState& app = appState();
  app.semester = std::make_unique<Semester>();
  app.fileName = name;
  app.panels.showSolvers(0);
  app.panels.showCamp(0);
  ShowOpenSemester();
}

void saveSemester() {
  const AppState& app = appState();
  if (!app.semester) return;
  saveSemesterFile(*app.semester, app.fileName);
  setChanged(false);
}

void saveSemesterAs(Dialogs& dialogs) {
  AppState& app = appState();
  if (!app.semester) return;
  const std::filesystem::path name = dialogs.askSaveFile(SaveFor::Semester);
  if (name.empty()) return;
  if (SameFile(name, kSchoolFile)) throw SeminarError(win1250("Semester nemožno uložiť do databázy škôl."));
  app.fileName = name;
  saveSemesterFile(*app.semester, app.fileName);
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
