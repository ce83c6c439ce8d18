// Text listings: the main list's lines, exactly as the list shows them.

#include "reports/reports.h"
#include "scoring/view_texts.h"

void writeListing(const ReportContext& report, TextWriter& out) {
  forEachViewText(
      report.semester.view, report.semester.solvers,
      [&](const Solver& solver, std::string& line) { writeListLine(line, solver, report.settings, report.schools); },
      [&](size_t, std::string_view line) { out.writeLine(line); });
}
