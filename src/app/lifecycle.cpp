#include "app/lifecycle.h"

#include "app/dialogs.h"
#include "app/state.h"
#include "files/datafiles.h"
#include "files/fs.h"
#include "records/cp1250.h"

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

// Reads the semester at fileName and shows it. A failed read throws before
// semester is set, so the program stays with no semester.
void showSemesterFile() {
  AppState& app = appState();
  {
    ReadCount read;
    app.semester = loadSemesterFile(app.fileName, read.sink());
  }
  enableSemesterControls();
  redisplay(*app.semester);
  app.panels.showSemester(pathText(app.fileName));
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
  if (fileExists(app.fileName)) showSemesterFile();
  return true;
}

void closeSemester() {
  AppState& app = appState();
  if (!app.semester) return;
  clearLines();
  disableSemesterControls();
  app.semester->clear();
  app.semester.reset();
  app.panels.clearAll();
}

void openSemester(Dialogs& dialogs) {
  closeSemester();
  const std::filesystem::path name = dialogs.askOpenFile();
  if (name.empty() || !fileExists(name)) return;
  appState().fileName = name;
  showSemesterFile();
}

void saveSemester() {
  const AppState& app = appState();
  if (!app.semester) return;
  saveSemesterFile(*app.semester, app.fileName);
}

void saveSemesterAs(Dialogs& dialogs) {
  AppState& app = appState();
  if (!app.semester) return;
  const std::filesystem::path name = dialogs.askSaveFile();
  if (name.empty()) return;
  app.fileName = name;
  saveSemesterFile(*app.semester, app.fileName);
  app.panels.showSemester(pathText(app.fileName));
}

void shutDown() {
  AppState& app = appState();
  if (app.semester) app.semester->clear();
  app.semester.reset();
  app.schools.clear();
}
