// The menu commands of "Sústredenie", "TeX" and "Text". The menus are
// enabled only while a semester is open; without one a command does nothing.

#include "reports/commands.h"

#include "reports/reports.h"
#include "state/state.h"

namespace {

Semester* Open() { return App().CurSemester.get(); }

// The reports that list people by name in ranking order set the list so
// first; the settings stay, also when the dialog is then cancelled.
void ShowRankingByNames(Semester& semester) {
  App().ByPoints = true;
  App().ByNick = false;
  semester.Redisplay();
}

}  // namespace

void CampMarkByRulesCommand() {
  Semester* semester = Open();
  if (!semester) return;
  semester->MarkByRules();
  semester->Redisplay();
}

void CampUnmarkAllCommand() {
  Semester* semester = Open();
  if (!semester) return;
  semester->UnmarkAll();
  App().TheInfo.ShowCamp(semester->CampCount());
  semester->Redisplay();
}

// The camp list follows the final ranking.
void CampListCommand(Dialogs& dialogs) {
  Semester* semester = Open();
  if (!semester) return;
  App().CurSeries = 3;
  ShowRankingByNames(*semester);
  SaveReportAs(dialogs, [&](TextWriter& out) { WriteCampList(*semester, out); });
}

// Writes the view as the list shows it: no Redisplay, no setting changed.
void TexDisplayedRankingCommand(Dialogs& dialogs) {
  Semester* semester = Open();
  if (!semester) return;
  SaveReportAs(dialogs, [&](TextWriter& out) { WriteTexRanking(*semester, out); });
}

void TexAllRankingsCommand() {
  if (Semester* semester = Open()) SaveAllRankings(*semester, SaveTexRanking, ".tex");
}

void TexSchoolSheetsCommand(Dialogs& dialogs) {
  Semester* semester = Open();
  if (!semester) return;
  ShowRankingByNames(*semester);
  SaveReportAs(dialogs, [&](TextWriter& out) { WriteSchoolSheets(*semester, out); });
}

void TexSolverAddressesCommand(Dialogs& dialogs) {
  Semester* semester = Open();
  if (!semester) return;
  SaveReportAs(dialogs, [&](TextWriter& out) { WriteSolverAddresses(*semester, out); });
}

void TexSchoolAddressesCommand(Dialogs& dialogs) {
  if (!Open()) return;
  SaveReportAs(dialogs, [](TextWriter& out) { WriteSchoolAddresses(out); });
}

void TextDisplayedListingCommand(Dialogs& dialogs) {
  Semester* semester = Open();
  if (!semester) return;
  SaveReportAs(dialogs, [&](TextWriter& out) { WriteListing(*semester, out); });
}

void TextAllListingsCommand() {
  if (Semester* semester = Open()) SaveAllRankings(*semester, SaveListing, ".txt");
}
