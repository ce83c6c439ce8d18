// Text listings: the main list's lines, exactly as the list shows them.

#include "reports/reports.h"

void writeListing(const ReportContext& report, TextWriter& out) {
  std::string line;
  for (const Solver* solver : report.semester.view) {
    writeListLine(line, *solver, report.settings, report.schools);
    out.writeLine(line);
  }
}
