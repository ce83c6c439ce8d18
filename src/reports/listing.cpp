// Text listings: the main list's lines, exactly as the list shows them.

#include "reports/reports.h"
#include "state/state.h"

void WriteListing(const Semester& semester, TextWriter& out) {
  for (const Riesitel* solver : semester.View) out.WriteLine(solver->ListLine(App().CurSeries));
}

void SaveListing(Semester& semester, const std::filesystem::path& path) {
  semester.Redisplay();
  WriteReportFile(path, [&](TextWriter& out) { WriteListing(semester, out); });
}
