// Text listings: the main list's lines, exactly as the list shows them.

#include "reports/reports.h"

void writeListing(const ReportContext& report, TextWriter& out) {
  const std::vector<Solver*>& view = report.semester.view;
  std::string line;
  for (size_t i = 0; i < view.size(); ++i) {
    prefetchAhead(view, i, report.settings.series);
    writeListLine(line, *view[i], report.settings, report.schools);
    out.writeLine(line);
  }
}
