#include "app/lifecycle.h"

#include "app/dialogs.h"
#include "files/datafiles.h"
#include "files/fs.h"
#include "records/cp1250.h"
#include "state/state.h"

namespace {

// Reads the semester at FileName and shows it. A failed read throws before
// CurSemester is set, so the program stays with no semester.
void ReadSemester() {
  AppState& app = App();
  app.CurSemester = LoadSemesterFile(app.FileName);
  app.CurSemester->Redisplay();
  app.TheInfo.ShowSemester(PathText(app.FileName));
}

}  // namespace

std::string PathText(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return Utf8ToCp1250(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

bool StartUp(Dialogs& dialogs) {
  DisableSemesterControls();
  if (!FileExists(kSchoolFile)) {
    dialogs.ShowMessage(Win1250("Databáza škôl 'data\\zoln.sko' nenájdená."));
    return false;
  }
  AppState& app = App();
  app.ByPoints = false;
  app.ByNick = false;
  app.DialogIndex = 0;
  app.CurSeries = 1;
  app.CurSemester.reset();
  app.Schools = LoadSchoolFile(kSchoolFile);
  app.TheInfo.ShowSchools(static_cast<int32_t>(app.Schools.size()));
  app.FileName = kDefaultSemesterFile;
  if (FileExists(app.FileName)) ReadSemester();
  return true;
}

void CloseSemester() {
  AppState& app = App();
  if (!app.CurSemester) return;
  ClearLines();
  DisableSemesterControls();
  app.CurSemester->Clear();
  app.CurSemester.reset();
  app.TheInfo.ClearAll();
}

void OpenSemester(Dialogs& dialogs) {
  CloseSemester();
  const std::filesystem::path name = dialogs.AskOpenFile();
  if (name.empty() || !FileExists(name)) return;
  App().FileName = name;
  ReadSemester();
}

void SaveSemester() {
  const AppState& app = App();
  if (!app.CurSemester) return;
  SaveSemesterFile(*app.CurSemester, app.FileName);
}

void SaveSemesterAs(Dialogs& dialogs) {
  AppState& app = App();
  if (!app.CurSemester) return;
  const std::filesystem::path name = dialogs.AskSaveFile();
  if (name.empty()) return;
  app.FileName = name;
  SaveSemesterFile(*app.CurSemester, app.FileName);
  app.TheInfo.ShowSemester(PathText(app.FileName));
}

void ShutDown() {
  AppState& app = App();
  if (app.CurSemester) app.CurSemester->Clear();
  app.CurSemester.reset();
  app.Schools.clear();
}
