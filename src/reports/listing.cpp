// Text listings: the main list's lines, exactly as the list shows them.

#include "reports/reports.h"

void writeListing(const ReportContext& report, TextWriter& out) {
  for (const Solver* solver : report.semester.view) out.writeLine(listLine(*solver, report.settings, report.schools));
}
