#include "app/lifecycle.h"

#include "app/dialogs.h"
#include "app/state.h"
#include "files/datafiles.h"
#include "files/fs.h"
#include "records/cp1250.h"

namespace {

// Reads the semester at fileName and shows it. A failed read throws before
// semester is set, so the program stays with no semester.
void showSemesterFile() {
  AppState& app = appState();
  app.semester = loadSemesterFile(app.fileName, [&app](int32_t count) { app.panels.showSolvers(count); });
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
