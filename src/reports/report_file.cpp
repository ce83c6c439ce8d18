// The steps every report shares: the save dialog, the file, the batch.

#include <sstream>

#include "app/dialogs.h"
#include "files/fs.h"
#include "reports/reports.h"
#include "state/state.h"

void WriteReportFile(const std::filesystem::path& path, const ReportWriter& report) {
  std::ostringstream bytes;
  TextWriter out(bytes);
  report(out);
  WriteWholeFile(path, bytes.view());
}

void SaveReportAs(Dialogs& dialogs, const ReportWriter& report) {
  const std::filesystem::path path = dialogs.AskSaveFile();
  if (path.empty()) return;
  WriteReportFile(path, report);
}

void SaveAllRankings(Semester& semester, RankingSaver save, std::string_view extension) {
  AppState& app = App();
  const int32_t series = app.CurSeries;
  const bool byPoints = app.ByPoints;
  const bool byNick = app.ByNick;
  // An exception leaves the settings of the file that failed, and the list
  // showing its view: the user sees which ranking could not be written.
  for (int32_t n = 1; n <= 3; ++n) {
    for (const bool nick : {false, true}) {
      app.CurSeries = n;
      app.ByPoints = true;
      app.ByNick = nick;
      const std::string name = (nick ? "nick" : "name") + std::to_string(n) + std::string(extension);
      save(semester, std::filesystem::path("out") / name);
    }
  }
  app.CurSeries = series;
  app.ByPoints = byPoints;
  app.ByNick = byNick;
  semester.Redisplay();
}
